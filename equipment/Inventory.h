#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "data/Item.h"
#include "data/ItemEnums.h"

class ItemDatabase;

// The player's unequipped equipment: up to nSlotCnt copies of item-table rows, in the order they
// arrived (the index is the item's identity for the screens). Equal items do not stack.
// A component on the hub's object (GameManager::inventory).
class Inventory : public engine::Component {
public:
    static constexpr int kSlotCount = 200;

    // Raised with the new count when it is set through SetSlotCnt.
    std::vector<std::function<void(int)>> onSlotCountChange;
    // The item table; the published one when the scene leaves it unset.
    ItemDatabase* itemDatabase = nullptr;
    std::vector<Item> itemList;
    int nSlotCnt = kSlotCount;
    int nMaxSlotCount = kSlotCount;

    Inventory();

    int SlotCnt() const { return nSlotCnt; }
    void SetSlotCnt(int value);

    // Slot count 200 (without the event), no items.
    void InitData();

    // Adding answers false, changing nothing, when the inventory is full or the table has no such
    // row. Callers that take something from the player for the item must check the answer first.
    // A copy of the first row of the id, with nItemCount set to nCount.
    [[nodiscard]] bool AddItem(int nItemId, int nCount);
    // One copy of the row of the id and rating (count 1); nCount is not used.
    [[nodiscard]] bool AddEquipItem(int nItemId, ItemRating eRating, int nCount);

    // Index-based operations ignore (and log) an index outside the list.
    void DestroyItem(int nItemIndex);
    // Replaces the item at the index by a fresh copy of the first table row of its id.
    void InitItem(int nItemIndex);

    // Index of the highest tier, then highest rating, of that type (the first of equals); -1 if none.
    int FindHighSpecItem(EquipType eEquipType) const;
    bool CheckItem(int nItemId, int nCount) const;
    // The held record itself, or null.
    Item* GetItemData(int nItemId);
    Item* GetItemData(int nItemId, ItemRating eitemRating);

    // True when nCount more items fit; otherwise tells the player "인벤토리가 부족합니다." and
    // answers false.
    bool CheckInventory(int nCount) const;

    // Kept for the callers of the item interface; equipment is never consumed, sold or used here.
    bool ConsumeItem(int nItemId, int nCount);
    bool SellItem(int nItemIndex, int nCount);
    bool UseItem(int nItemId);
    bool CheckInventorySlot(const std::vector<Item>& items) const;
    bool CheckInventorySlot(const Item& item) const;

private:
    bool IsFull() const { return static_cast<int>(itemList.size()) >= nSlotCnt; }
    const ItemDatabase& Table() const;
    bool IsValidIndex(int nItemIndex) const;
};
