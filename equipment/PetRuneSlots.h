#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class RuneSlot;
class RuneDetailSlot;
class RuneInventoryUI;
struct PetDataInfo;

// The rune part of the pet information window: the shown pet's six rune slots and effect lines,
// and the rune window's put-in and take-out buttons, which act on that pet's slot.
//
// How the pet window uses it: its builder places BuildPetRuneSlots(...) in its layout, handing it
// the scene's rune inventory window (BuildEquipmentWindows answers it); its SetData(nIndex) calls SetData(nIndex) here; and it sets
// onRunesChanged to redraw itself (slots, lines and the stats that the runes change) for the same
// pet. A tap on a slot opens the rune window for it (PushRune).
class PetRuneSlots : public engine::Component {
public:
    static constexpr int kSlotCount = 6;

    PetRuneSlots() = default;
    PetRuneSlots(const PetRuneSlots&) = delete;

    std::array<RuneSlot*, kSlotCount> runeSlots{};
    std::array<RuneDetailSlot*, kSlotCount> runeDetailSlots{};
    RuneInventoryUI* runeInventoryUI = nullptr;
    int nCurIndex = -1;            // the shown pet, an index of GameManager::petDataInfoList
    int nCurSelectRuneIndex = -1;  // the slot (0 to 5) that opened the rune window
    // Called after a rune went in or came out, with the pet's index; the pet window redraws.
    std::function<void(int nPetIndex)> onRunesChanged;

    void Awake() override;
    // Shows the slots and effect lines of the pet at nPetIndex.
    void SetData(int nPetIndex);
    void PushRune(int nSlotIndex);
    void PushEquip();
    void PushRelease();

private:
    PetDataInfo* ShownPet() const;
    void AfterChange();
};

// A "transformRuneContents" rectangle of `size` at `position`: the six rune slots in a row along
// its top and their six effect lines below, bound to the rune window `runeInventoryUI`.
PetRuneSlots* BuildPetRuneSlots(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                                RuneInventoryUI* runeInventoryUI);
