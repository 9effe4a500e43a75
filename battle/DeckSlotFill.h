#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}
class SelectPetUI;

// The fill of one deck slot, the same on the summon deck and on the support deck: the marker goes
// onto the tapped slot, the pet picker opens, and once it has closed the choice is handed on.
namespace deck_slot_fill {

// The marker at the slot button's origin, drawn over the slot.
void MarkSlot(engine::GameObject* objectSelect, engine::Button* slot);

// Opens the picker, waits until its object is no longer active and calls finish with its
// nSelectIndex (-1 for none, also without a picker). Started by the deck window, so that closing
// the window stops the wait; the window then ends the fill itself.
engine::Routine CoSelectPet(SelectPetUI* picker, std::function<void(int)> finish);

}  // namespace deck_slot_fill
