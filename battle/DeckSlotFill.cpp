/*
 * Covers the two shared steps of filling a deck slot: placing the marker, and waiting for the
 * picker before its choice goes to the caller's callback.
 */
#include "battle/DeckSlotFill.h"

#include "battle/SelectPetUI.h"
#include "engine/ui/Selectable.h"

namespace deck_slot_fill {

void MarkSlot(engine::GameObject* objectSelect, engine::Button* slot) {
    if (!objectSelect || !slot) return;
    objectSelect->transform()->SetParent(slot->transform(), false);
    objectSelect->transform()->SetLocalPosition({0, 0, 0});
    objectSelect->transform()->SetAsLastSibling();
    objectSelect->SetActive(true);
}

engine::Routine CoSelectPet(SelectPetUI* picker, std::function<void(int)> finish) {
    if (picker) {
        picker->Show();
        engine::GameObject* pickerObject = picker->gameObject();
        const engine::WaitUntil closed([pickerObject] { return !pickerObject->activeSelf(); });
        co_await closed;
    }
    // Read only after the picker has closed, when the choice is final. finish has to hold a
    // callable, since calling an empty std::function throws.
    finish(picker ? picker->nSelectIndex : -1);
}

}  // namespace deck_slot_fill
