#pragma once
#include <tuple>
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "equipment/EquipTypeTabs.h"
#include "data/ItemEnums.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Inventory;
class InventoryItemSlot;

// Sells many items of the equipment inventory at once for upgrade stones. Tabs filter by
// equipment type (slot i always shows item i); the ticks live on the slots themselves, and every
// redraw starts with none. Selling asks once, then removes the ticked items from the highest
// index down, saves and pays the total.
class BatchSellUI : public UIWindow, public engine::IPointerClickHandler {
public:
    static constexpr int kTabCount = equiptabs::kCount;

    BatchSellUI() = default;
    BatchSellUI(const BatchSellUI&) = delete;

    Inventory* inventory = nullptr;  // GameManager::inventory, taken at every redraw
    engine::Transform* transformInventorySlots = nullptr;
    std::vector<InventoryItemSlot*> itemSlots;  // gathered from transformInventorySlots
    engine::Transform* transformTabContents = nullptr;
    std::vector<engine::Button*> buttonTab;  // gathered from transformTabContents
    engine::GameObject* objectFocus = nullptr;
    engine::Text* textSellPrice = nullptr;
    engine::Button* buttonSelectAll = nullptr;
    engine::Button* buttonConfirm = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Color colorGold{1, 0.7f, 0, 1};
    int nCurTab = 0;

    // One-time set-up; the equipment screen calls it when it is set up.
    void Init();
    void Show() override;
    void Hide() override;
    void PushTab(int nIndex);
    void PushSlot(int nIndex);
    void PushSelectAll();
    void PushSell();
    void SetInventoryItem();
    void CalculationSellPrice();
    void Redraw();
    engine::Routine CoSell();
    // True while a sale waits for its question or its payment; a second one is refused meanwhile.
    bool IsSelling() const { return coSell_.IsRunning() || bIsPaying_; }
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    Inventory* Items();
    int TickedTotal();
    // What a sale takes: the items (inventory index, id, rating) and their total.
    struct Sale {
        std::vector<std::tuple<int, int, ItemRating>> items;  // highest index first
        int total = 0;
    };
    static void FinishSell(const Sale& sale, bool bIsPaid);
    bool bIsInit_ = false;
    bool bIsPaying_ = false;
    engine::RoutineHandle coSell_;
};

BatchSellUI* BuildBatchSellUI(engine::Transform* canvas);
