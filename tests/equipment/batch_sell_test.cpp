/*
 * Drives the batch-sell window by taps, from ticking cells to the yes-or-no question and the
 * payment in upgrade stones. SetUp fills the inventory before opening the window, so a cell's
 * number is also the item's index in the list, and the tests rely on that throughout. Cells and
 * Ratings read back what the window shows and what the inventory still holds, while Question and
 * Answer handle the pop-up that stands between confirming and selling.
 */
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "core/hub_fixture.h"
#include "core/PopUpUI.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "data/Item.h"

namespace {

using R = ItemRating;

// The batch-sell window opened from the equipment screen, over an inventory of
// armour N, glove E, ring U, glove R, helmet L, glove N, armour E, shoes R, necklace N, ring N.
class BatchSell : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        // Answer compares the question with its English wording, so the locale is fixed before the
        // window is opened.
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        hub->currentLocale = engine::Locale::English;
        const std::vector<std::pair<EquipType, ItemRating>> items = {
            {EquipType::Armor, R::Normal}, {EquipType::Glove, R::Epic},    {EquipType::Ring, R::Unique},
            {EquipType::Glove, R::Rare},   {EquipType::Helmet, R::Legend}, {EquipType::Glove, R::Normal},
            {EquipType::Armor, R::Epic},   {EquipType::Shoes, R::Rare},    {EquipType::Necklace, R::Normal},
            {EquipType::Ring, R::Normal}};
        for (auto [type, rating] : items) ASSERT_TRUE(hub->inventory->AddEquipItem(Item::EquipItemId(type, 2), rating, 1));
        Cool();
        Tap("buttonEquipment");
        Cool();
        TapIn(hub->equipmentUI->gameObject(), "buttonBatchSell");
        sell = hub->equipmentUI->batchSellUI;
        ASSERT_TRUE(sell->IsShown());
    }
    // Cools down before the tap, as a tap too soon after the last one can be dropped. Paths are
    // relative to the window's objectBox.
    void TapSell(const std::string& path) {
        Cool();
        TapIn(sell->gameObject(), "objectBox/" + path);
    }
    void Tick(int cell) { TapSell("scrollInventory/Viewport/Content/itemSlot_" + std::to_string(cell)); }
    // Returns the numbers of the cells on show, or of just the ticked ones among them. A filtered
    // tab hides cells without renumbering the rest, so gloves come back as 1, 3, 5 and not 0, 1,
    // 2.
    std::vector<int> Cells(bool ticked) {
        std::vector<int> out;
        for (size_t i = 0; i < sell->itemSlots.size(); ++i) {
            auto* s = sell->itemSlots[i];
            if (s->gameObject()->activeSelf() && (!ticked || s->bIsSelect)) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::vector<int> Ratings() {
        std::vector<int> out;
        for (const Item& i : hub->inventory->itemList) out.push_back(static_cast<int>(i.eItemRating));
        return out;
    }
    // Pop-ups that are not on screen are passed over. Null means no question is open, which Answer
    // reports as a failure.
    PopUpUI* Question() {
        for (auto* p : Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>())
            if (p->gameObject()->activeInHierarchy()) return p;
        return nullptr;
    }
    void Answer(bool yes) {
        PopUpUI* q = Question();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->textSentence->text(), "Sell the selected equipment?");
        Cool();
        TapIn(q->gameObject(), yes ? "objectYesOrNoButton/buttonYes" : "objectYesOrNoButton/buttonNo");
        Frame(2);
    }

    BatchSellUI* sell = nullptr;
};

