#pragma once
#include <vector>

#include "core/UIWindow.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class PetSlot;

// The list of every species: one slot per row of the species table. Owned pets come first, Epic
// down to Normal (the higher table row first within a rating), then the others, locked, in table
// order. Slot n always shows the pet of row n, wherever it stands on screen.
class PetListUI : public UIWindow {
public:
    PetListUI() = default;
    PetListUI(const PetListUI&) = delete;

    engine::Transform* transformPetListContents = nullptr;  // the scrolled content; its children are the slots
    std::vector<PetSlot*> petSlotList;                       // found under the content, in table order
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonHelp = nullptr;

    void Awake() override;
    void Show() override;
    void Hide() override;
    // Redraws and reorders every slot.
    void SetData();
    void PushPetSlot(int nIndex);
    void PushNotice();
};

// The pet list under the canvas, closed, with one slot per row of the species table.
PetListUI* BuildPetListUI(engine::Transform* canvas);
