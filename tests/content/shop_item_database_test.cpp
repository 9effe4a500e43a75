/*
 * Checks the shop's price table against a separately written list, then the lookup by kind, the
 * hand-over of the shared instance and the numeric values of several enums. The price tests read
 * the table through the shared accessor, so they see the same rows as its other callers. The map
 * iterates by ascending enum value, which is why the table's rows must be in that order too.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/ShopItemDatabase.h"

// The price list as the shop sells it, kept apart from the table's own rows: the gold packs and the
// rune draws cost points (the first pack is free), the mileage goods cost mileage. Ordered by kind.
const std::map<ShopItemType, int> kPriceList = {
    {ShopItemType::Gold_500, 0},             {ShopItemType::Gold_300, 1000},
    {ShopItemType::Gold_2000, 5000},         {ShopItemType::Gold_4500, 10000},
    {ShopItemType::Gold_10000, 20000},

    {ShopItemType::Draw_One_Normal, 1500},   {ShopItemType::Draw_Ten_Normal, 15000},
    {ShopItemType::Draw_One_Advanced, 4500}, {ShopItemType::Draw_Ten_Advanced, 45000},

    {ShopItemType::Mileage_PetExp, 100},     {ShopItemType::Mileage_UpgradeStone, 100},
    {ShopItemType::Mileage_SkillUpgrade, 100}, {ShopItemType::Mileage_ShieldUpgrade, 100},
    {ShopItemType::Mileage_EpicDraw, 3000},
};

TEST(ShopItemDatabase, OneRowPerPricedKindInKindOrder) {
    const auto& rows = ShopItemDatabase::Get().shopItemList;
    // A size mismatch ends the test here; otherwise the loop below, which steps the map iterator
    // once per row, could run past the map's end.
    ASSERT_EQ(rows.size(), kPriceList.size());
    EXPECT_EQ(rows.size(), static_cast<size_t>(ShopItemDatabase::kRowCount));
    auto expected = kPriceList.begin();
    for (size_t i = 0; i < rows.size(); ++i, ++expected) {
        EXPECT_EQ(rows[i].eShopItemType, expected->first) << "row " << i;
        EXPECT_EQ(rows[i].nPrice, expected->second) << "row " << i;
        EXPECT_EQ(ShopItemDatabase::Get().GetPointPrice(expected->first), expected->second);
    }
}

TEST(ShopItemDatabase, KindsWithoutRowCostNothing) {
    for (ShopItemType kind : {ShopItemType::Free_Rune, ShopItemType::Skill_Reroll, ShopItemType::IdleReward_Enhance,
                              ShopItemType::StageRewardDouble, ShopItemType::StageSweep, ShopItemType::Count})
        EXPECT_EQ(ShopItemDatabase::Get().GetPointPrice(kind), 0) << static_cast<int>(kind);
    // 5 is one past Gold_10000 (4) and well below Draw_One_Normal (24), so a lookup must cope with
    // values that belong to no row instead of indexing by them.
    EXPECT_EQ(ShopItemDatabase::Get().GetPointPrice(static_cast<ShopItemType>(5)), 0);  // inside the gap
}

// Ten draws give no discount: 15000 is 10 * 1500 and 45000 is 10 * 4500. Changing a single price
// means changing its ten-draw price as well.
TEST(ShopItemDatabase, TenDrawsCostTenSingles) {
    const auto& db = ShopItemDatabase::Get();
    EXPECT_EQ(db.GetPointPrice(ShopItemType::Draw_Ten_Normal), 10 * db.GetPointPrice(ShopItemType::Draw_One_Normal));
    EXPECT_EQ(db.GetPointPrice(ShopItemType::Draw_Ten_Advanced),
              10 * db.GetPointPrice(ShopItemType::Draw_One_Advanced));
}

TEST(ShopItemDatabase, PublishesTheLiveInstance) {
    ShopItemDatabase& shared = ShopItemDatabase::Get();
    {
        // Constructing a second database makes it the current one; the inner block ends its life
        // before the last check.
        ShopItemDatabase scene;
        EXPECT_EQ(ShopItemDatabase::instance, &scene);
        EXPECT_EQ(&ShopItemDatabase::Get(), &scene);
    }
    // Get() must lead back to the earlier object, since the scene's database no longer exists
    // here.
    EXPECT_EQ(&ShopItemDatabase::Get(), &shared);
}

TEST(ContentEnums, FixedValuesWithGaps) {
    EXPECT_EQ(static_cast<int>(ShopItemType::Gold_10000), 4);
    EXPECT_EQ(static_cast<int>(ShopItemType::Draw_One_Normal), 24);
    EXPECT_EQ(static_cast<int>(ShopItemType::Mileage_EpicDraw), 32);
    EXPECT_EQ(static_cast<int>(ShopItemType::Free_Rune), 33);
    EXPECT_EQ(static_cast<int>(ShopItemType::StageSweep), 37);
    // Count is one past the last kind, 37 + 1, so adding a kind at the end moves it.
    EXPECT_EQ(static_cast<int>(ShopItemType::Count), 38);
    // The number matters beyond its name: the shop fixture uses a MissionType's value as the index
    // into nCurMissionCount.
    EXPECT_EQ(static_cast<int>(MissionType::MixRune_1), 10);
    EXPECT_EQ(static_cast<int>(MissionType::Count), 11);
    EXPECT_EQ(static_cast<int>(NoticeType::EquipRandomBox), 6);
    EXPECT_EQ(static_cast<int>(NoticeType::Count), 7);
    EXPECT_EQ(static_cast<int>(TutorialLevel::Upgrade_1), 9);
    EXPECT_EQ(static_cast<int>(TutorialLevel::PetSummon), 12);
    EXPECT_EQ(static_cast<int>(TutorialLevel::Stage_6), 21);
    EXPECT_EQ(static_cast<int>(TutorialLevel::Count), 22);
}