TEST_F(BatchSell, OpensOnEveryItemWithNothingTickedAndTabsFilterByType) {
    EXPECT_EQ(Cells(false).size(), 10u);
    EXPECT_TRUE(Cells(true).empty());
    EXPECT_EQ(sell->textSellPrice->text(), "0");
    TapSell("transformTabContents/buttonTab_2");  // gloves
    EXPECT_EQ(Cells(false), (std::vector<int>{1, 3, 5}));
    TapSell("buttonSelectAll");
    EXPECT_EQ(Cells(true), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(sell->textSellPrice->text(), "130");  // 100 + 20 + 10
    TapSell("buttonSelectAll");
    EXPECT_EQ(Cells(true), (std::vector<int>{1, 3, 5})) << "select-all never unticks";
    // A tab change starts with nothing ticked.
    TapSell("transformTabContents/buttonTab_0");
    Tick(0);
    Tick(2);
    // Cells 0 and 2: 10 for the Normal armour and 37 for the Unique ring.
    EXPECT_EQ(sell->textSellPrice->text(), "47");
    TapSell("transformTabContents/buttonTab_1");
    EXPECT_TRUE(Cells(true).empty());
    // Cells leaves out hidden cells, so it is the price of 0 that shows no tick lives on behind
    // the filter.
    EXPECT_EQ(sell->textSellPrice->text(), "0");
}

TEST_F(BatchSell, ConfirmingRemovesExactlyTheTickedItemsAndPaysTheirPrices) {
    Tick(2);
    Tick(5);
    Tick(9);
    Tick(1);
    Tick(1);  // ticked again: unticked
    EXPECT_EQ(Cells(true), (std::vector<int>{2, 5, 9}));
    // 37 for the Unique ring and 10 for each of the two Normal items; the Epic glove, unticked
    // again, no longer adds its 100.
    EXPECT_EQ(sell->textSellPrice->text(), "57");
    TapSell("buttonConfirm");
    Answer(true);
    EXPECT_EQ(hub->nCurUpgradeStone, 57);
    // Gone: the Unique ring (2), the Normal glove (5), the Normal ring (9).
    EXPECT_EQ(Ratings(), (std::vector<int>{0, 4, 1, 3, 4, 1, 0}));
    EXPECT_EQ(Cells(false).size(), 7u);
    EXPECT_TRUE(Cells(true).empty());
    EXPECT_EQ(sell->textSellPrice->text(), "0");
    EXPECT_EQ(hub->equipmentUI->textInventorySlotCnt->text(), "7/200") << "the screen behind is redrawn";
    EXPECT_TRUE(sell->IsShown());
}

TEST_F(BatchSell, NoKeepsEverythingAndAnEmptySaleStillAsks) {
    Tick(0);
    Tick(1);
    TapSell("buttonConfirm");
    Answer(false);
    EXPECT_EQ(hub->inventory->itemList.size(), 10u);
    EXPECT_EQ(Cells(true), (std::vector<int>{0, 1})) << "the ticks stay";
    EXPECT_EQ(hub->nCurUpgradeStone, 0);

    // Choosing a tab clears the ticks, so the confirm that follows has nothing to sell, yet Answer
    // still needs a question to be open.
    TapSell("transformTabContents/buttonTab_0");
    TapSell("buttonConfirm");
    Answer(true);
    EXPECT_EQ(hub->inventory->itemList.size(), 10u);
    EXPECT_EQ(hub->nCurUpgradeStone, 0);
}

TEST_F(BatchSell, TwoTicksWithinATenthOfASecondToggleOnce) {
    Cool();
    // Calls PushSlot directly because Tick cools down first, which would let the interval run out.
    sell->PushSlot(4);
    Frame(4);  // 0.08 s
    sell->PushSlot(4);
    EXPECT_TRUE(sell->itemSlots[4]->bIsSelect);
    Frame(1);  // 0.1 s
    // Accepted 0.1 s after the first push though only 0.02 s after the second: a dropped push does
    // not restart the wait.
    sell->PushSlot(4);
    EXPECT_FALSE(sell->itemSlots[4]->bIsSelect);
}

TEST_F(BatchSell, ClosesByItsButtonTheBackKeyAndItsBackdrop) {
    TapSell("buttonClose");
    EXPECT_FALSE(sell->IsShown());
    sell->Show();
    Back();
    EXPECT_FALSE(sell->IsShown());
    sell->Show();
    Cool();
    // A point near the canvas corner, outside the window's box.
    TapAt({30, 30});
    EXPECT_FALSE(sell->IsShown());
    // Closing the window leaves the equipment screen beneath it open.
    EXPECT_TRUE(hub->equipmentUI->IsShown());
}

}  // namespace
