#pragma once
#include <string>
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class PetSlot;
class SelectPetUI;

// The two support pets, which fight beside the hero from the start of a battle. A pet chosen
// here leaves the summon deck: the two decks never share a pet. Every change is saved.
class SuportPetSettingUI : public UIWindow, public engine::IPointerClickHandler {
public:
    engine::Transform* transformPlayerDeckContents = nullptr;
    std::vector<engine::Button*> buttonsDeckSlot;
    std::vector<PetSlot*> petSlotDeckPet;
    SelectPetUI* selectPetUI = nullptr;
    engine::GameObject* objectSelect = nullptr;
    std::vector<engine::Button*> buttonSuportPetRelease;
    engine::Button* buttonClose = nullptr;
    int nCurSelectDeckIndex = -1;
    bool bIsSelectDeck = false;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void SetDeckData();
    void PushDeckPetSlot(int nIndex);
    void PushReleaseSuportPet(int nIndex);

private:
    // The end of a fill, whether the picker returned a pet (nChosen) or -1.
    void FinishSelect(int nChosen);
    void ClearSelection();
};

// The support-pet screen under the parent, closed; it uses the given picker.
SuportPetSettingUI* BuildSuportPetSettingUI(engine::Transform* parent, SelectPetUI* picker);
