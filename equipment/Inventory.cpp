/*
 * Keeps the player's loose equipment as a plain list of copied table rows, addressed by position.
 * Adding finds a row in the item table, copies it and appends the copy, so changes to a held item
 * never reach the table. Removing closes the gap, which renumbers what follows. Only a slot count
 * set through SetSlotCnt raises an event; a change to the list raises none, so a screen must
 * redraw itself afterwards.
 */
#include "data/Inventory.h"

#include <cstddef>
#include <string>

#include "data/PlayerNotice.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/ItemDatabase.h"

namespace {

void LogUnknownItem(int nItemId) {
    engine::Log::Info("nItemId : " + std::to_string(nItemId));
    engine::Log::Error("아이템 데이터 베이스에 존재하지 않는 ID 입니다.");
}

}  // namespace

Inventory::Inventory() { InitData(); }

// The count is stored before the listeners run, so one that reads SlotCnt sees the new value.
// Lowering it removes no items; it only makes IsFull refuse new ones. A listener must not add to
// or remove from onSlotCountChange here, as the loop is walking that vector.
void Inventory::SetSlotCnt(int value) {
    nSlotCnt = value;
    for (auto& listener : onSlotCountChange)
        if (listener) listener(value);
}

void Inventory::InitData() {
    nMaxSlotCount = kSlotCount;
    nSlotCnt = kSlotCount;
    itemList.clear();
}

const ItemDatabase& Inventory::Table() const { return itemDatabase ? *itemDatabase : ItemDatabase::Get(); }

// Also catches the -1 that FindHighSpecItem gives for no match.
bool Inventory::IsValidIndex(int nItemIndex) const {
    if (nItemIndex >= 0 && nItemIndex < static_cast<int>(itemList.size())) return true;
    engine::Log::Error("Inventory: no item at index " + std::to_string(nItemIndex) + " (" +
                       std::to_string(itemList.size()) + " held)");
    return false;
}

bool Inventory::AddItem(int nItemId, int nCount) {
    if (IsFull()) return false;
    std::optional<Item> copy;
    for (const Item& row : Table().itemList) {
        if (row.nItemID == nItemId) {
            copy = row.ShallowCopy();
            break;
        }
    }
    if (!copy) {
        LogUnknownItem(nItemId);
        return false;
    }
    // The count goes on the single new entry: adding 5 takes one slot, not five.
    copy->nItemCount = nCount;
    itemList.push_back(std::move(*copy));
    return true;
}

bool Inventory::AddEquipItem(int nItemId, ItemRating eRating, int /*nCount*/) {
    if (IsFull()) return false;
    const Item* row = Table().GetItemInfo(nItemId, eRating);
    if (!row) {
        LogUnknownItem(nItemId);
        return false;
    }
    itemList.push_back(row->ShallowCopy());
    return true;
}

// Later items move down by one: erasing index 1 of 4 turns 2 and 3 into 1 and 2. Delete several
// from the highest index down, or the remaining indices name other items.
void Inventory::DestroyItem(int nItemIndex) {
    if (!IsValidIndex(nItemIndex)) return;
    itemList.erase(itemList.begin() + nItemIndex);
}

void Inventory::InitItem(int nItemIndex) {
    if (!IsValidIndex(nItemIndex)) return;
    Item& held = itemList[static_cast<size_t>(nItemIndex)];
    for (const Item& row : Table().itemList) {
        if (row.nItemID == held.nItemID) {
            held = row.ShallowCopy();
            return;
        }
    }
    LogUnknownItem(held.nItemID);
}

int Inventory::FindHighSpecItem(EquipType eEquipType) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        const Item& item = itemList[static_cast<size_t>(i)];
        if (item.eEquipType != eEquipType) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const Item& top = itemList[static_cast<size_t>(best)];
        // Tier decides before rating, so tier 4 of the lowest rating beats tier 3 of the highest.
        // Both comparisons are strict, which keeps the earlier of two equals.
        if (item.nItemTier > top.nItemTier ||
            (item.nItemTier == top.nItemTier &&
             static_cast<int>(item.eItemRating) > static_cast<int>(top.eItemRating)))
            best = i;
    }
    return best;
}

// One entry must hold the whole count; two entries of 1 do not satisfy a request for 2.
bool Inventory::CheckItem(int nItemId, int nCount) const {
    for (const Item& item : itemList)
        if (item.nItemID == nItemId && item.nItemCount >= nCount) return true;
    return false;
}

// The pointer leads into itemList, so use it before the next add or removal, which can move or
// destroy the element.
Item* Inventory::GetItemData(int nItemId) {
    for (Item& item : itemList)
        if (item.nItemID == nItemId) return &item;
    return nullptr;
}

Item* Inventory::GetItemData(int nItemId, ItemRating eitemRating) {
    for (Item& item : itemList)
        if (item.nItemID == nItemId && item.eItemRating == eitemRating) return &item;
    return nullptr;
}

bool Inventory::CheckInventory(int nCount) const {
    // With 200 slots and 198 items held, 2 more fit and 3 do not.
    if (nSlotCnt >= static_cast<int>(itemList.size()) + nCount) return true;
    playernotice::Tell(engine::L("인벤토리가 부족합니다."));
    return false;
}

bool Inventory::ConsumeItem(int, int) { return false; }
bool Inventory::SellItem(int, int) { return false; }
bool Inventory::UseItem(int) { return false; }
bool Inventory::CheckInventorySlot(const std::vector<Item>&) const { return true; }
bool Inventory::CheckInventorySlot(const Item&) const { return true; }
