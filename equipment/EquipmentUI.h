#pragma once
#include <array>
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Math.h"
#include "equipment/EquipTypeTabs.h"
#include "data/ItemEnums.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Inventory;
class InventoryItemSlot;
class EquipItemSlot;
class BatchSellUI;

// The hero's equipment screen: the inventory grid (every item, or one equipment type per tab;
// cell i always shows inventory item i), the six equipped slots, the hero's stats and the slot
// count, automatic equipping, batch selling and a help notice. A tap on a cell or an equipped
// slot opens the item detail, which equips, releases and sells.
class EquipmentUI : public UIWindow {
public:
    static constexpr int kTabCount = equiptabs::kCount;

    EquipmentUI() = default;
    EquipmentUI(const EquipmentUI&) = delete;

    Inventory* inventory = nullptr;  // GameManager::inventory, taken at every redraw
    engine::Transform* transformInventorySlots = nullptr;
    std::vector<InventoryItemSlot*> itemSlots;  // gathered from transformInventorySlots
    std::array<EquipItemSlot*, 6> equipItemSlots{};  // index = EquipType
    engine::Transform* transformTabContents = nullptr;
    std::vector<engine::Button*> buttonTab;  // gathered from transformTabContents
    engine::GameObject* objectFocus = nullptr;
    engine::Button* buttonHelp = nullptr;
    engine::Text* textInventorySlotCnt = nullptr;
    BatchSellUI* batchSellUI = nullptr;
    engine::Button* buttonAutoEquip = nullptr;
    engine::Button* buttonBatchSell = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Color colorGold{1, 0.7f, 0, 1};
    std::array<engine::Text*, 8> textPlayerStat{};
    int nCurTab = 0;

    // Binds the buttons once and closes the screen; the builder's activation runs it.
    void Awake() override { Init(); }
    void Init();
    void Show() override;
    void Hide() override;
    void Redraw();
    void SetInventoryItem();
    void SetEquipItem();
    void UpdatePlayerStatText();
    void PushSlot(int nIndex);
    void SelectEquipSlot(int equipType);
    void PushTab(int nIndex);
    void PushAutoEquip();
    void PushBatchSell();
    void PushNotice();

private:
    bool bIsInit_ = false;
};

// The screen under the canvas, closed, with 200 cells; batchSellUI opens from its button.
EquipmentUI* BuildEquipmentUI(engine::Transform* canvas, BatchSellUI* batchSellUI);
