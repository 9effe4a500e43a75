#pragma once
#include <memory>
#include <string>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class PetSpriteUI;

// Offers the boss of a won stage or a sweep: free normal taming by chance, or advanced taming
// for points that always succeeds. A success grants the pet (and saves) before anything of it is
// shown. The callers wait until the window's object is no longer active.
class PetTamingUI : public UIWindow {
public:
    PetSpriteUI* petSpriteUI = nullptr;
    engine::Text* textNormalTamingPercent = nullptr;
    engine::Text* textAdvencedTamingPrice = nullptr;
    engine::Button* buttonNormalTaming = nullptr;
    engine::Button* buttonAdvencedTaming = nullptr;
    engine::ParticleSystem* particleTaming = nullptr;  // its object is shown only while the effect runs
    engine::ParticleSystem* particleSuccess = nullptr;
    engine::ParticleSystem* particleFalied = nullptr;
    engine::GameObject* objectFailedText = nullptr;
    engine::GameObject* objectSuccessText = nullptr;
    engine::GameObject* objectGetPanel = nullptr;
    engine::GameObject* objectMileage = nullptr;
    engine::Text* textAddedMileage = nullptr;
    engine::Image* imagePetIcon = nullptr;
    engine::ParticleSystem* particleGet = nullptr;
    bool bIsTaming = false;
    PetType ePetType = PetType::Error;

    void Awake() override;
    void Show(PetType eType, bool bIsCanCashTaming);
    void Hide() override;
    void OnBackPressed() override {}  // an attempt always runs to its end
    void SetData(PetType eType);
    static int GetTamingPercent(PetType eType);
    static int GetTamingPointPrice(PetType eType);
    // Rolls 0..100 (points: 0) and, on success, grants the pet and saves.
    bool GetTamingResult(bool bIsUsePoint);
    // The same with the roll given (0..100): tamed when it is below the percentage; a paid taming
    // always succeeds.
    bool GetTamingResult(bool bIsUsePoint, int r);
    void PushNormalTaming();
    void PushAdvencedTaming();
    void ShowAllButton();
    void HideAllButton();
    void SetGetPanel();
    void HideGetPanel();

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Routine CoAskUsePoint();
    engine::Routine CoTamingAni(bool bIsSuccess);
};

PetTamingUI* BuildPetTamingUI(engine::Transform* canvas);
