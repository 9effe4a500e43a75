/*
 * Checks how the rune inventory stores, refuses, removes and merges runes. Each test starts from a
 * seeded random generator and an awakened hub and inventory, fills the inventory by id, then
 * compares the ids left and the pop-ups raised. An id divided by 10000 gives the rating, and
 * merging turns five runes of one rating into one id of the next. CombineRunes removes the runes
 * it uses but only returns the new ids, so the caller has to add them through AddRune.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"
#include "data/RuneDatabase.h"
#include "data/RuneInventory.h"

namespace {

class RuneInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws repeat from run to run. The merge tests still check only
        // ratings or id ranges, so they do not depend on which kind is drawn.
        engine::Random::InitState(31);
        hub.Awake();
        // Runs for every pop-up in every test, so a pop-up with a value or an icon fails wherever
        // it is raised.
        hub.popUpHandler = [this](bool ok, const std::string& text, int value, const std::string& icon) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(value, 0);
            EXPECT_EQ(icon, "");
            popUps.push_back(text);
        };
        inventory.Awake();
    }

    void Fill(int count, int id = 10000) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory.AddRune(id));
    }
    void Add(const std::vector<int>& ids) {
        for (int id : ids) ASSERT_TRUE(inventory.AddRune(id));
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (const Rune& r : inventory.runeList) out.push_back(r.nRuneId);
        return out;
    }
    // Drops the kind and keeps the rating: 20017 becomes 2.
    static std::vector<int> Ratings(const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids) out.push_back(id / 10000);
        return out;
    }

    GameManager hub;
    RuneInventory inventory;
    std::vector<std::string> popUps;
};

TEST_F(RuneInventoryTest, CapacityAndRefusals) {
    EXPECT_EQ(inventory.SlotCnt(), 300);
    EXPECT_EQ(inventory.nMaxSlotCount, 300);
    EXPECT_FALSE(inventory.AddRune(12345));
    EXPECT_FALSE(inventory.AddRune(0));
    EXPECT_TRUE(inventory.runeList.empty());

    Fill(299);
    EXPECT_TRUE(inventory.CheckInventory(1));
    // 299 held plus 10 would pass 300, so this check fails and raises the first pop-up; the
    // fitting check before it raised none.
    EXPECT_FALSE(inventory.CheckInventory(10));
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0], engine::L("룬 인벤토리가 부족합니다."));

    Fill(1);
    // A full inventory refuses silently: the count of two below comes from the two failed
    // CheckInventory calls alone.
    EXPECT_FALSE(inventory.AddRune(10000));
    EXPECT_EQ(inventory.runeList.size(), 300u);
    EXPECT_FALSE(inventory.CheckInventory(1));
    EXPECT_EQ(popUps.size(), 2u);
}

TEST_F(RuneInventoryTest, LoadingKeepsTheFirst300ValidIds) {
    // As the player record is applied: every saved id through AddRune, in order.
    int added = 0;
    for (int i = 0; i < 305; ++i) added += inventory.AddRune(10000 + i % 18);
    EXPECT_EQ(added, 300);
    // The last rune kept is the one from i = 299, and 299 % 18 is 11, so its id is 10011.
    EXPECT_EQ(inventory.runeList.back().nRuneId, 10000 + 299 % 18);
}

TEST_F(RuneInventoryTest, CopiesDestroyAndLookup) {
    Add({20003, 30014, 20003});
    EXPECT_NE(&inventory.runeList[0], RuneDatabase::Get().GetRuneData(20003));
    // With 20003 held twice, the lookup returns the first copy.
    EXPECT_EQ(inventory.GetItemData(20003), &inventory.runeList[0]);
    EXPECT_EQ(inventory.GetItemData(50000), nullptr);
    EXPECT_TRUE(inventory.DestroyRune(0));
    EXPECT_EQ(Ids(), (std::vector<int>{30014, 20003}));
    // DestroyRune takes a position, not an id. Two runes remain, so 2 is one past the end.
    EXPECT_FALSE(inventory.DestroyRune(2));
    EXPECT_FALSE(inventory.DestroyRune(-1));
    EXPECT_EQ(inventory.runeList.size(), 2u);

    std::vector<int> raised;
    inventory.onSlotCountChange.push_back([&](int v) { raised.push_back(v); });
    // Two runes are held, so lowering the limit to 2 makes the inventory full at once. InitData
    // later restores 300 and empties the list.
    inventory.SetSlotCnt(2);
    EXPECT_EQ(raised, std::vector<int>{2});
    EXPECT_FALSE(inventory.AddRune(10000));
    inventory.InitData();
    EXPECT_EQ(inventory.SlotCnt(), 300);
    EXPECT_TRUE(inventory.runeList.empty());
}

TEST_F(RuneInventoryTest, MergeCounts) {
    struct Case {
        int normals;
        size_t results;
        size_t left;
    };
    // Only whole groups of five merge: 9 runes give one result and leave 4.
    for (const Case& c : {Case{4, 0, 4}, Case{5, 1, 0}, Case{9, 1, 4}, Case{10, 2, 0}}) {
        inventory.InitData();
        Fill(c.normals);
        const auto ids = inventory.CombineRunes();
        EXPECT_EQ(ids.size(), c.results) << c.normals;
        for (int id : ids) {
            EXPECT_GE(id, 20000);
            EXPECT_LE(id, 20017);
        }
        EXPECT_EQ(inventory.runeList.size(), c.left) << c.normals;
    }
}

// Epic and the table's rating above it have no next rating: they are neither offered nor taken,
// also beside runes that do merge.
TEST_F(RuneInventoryTest, TheTopRatingsNeverMerge) {
    for (int id : {50003, 60003}) {
        SCOPED_TRACE(id);
        inventory.InitData();
        // Twelve would make two groups if this rating could merge.
        Fill(12, id);
        EXPECT_TRUE(inventory.GetCombinableRunes().empty());
        EXPECT_TRUE(inventory.CombineRunes().empty());
        EXPECT_EQ(Ids(), std::vector<int>(12, id));

        Fill(5, 10001);
        ASSERT_EQ(inventory.GetCombinableRunes().size(), 1u);
        const auto made = inventory.CombineRunes();
        EXPECT_EQ(Ratings(made), (std::vector<int>{2}));
        EXPECT_EQ(Ids(), std::vector<int>(12, id)) << "only the normals were taken";
    }
}

TEST_F(RuneInventoryTest, LegendMergesIntoEpic) {
    Fill(5, 40009);
    const auto ids = inventory.CombineRunes();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0] / 10000, 5);
}

// N1, N2, R1, N3, N4, N5, N6, R2, R3, R4, R5, E1, N7; distinct kinds tell the runes apart.
const std::vector<int> kExample = {10001, 10002, 20001, 10003, 10004, 10005, 10006,
                                   20002, 20003, 20004, 20005, 50001, 10007};

TEST_F(RuneInventoryTest, WorkedMergeExample) {
    Add(kExample);
    const auto groups = inventory.GetCombinableRunes();
    ASSERT_EQ(groups.size(), 2u);
    std::vector<std::vector<int>> groupIds;
    for (const auto& g : groups) {
        auto& ids = groupIds.emplace_back();
        for (const Rune& r : g) ids.push_back(r.nRuneId);
    }
    // A group takes the earliest runes of its rating in inventory order, so the sixth and seventh
    // normals, 10006 and 10007, stay behind.
    EXPECT_EQ(groupIds[0], (std::vector<int>{10001, 10002, 10003, 10004, 10005}));
    EXPECT_EQ(groupIds[1], (std::vector<int>{20001, 20002, 20003, 20004, 20005}));
    EXPECT_EQ(inventory.runeList.size(), kExample.size());  // the preview changes nothing

    const auto result = inventory.CombineRunes();
    EXPECT_EQ(Ratings(result), (std::vector<int>{2, 3}));  // a Rare, then a Unique
    EXPECT_EQ(Ids(), (std::vector<int>{10006, 50001, 10007}));

    // The merge window then appends the new runes.
    for (int id : result) EXPECT_TRUE(inventory.AddRune(id));
    const auto after = Ids();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(Ratings(after), (std::vector<int>{1, 5, 1, 2, 3}));

    // New runes take no part in the pass that made them.
    EXPECT_TRUE(inventory.CombineRunes().empty());
}

TEST_F(RuneInventoryTest, GroupOrderFollowsTheFirstRatingHeld) {
    std::vector<int> rareFirst = kExample;
    // The normals still reach five first, at index 5 against index 10 for the rares. The expected
    // 3 before 2 therefore shows that the order follows the first rune held, not the first group
    // completed.
    std::swap(rareFirst[0], rareFirst[2]);  // R1 now leads
    Add(rareFirst);
    EXPECT_EQ(Ratings(inventory.CombineRunes()), (std::vector<int>{3, 2}));
}

}  // namespace
