#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class PetSlot;

// Reveals drawn pets one by one, then the mileage that surplus copies gave. It only shows:
// callers grant the pets (and set GameManager::nAddedMileage to 0 before) first.
class PetDrawResult : public UIWindow {
public:
    PetDrawResult() = default;
    PetDrawResult(const PetDrawResult&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<PetSlot*> petSlots;  // at least ten, found under transformContents
    engine::Button* buttonOk = nullptr;  // hidden until the reveal has finished
    engine::GameObject* objectMileage = nullptr;
    engine::Text* textAddedMileage = nullptr;
    bool bIsActive = false;
    // The tutorial step whose talk follows the reveal (-1: none).
    int nTutorialTalkAfterReveal = -1;
    const engine::WaitForSeconds waitSecondsZeroDotOne{0.1f};

    void Awake() override;
    // Nothing for an empty list; pets beyond the number of slots are not shown (and logged).
    void Show(const std::vector<PetType>& listDrawPetTypeList);
    void Hide() override;
    engine::Routine CoDrawResultShow(std::vector<PetType> list);
};

// The draw result window under the canvas, closed, with ten slots.
PetDrawResult* BuildPetDrawResult(engine::Transform* canvas);
