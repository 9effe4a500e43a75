/*
 * Builds the pet windows on the canvas, stores them in the hub and later binds the rune slots,
 * which needs the information window to exist already.
 */
#include "pets/PetScreens.h"

#include "core/GameManager.h"
#include "pets/PetDrawUI.h"
#include "pets/PetInformationUI.h"
#include "pets/PetListUI.h"

void BuildPetScreens(GameManager* hub, engine::Transform* canvas) {
    hub->petListUI = BuildPetListUI(canvas);
    hub->petInformationUI = BuildPetInformationUI(canvas);
    hub->petDrawUI = BuildPetDrawUI(canvas);
}

void AttachPetRuneWindow(GameManager* hub, RuneInventoryUI* runeInventoryUI) {
    if (hub->petInformationUI && runeInventoryUI) AttachPetRuneSlots(hub->petInformationUI, runeInventoryUI);
}
