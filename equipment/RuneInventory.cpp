/*
 * Keeps the held runes as copies of table rows in one ordered list and enforces the slot limit on
 * adding. Merging works on positions: GetCombinableRuneIndices picks the groups, and both the
 * preview and CombineRunes use it, so they agree as long as the list does not change in between.
 * CombineRunes only removes runes and returns new ids, which the caller passes to AddRune.
 */
#include "data/RuneInventory.h"

#include <algorithm>
#include <string>

#include "data/PlayerNotice.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/RuneDatabase.h"

RuneInventory::RuneInventory() { InitData(); }

// This empties the list again after the constructor, so runes added before Awake are lost.
void RuneInventory::Awake() { InitData(); }

void RuneInventory::InitData() {
    nMaxSlotCount = 300;
    nSlotCnt = 300;
    runeList_.clear();
}

RuneDatabase& RuneInventory::Database() const { return runeDatabase ? *runeDatabase : RuneDatabase::Get(); }

void RuneInventory::SetSlotCnt(int value) {
    nSlotCnt = value;
    // The new count is stored first, so a handler that reads SlotCnt sees it. Handlers must not
    // add or remove subscribers here, as that would invalidate the loop.
    for (auto& handler : onSlotCountChange)
        if (handler) handler(value);
}

bool RuneInventory::AddRune(int nRuneId) {
    if (static_cast<int>(runeList_.size()) >= nSlotCnt) return false;
    const Rune* row = Database().GetRuneData(nRuneId);
    if (!row) return false;
    runeList_.push_back(row->ShallowCopy());
    return true;
}

bool RuneInventory::DestroyRune(int nItemIndex) {
    if (nItemIndex < 0 || nItemIndex >= static_cast<int>(runeList_.size())) {
        engine::Log::Error("DestroyRune: no rune at index " + std::to_string(nItemIndex));
        return false;
    }
    // When removing several runes by index, go from the highest down, because each erase shifts
    // the later ones.
    runeList_.erase(runeList_.begin() + nItemIndex);
    return true;
}

bool RuneInventory::CheckInventory(int nCount) {
    // With 295 runes and 300 slots, a count of 5 passes and 6 is refused.
    if (static_cast<int>(runeList_.size()) + nCount <= nSlotCnt) return true;
    playernotice::Tell(engine::L("룬 인벤토리가 부족합니다."));
    return false;
}

const Rune* RuneInventory::GetItemData(int nItemId) const {
    for (const Rune& r : runeList_)
        if (r.nRuneId == nItemId) return &r;
    return nullptr;
}

std::vector<std::vector<int>> RuneInventory::GetCombinableRuneIndices() const {
    // Runes below Epic grouped by rating; groups ordered by where their rating first appears,
    // each group in list order, cut into runs of 5 with the remainder left out. Epic and the
    // table's rating above it have no next rating to merge into.
    std::vector<RuneRating> order;
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(runeList_.size()); ++i) {
        const RuneRating rating = runeList_[i].eRuneRating;
        if (rating < RuneRating::Normal || rating >= RuneRating::Epic) continue;
        auto it = std::find(order.begin(), order.end(), rating);
        if (it == order.end()) {
            order.push_back(rating);
            groups.emplace_back();
            // push_back may have moved the storage, so the iterator from find is no longer valid.
            // The two vectors grow together, so one position serves both.
            it = order.end() - 1;
        }
        groups[it - order.begin()].push_back(i);
    }
    // Example: Rare at 0, Normal at 1 to 6, Rare at 7 to 10. Rare appears first and gives {0, 7,
    // 8, 9, 10}, then Normal gives {1, 2, 3, 4, 5}, and index 6 is left out.
    std::vector<std::vector<int>> runs;
    for (const auto& group : groups)
        for (size_t start = 0; start + 5 <= group.size(); start += 5)
            runs.emplace_back(group.begin() + start, group.begin() + start + 5);
    return runs;
}

std::vector<std::vector<Rune>> RuneInventory::GetCombinableRunes() const {
    std::vector<std::vector<Rune>> runs;
    for (const auto& indices : GetCombinableRuneIndices()) {
        auto& run = runs.emplace_back();
        for (int i : indices) run.push_back(runeList_[i]);
    }
    return runs;
}

std::vector<int> RuneInventory::CombineRunes() {
    std::vector<int> result;
    // Runes are marked rather than erased in the loop, because an erase would shift the positions
    // held by the later groups.
    std::vector<bool> consumed(runeList_.size(), false);
    for (const auto& run : GetCombinableRuneIndices()) {
        // A run holds a single rating, so its first rune speaks for all five. Epic is the highest
        // result, since runs start below it.
        const int next = static_cast<int>(runeList_[run.front()].eRuneRating) + 1;
        const int made = Database().GetRandomeRatingRune(static_cast<RuneRating>(next));
        if (made == 0) {  // no rune to make: the five stay
            engine::Log::Error("CombineRunes: no rune of rating " + std::to_string(next) + "; the group is kept");
            continue;
        }
        result.push_back(made);
        for (int i : run) consumed[i] = true;
    }
    // Remove exactly the consumed copies; the others keep their relative order.
    std::vector<Rune> kept;
    kept.reserve(runeList_.size());
    for (size_t i = 0; i < runeList_.size(); ++i)
        if (!consumed[i]) kept.push_back(std::move(runeList_[i]));
    runeList_ = std::move(kept);
    return result;
}
