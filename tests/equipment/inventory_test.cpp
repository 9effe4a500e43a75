/*
 * Checks the inventory's rules without a scene: adding copies of table rows, the slot limit,
 * lookups, removal and rebuilding a saved list. The fixture puts a GameManager beside the
 * Inventory and records its pop-ups, so that a refusal can be checked by return value and by
 * message. Adding and CheckInventory are bound by the slot count, which InitData puts back to 200
 * while it empties the list. The last two cases run without the fixture, to cover a missing
 * GameManager and an item table assigned by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"

namespace {

// One recorded call of the pop-up handler. The fields follow the order of the handler's
// parameters, which the braced push_back in SetUp relies on.
struct PopUp {
    bool bIsOk;
    std::string strText;
    int nValue;
    std::string strIcon;
};

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub.Awake();
        // Collects the pop-ups so that tests can count them; a check that passes must leave the
        // list as it was.
        hub.popUpHandler = [this](bool ok, const std::string& text, int value, const std::string& icon) {
            popUps.push_back({ok, text, value, icon});
        };
        // The locale table is shared by the whole program, so the current language is remembered
        // here and put back in TearDown.
        savedLocale = engine::LocaleTable::Instance().GetLocale();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::Korean);
    }
    void TearDown() override { engine::LocaleTable::Instance().SetLocale(savedLocale); }

    // Adds Normal armour of tiers 1 to 9 in turn, ids 10000 to 10008. Fill(200) ends with i = 199,
    // which is id 10001.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory.AddEquipItem(10000 + i % 9, ItemRating::Normal, 1));
    }

    GameManager hub;
    Inventory inventory;
    std::vector<PopUp> popUps;
    engine::Locale savedLocale = engine::Locale::Korean;
};

}  // namespace

TEST_F(InventoryTest, StartsEmptyWithTwoHundredSlots) {
    EXPECT_TRUE(inventory.itemList.empty());
    EXPECT_EQ(inventory.SlotCnt(), 200);
    EXPECT_EQ(inventory.nMaxSlotCount, 200);
}

TEST_F(InventoryTest, AddEquipItemAddsOneCopyOfTheRatedRow) {
    // The last argument, 5, does not become a count: the item is held once. Tier 5 is that of the
    // row 30004 itself.
    ASSERT_TRUE(inventory.AddEquipItem(30004, ItemRating::Epic, 5));
    ASSERT_EQ(inventory.itemList.size(), 1u);
    const Item& held = inventory.itemList[0];
    const Item* row = ItemDatabase::Get().GetItemInfo(30004, ItemRating::Epic);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(&held, row);  // a copy, not the shared row
    EXPECT_EQ(held.eEquipType, EquipType::Ring);
    EXPECT_EQ(held.nItemTier, 5);
    EXPECT_EQ(held.eItemRating, ItemRating::Epic);
    EXPECT_EQ(held.nItemCount, 1);
    EXPECT_EQ(held.nMaximumMeatAmount, row->nMaximumMeatAmount);
    EXPECT_EQ(held.fRatingMeatCreateEffectCount, row->fRatingMeatCreateEffectCount);

    // Equal items do not stack.
    ASSERT_TRUE(inventory.AddEquipItem(30004, ItemRating::Epic, 1));
    EXPECT_EQ(inventory.itemList.size(), 2u);
}

TEST_F(InventoryTest, AddItemSetsTheCountOnTheFirstRow) {
    // Without a rating the first row of the id is used: Normal for the glove, Rare for 99990,
    // which has no Normal row. The count is written to the held copy.
    ASSERT_TRUE(inventory.AddItem(20004, 3));
    ASSERT_TRUE(inventory.AddItem(99990, 30));
    ASSERT_EQ(inventory.itemList.size(), 2u);
    EXPECT_EQ(inventory.itemList[0].eItemRating, ItemRating::Normal);
    EXPECT_EQ(inventory.itemList[0].nItemCount, 3);
    EXPECT_EQ(inventory.itemList[1].eItemRating, ItemRating::Rare);
    EXPECT_EQ(inventory.itemList[1].nItemCount, 30);
    EXPECT_EQ(ItemDatabase::Get().GetItemInfo(99990, ItemRating::Rare)->nItemCount, 1);  // row untouched
}

TEST_F(InventoryTest, UnknownItemsAreRefusedWithTheLogLines) {
    // Capturing starts before the calls. A refusal logs its id and one common sentence, so three
    // refusals give that sentence three times.
    engine::LogCapture log;
    EXPECT_FALSE(inventory.AddEquipItem(90000, ItemRating::Normal, 1));  // currencies exist only as Rare
    EXPECT_FALSE(inventory.AddEquipItem(70000, ItemRating::Normal, 1));
    EXPECT_FALSE(inventory.AddItem(90025, 1));  // T6Item has no row
    EXPECT_TRUE(inventory.itemList.empty());
    EXPECT_TRUE(log.Contains("nItemId : 90000"));
    EXPECT_TRUE(log.Contains("nItemId : 70000"));
    EXPECT_TRUE(log.Contains("nItemId : 90025"));
    EXPECT_EQ(log.Count("아이템 데이터 베이스에 존재하지 않는 ID 입니다."), 3);
}

TEST_F(InventoryTest, FullInventoryRefusesAndKeepsTwoHundred) {
    Fill(200);
    // 60008 exists as an Epic row, so the refusal comes from the full list and not from an unknown
    // item.
    EXPECT_FALSE(inventory.AddEquipItem(60008, ItemRating::Epic, 1));
    EXPECT_FALSE(inventory.AddItem(60008, 1));
    EXPECT_EQ(inventory.itemList.size(), 200u);
    EXPECT_NE(inventory.itemList.back().nItemID, 60008);
}

TEST_F(InventoryTest, CheckInventoryAtTheBoundary) {
    Fill(199);
    // 199 + 1 = 200 still fits, while 199 + 2 = 201 is one too many.
    EXPECT_TRUE(inventory.CheckInventory(1));
    EXPECT_TRUE(popUps.empty());

    EXPECT_FALSE(inventory.CheckInventory(2));
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_TRUE(popUps[0].bIsOk);
    EXPECT_EQ(popUps[0].strText, engine::L("인벤토리가 부족합니다."));
    EXPECT_EQ(popUps[0].nValue, 0);
    EXPECT_EQ(popUps[0].strIcon, "");

    ASSERT_TRUE(inventory.AddEquipItem(10000, ItemRating::Rare, 1));
    EXPECT_FALSE(inventory.CheckInventory(1));
    // Asking for no slots succeeds even when full, as 200 + 0 is within the limit. It adds no
    // pop-up; the two recorded ones belong to the two refusals.
    EXPECT_TRUE(inventory.CheckInventory(0));
    EXPECT_EQ(popUps.size(), 2u);
}

TEST_F(InventoryTest, CheckInventoryShowsTheLocalizedText) {
    // SetUp chose Korean, so English text in the pop-up shows that the message is translated when
    // the check is made.
    engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
    Fill(200);
    EXPECT_FALSE(inventory.CheckInventory(1));
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0].strText, "Not enough inventory space.");
}

TEST_F(InventoryTest, FindHighSpecItemPrefersTierThenRatingThenFirst) {
    // The answer is an index into the list, or -1 when no item of the type is held.
    EXPECT_EQ(inventory.FindHighSpecItem(EquipType::Glove), -1);
    ASSERT_TRUE(inventory.AddEquipItem(10008, ItemRating::Epic, 1));   // armour, other type
    ASSERT_TRUE(inventory.AddEquipItem(20002, ItemRating::Epic, 1));   // tier 3 Epic
    ASSERT_TRUE(inventory.AddEquipItem(20003, ItemRating::Normal, 1));  // tier 4 Normal: best
    ASSERT_TRUE(inventory.AddEquipItem(20003, ItemRating::Normal, 1));  // equal: does not replace
    // Index 2 wins over 1 because tier 4 Normal beats tier 3 Epic, and over 3 because an equal
    // item further back does not take over.
    EXPECT_EQ(inventory.FindHighSpecItem(EquipType::Glove), 2);
    ASSERT_TRUE(inventory.AddEquipItem(20003, ItemRating::Rare, 1));  // same tier, higher rating
    EXPECT_EQ(inventory.FindHighSpecItem(EquipType::Glove), 4);
    EXPECT_EQ(inventory.FindHighSpecItem(EquipType::Armor), 0);
    EXPECT_EQ(inventory.FindHighSpecItem(EquipType::Necklace), -1);
}

TEST_F(InventoryTest, DestroyItemClosesTheGap) {
    ASSERT_TRUE(inventory.AddEquipItem(10000, ItemRating::Normal, 1));
    ASSERT_TRUE(inventory.AddEquipItem(20000, ItemRating::Normal, 1));
    ASSERT_TRUE(inventory.AddEquipItem(30000, ItemRating::Normal, 1));
    // Later items move down by one, so an index taken before a removal no longer points at the
    // same item.
    inventory.DestroyItem(0);
    ASSERT_EQ(inventory.itemList.size(), 2u);
    EXPECT_EQ(inventory.itemList[0].nItemID, 20000);
    EXPECT_EQ(inventory.itemList[1].nItemID, 30000);

    engine::LogCapture log;
    // With two items left, 2 is the first index past the end. DestroyItem and InitItem both log a
    // bad index and change nothing.
    inventory.DestroyItem(2);
    inventory.DestroyItem(-1);
    inventory.InitItem(5);
    EXPECT_EQ(inventory.itemList.size(), 2u);
    EXPECT_EQ(log.Count("Inventory: no item at index"), 3);
}

TEST_F(InventoryTest, InitItemRebuildsFromTheFirstRowOfItsId) {
    ASSERT_TRUE(inventory.AddEquipItem(40005, ItemRating::Legend, 1));
    inventory.itemList[0].nItemCount = 7;
    // The item keeps its place and id but is made again from the first row of that id: Legend
    // falls back to Normal, the count from 7 to 1 and the shield bonus to 0.
    inventory.InitItem(0);
    const Item& item = inventory.itemList[0];
    EXPECT_EQ(item.nItemID, 40005);
    EXPECT_EQ(item.eItemRating, ItemRating::Normal);
    EXPECT_EQ(item.nItemCount, 1);
    EXPECT_EQ(item.nRatingShieldHpEffectCount, 0);
}

TEST_F(InventoryTest, LookupsFindTheHeldRecords) {
    ASSERT_TRUE(inventory.AddEquipItem(50001, ItemRating::Rare, 1));
    ASSERT_TRUE(inventory.AddEquipItem(50001, ItemRating::Unique, 1));
    ASSERT_TRUE(inventory.AddItem(90000, 500));

    // The lookup gives the address of the held record, not of a copy. With the id alone it finds
    // the first match, here the Rare one.
    EXPECT_EQ(inventory.GetItemData(50001), &inventory.itemList[0]);
    EXPECT_EQ(inventory.GetItemData(50001, ItemRating::Unique), &inventory.itemList[1]);
    EXPECT_EQ(inventory.GetItemData(50001, ItemRating::Epic), nullptr);
    EXPECT_EQ(inventory.GetItemData(12345), nullptr);

    // CheckItem asks for at least the given count: 500 covers 500 but not 501.
    EXPECT_TRUE(inventory.CheckItem(90000, 500));
    EXPECT_FALSE(inventory.CheckItem(90000, 501));
    EXPECT_TRUE(inventory.CheckItem(50001, 1));
    EXPECT_FALSE(inventory.CheckItem(50002, 1));
}

// Consuming, selling and using answer false and leave the count at 500, while both forms of
// CheckInventorySlot answer true. Callers must not count on these to spend an item.
TEST_F(InventoryTest, InertOperationsChangeNothing) {
    ASSERT_TRUE(inventory.AddItem(90000, 500));
    EXPECT_FALSE(inventory.ConsumeItem(90000, 1));
    EXPECT_FALSE(inventory.SellItem(0, 1));
    EXPECT_FALSE(inventory.UseItem(90000));
    EXPECT_TRUE(inventory.CheckInventorySlot(inventory.itemList));
    EXPECT_TRUE(inventory.CheckInventorySlot(inventory.itemList[0]));
    ASSERT_EQ(inventory.itemList.size(), 1u);
    EXPECT_EQ(inventory.itemList[0].nItemCount, 500);
}

TEST_F(InventoryTest, SlotCountEventOnlyThroughTheSetter) {
    std::vector<int> seen;
    inventory.onSlotCountChange.push_back([&](int n) { seen.push_back(n); });
    inventory.SetSlotCnt(150);
    EXPECT_EQ(inventory.SlotCnt(), 150);
    EXPECT_EQ(seen, std::vector<int>{150});

    // The lowered count is a real limit: item 151 is refused.
    Fill(150);
    EXPECT_FALSE(inventory.AddEquipItem(10000, ItemRating::Normal, 1));

    // Resets the count without telling the listeners, so seen keeps its single entry.
    inventory.InitData();
    EXPECT_EQ(inventory.SlotCnt(), 200);
    EXPECT_TRUE(inventory.itemList.empty());
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(InventoryTest, SavedPairsRebuildTheSameList) {
    // The record keeps id and rating per item; loading re-adds them in order.
    std::vector<std::pair<int, ItemRating>> saved;
    // Spreads over types, tiers and ratings: i = 7 gives type 1, tier 8 and rating 2, a Unique
    // 20007. The pattern repeats after 90 items, so the list also holds duplicates, which must
    // stay separate.
    for (int i = 0; i < 150; ++i)
        saved.emplace_back(Item::EquipItemId(static_cast<EquipType>(i % 6), 1 + i % 9), static_cast<ItemRating>(i % 5));
    for (auto [id, rating] : saved) ASSERT_TRUE(inventory.AddEquipItem(id, rating, 1));

    Inventory loaded;
    loaded.SetSlotCnt(150);  // whatever count was saved, loading starts from a fresh inventory
    loaded.InitData();
    for (const Item& item : inventory.itemList) ASSERT_TRUE(loaded.AddEquipItem(item.nItemID, item.eItemRating, 1));
    ASSERT_EQ(loaded.itemList.size(), 150u);
    EXPECT_EQ(loaded.SlotCnt(), 200);
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded.itemList[i].nItemID, saved[i].first);
        EXPECT_EQ(loaded.itemList[i].eItemRating, saved[i].second);
        // HP is not part of the saved pair; equal values show that the stats come back from the
        // table.
        EXPECT_EQ(loaded.itemList[i].nHp, inventory.itemList[i].nHp);
    }
}

TEST(InventoryWithoutHub, FullCheckStillAnswersFalse) {
    // Precondition of the case: with a GameManager alive the message could take the pop-up path
    // instead of the log.
    ASSERT_EQ(GameManager::instance, nullptr);
    Inventory inventory;
    // With no slots at all, asking for one already fails, so no items have to be added.
    inventory.SetSlotCnt(0);
    engine::LogCapture log;
    EXPECT_FALSE(inventory.CheckInventory(1));
    // In the language an earlier case of this program may have left selected.
    EXPECT_TRUE(log.Contains(engine::L("인벤토리가 부족합니다.")));
}

TEST(InventoryTable, UsesTheSceneTableWhenSet) {
    ItemDatabase table;  // publishes itself while it lives
    Inventory inventory;
    // The inventory keeps a plain pointer, so the table is declared first and thereby outlives it.
    inventory.itemDatabase = &table;
    ASSERT_TRUE(inventory.AddEquipItem(20005, ItemRating::Unique, 1));
    EXPECT_EQ(inventory.itemList[0].nRatingShieldHpEffectCount, 75);
}
