#pragma once
#include <array>
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"
#include "data/ItemEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item;
class ItemEffectDesText;

// The item pop-up of the equipment screen (GameManager::equipItemDetailUI): one item with its
// stats and sell price, and the three changes of equipment. Inventory mode (nItemIndex set)
// offers equip and sell, equipped mode (nEquipSlotIndex set) release, view mode nothing.
// Equipped items are no records: the hero keeps an id and a rating per slot, and the slot's
// upgrade level never moves with the item.
class EquipmentItemDetailUI : public UIWindow, public engine::IPointerClickHandler {
public:
    EquipmentItemDetailUI() = default;
    EquipmentItemDetailUI(const EquipmentItemDetailUI&) = delete;

    engine::GameObject* objectUI = nullptr;
    int nItemIndex = -1;       // inventory index of the shown item, -1 when it is none
    int nEquipSlotIndex = -1;  // equipped slot (EquipType) of the shown item, -1 when it is none
    engine::GameObject* objectInventoryItemButtons = nullptr;
    std::array<engine::GameObject*, 5> objectItemSlotRating{};
    engine::Image* imageItemIcon = nullptr;
    engine::Text* textItemTier = nullptr;
    engine::Text* textItemName = nullptr;
    engine::Text* textItemSellPrice = nullptr;
    engine::Transform* transformItemStat = nullptr;
    std::vector<ItemEffectDesText*> itemStatEffectDesTextSlot;  // gathered from transformItemStat
    engine::Transform* transformItemRuneStat = nullptr;
    std::vector<ItemEffectDesText*> itemRuneEffectDesTextSlot;  // only ever hidden
    engine::Button* buttonSell = nullptr;
    engine::Button* buttonEquip = nullptr;
    engine::Button* buttonEquipRelease = nullptr;
    engine::Button* buttonExit = nullptr;
    bool bIsSelling = false;  // a sale waits for the back end to pay; a second one is refused

    void Awake() override;
    void SetDataAndShowInfo(const Item& itemData, int nIndex);
    void SetDataAndShowInfoforCurEquip(const Item& itemData, int nIndex);
    void SetDataAndJustShowInfo(const Item& itemData);
    void SetItemData(const Item& itemData);
    void Show() override;
    void Hide() override;
    void PushEquip();
    // Puts inventory item nIndex into its slot; the item there before goes to the end of the
    // inventory. False, changing nothing, for an index that names no item.
    bool EquipItem(int nIndex);
    void PushEquipRelease();
    void PushSell();
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    // The back end's answer to a sale: only a paid item leaves the inventory.
    static void FinishSell(int nItemId, ItemRating eRating, int nIndex, bool bIsPaid);
    void SetMode(int nItemIndex, int nEquipSlotIndex);
    void RedrawEquipmentScreen();
};

EquipmentItemDetailUI* BuildEquipmentItemDetailUI(engine::Transform* canvas);

class Inventory;
// The index of a held item of that id and rating: nIndex when it still holds one, else the first
// such item; -1 when none is held. A sale answered later finds what it sold with it.
int FindHeldItem(const Inventory& inventory, int nItemId, ItemRating eRating, int nIndex);
