#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "data/Rune.h"

class RuneDatabase;

// The runes the player holds outside pet slots, in order of arrival (the rune window's grid
// order), each a private copy of a table row. Capacity 300.
class RuneInventory : public engine::Component {
public:
    using OnSlotCountChange = std::function<void(int val)>;

    RuneInventory();
    RuneInventory(const RuneInventory&) = delete;
    RuneInventory& operator=(const RuneInventory&) = delete;

    void Awake() override;

    // Subscribers told the new value whenever SetSlotCnt runs.
    std::vector<OnSlotCountChange> onSlotCountChange;
    // The rune table; the published table when left unset.
    RuneDatabase* runeDatabase = nullptr;

    const std::vector<Rune>& runeList = runeList_;
    int nMaxSlotCount = 300;

    // Appends a copy of the row with that id. False, with nothing changed, when the inventory is
    // full or the id is not a rune: callers that would charge the player must check first.
    [[nodiscard]] bool AddRune(int nRuneId);
    // Removes the rune at that index; later runes move up one place. An index outside the list
    // is refused (false) and logged.
    [[nodiscard]] bool DestroyRune(int nItemIndex);
    // True when nCount more runes fit; otherwise shows the shortage pop-up and returns false.
    [[nodiscard]] bool CheckInventory(int nCount);
    // The first held rune with that id, or null.
    const Rune* GetItemData(int nItemId) const;
    // The groups of 5 that a merge would consume, in merge order (copies; nothing changes).
    std::vector<std::vector<Rune>> GetCombinableRunes() const;
    // Removes every group of 5 runes of one rating below Epic and returns one new random id of
    // the next rating per group, in merge order. The caller adds the new runes.
    std::vector<int> CombineRunes();

    int SlotCnt() const { return nSlotCnt; }
    void SetSlotCnt(int value);

    // Capacity 300 and an empty list.
    void InitData();

private:
    RuneDatabase& Database() const;
    // The merge groups as positions in runeList.
    std::vector<std::vector<int>> GetCombinableRuneIndices() const;

    std::vector<Rune> runeList_;
    int nSlotCnt = 300;
};
