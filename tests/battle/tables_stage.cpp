/*
 * Pins the contents of the stage and reward tables that StageDatabase::Get() hands out, plus the
 * rules that build a stage row. Most tests read rows straight from the shared database and compare
 * them with literal numbers, so a change to the tables or to the spawn, level or experience
 * formulas shows up here. Rows are indexed from 0 while the case tables and messages name stages
 * from 1. Tests that need to alter a row build their own StageInfo or copy into one, because the
 * database is one object shared by all tests in the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StageDatabase.h"
#include "data/CoreEnums.h"
#include "data/ItemDatabase.h"

namespace {

// Binds to the singleton by reference, so addresses taken from it, as in the pointer checks below,
// point at the real table entries and not at copies.
const StageDatabase& Db() { return StageDatabase::Get(); }

// Reduces a row's grid, indexed as wave then species, to one number per wave. A wave {2, 2} for
// two species becomes 2, so the result is the count per species and not the size of the wave.
std::vector<int> SpeciesCounts(const StageInfo& row) {
    // Every column of a wave has the same count; take column 0 and check the others.
    std::vector<int> counts;
    for (const auto& wave : row.nMonsterSpawnCountList) {
        // The checks are EXPECT and not ASSERT because the function returns a value, and gtest's
        // fatal assertions work only in functions returning void. A mismatch is recorded and the
        // counting goes on.
        EXPECT_EQ(wave.size(), row.listMonsterTypeList.size());
        // front() is not reached for an empty wave, since the loop body then never runs. The next
        // line guards the same case with an explicit 0.
        for (int c : wave) EXPECT_EQ(c, wave.front());
        counts.push_back(wave.empty() ? 0 : wave.front());
    }
    return counts;
}

// Checks the table sizes first, then the rules that hold for all 80 normal rows.
TEST(StageTables, RowCounts) {
    // The static instance pointer and Get() must lead to the same object, or code using one would
    // see other tables than code using the other.
    EXPECT_EQ(StageDatabase::instance, &Db());
    EXPECT_EQ(Db().listStageInfo.size(), 80u);
    EXPECT_EQ(Db().listStageResultInfo.size(), 80u);
    EXPECT_EQ(Db().listStageInfo_DailyDungeon.size(), 4u);
    EXPECT_EQ(Db().listStageResultInfo_DailyDungeon.size(), 4u);
    EXPECT_EQ(Db().listStageResultInfo_SpecialEquipmentDungeon.size(), 8u);
    for (int i = 0; i < 80; ++i) {
        const StageInfo& row = Db().listStageInfo[static_cast<size_t>(i)];
        EXPECT_EQ(row.nStageNumber, i);
        EXPECT_FALSE(row.bIsDailyDungeon);
        // Indices 0 to 29 carry two species and 30 to 79 carry three. The column count of the
        // spawn grid follows this number, so the step also changes the monster totals.
        EXPECT_EQ(row.listMonsterTypeList.size(), i < 30 ? 2u : 3u) << "stage " << i + 1;
        EXPECT_EQ(row.nMonsterSpawnCountList.size(), 8u);
        // The level rises by 1 and by 2 in turn because i / 2 is integer division: indices 0, 1,
        // 2, 3 give 1, 2, 4, 5, and index 79 gives 79 + 39 + 1 = 119.
        EXPECT_EQ(row.nStageMonsterLevel, i + i / 2 + 1);
        // PetType::Error must not appear in a finished row, neither among the species nor as the
        // boss.
        for (PetType t : row.listMonsterTypeList) EXPECT_NE(t, PetType::Error);
        EXPECT_NE(row.eBossMonsterType, PetType::Error);
        EXPECT_EQ(Db().listStageResultInfo[static_cast<size_t>(i)].listRewardItem.size(), 6u);
    }
    EXPECT_EQ(Db().listStageInfo.back().nStageMonsterLevel, 119);
}

// Spot checks on both sides of the change from two species to three (stages 30 and 31) and at the
// last stage. Order and repeats count in the comparison: stage 13 lists OneTail twice.
TEST(StageTables, SpeciesAndBossesOfSomeStages) {
    struct Case {
        int nStage;  // as the player counts, from 1
        std::vector<PetType> species;
        PetType eBoss;
    };
    const Case cases[] = {
        {1, {PetType::GreenFrog, PetType::RedSpider}, PetType::RedSpider},
        {13, {PetType::OneTail, PetType::OneTail}, PetType::TwoTail},
        {23, {PetType::GreenBush, PetType::RedFrog}, PetType::BrownBear},
        {30, {PetType::FlyingEye, PetType::BrownBear}, PetType::GreyRat},
        {31, {PetType::GreyRat, PetType::BrownBear, PetType::HatToad}, PetType::BrownPig},
        {65, {PetType::Demon, PetType::Fairy, PetType::Cube}, PetType::BlackWolf},
        {80, {PetType::Demon, PetType::Fairy, PetType::Eagle}, PetType::EarthGolem},
    };
    for (const Case& c : cases) {
        // The case number starts at 1 and the vector at 0, so stage 80 reads index 79.
        const StageInfo& row = Db().listStageInfo[static_cast<size_t>(c.nStage - 1)];
        EXPECT_EQ(row.listMonsterTypeList, c.species) << "stage " << c.nStage;
        EXPECT_EQ(row.eBossMonsterType, c.eBoss) << "stage " << c.nStage;
    }
}

// Compares the grid of each row with its kill quota, which is the sum over waves and species plus
// one for the boss.
TEST(StageTables, SpawnGridsAndQuotas) {
    struct Case {
        const char* name;
        // Points into the database's own storage, which stays valid as long as the vectors are not
        // resized.
        const StageInfo* row;
        std::vector<int> counts;
        int nQuota;
    };
    // The counts are per species. For stage 1 they add up to 75, times 2 species is 150, and the
    // boss makes 151. The daily list gives 42 * 3 + 1 = 127 and the special list 40 * 3 + 1 = 121.
    const std::vector<int> early = {2, 3, 6, 8, 14, 14, 14, 14};
    const std::vector<int> daily = {1, 2, 4, 5, 7, 7, 8, 8};
    const std::vector<int> special = {1, 2, 4, 5, 5, 7, 8, 8};
    const Case cases[] = {
        {"stage 1", &Db().listStageInfo[0], early, 151},
        {"stage 2", &Db().listStageInfo[1], early, 151},
        {"stage 3", &Db().listStageInfo[2], early, 151},
        {"stage 10", &Db().listStageInfo[9], {2, 3, 10, 10, 16, 16, 18, 18}, 187},
        {"stage 30", &Db().listStageInfo[29], {2, 3, 16, 16, 22, 22, 24, 24}, 259},
        {"stage 31", &Db().listStageInfo[30], {1, 2, 5, 6, 8, 8, 8, 8}, 139},
        {"stage 80", &Db().listStageInfo[79], {1, 2, 11, 11, 13, 13, 13, 13}, 232},
        {"daily 0", &Db().listStageInfo_DailyDungeon[0], daily, 127},
        {"daily 3", &Db().listStageInfo_DailyDungeon[3], daily, 127},
        {"legend-pet dungeon", &Db().listStageInfo_SpecialDungeon, special, 121},
        {"equipment dungeon", &Db().listStageInfo_SpecialEquipmentDungeon, special, 121},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failures reported inside SpeciesCounts too, which has no idea
        // which row it was given.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpeciesCounts(*c.row), c.counts);
        EXPECT_EQ(1 + c.row->GetTotalSpawnCount(), c.nQuota);
    }
    EXPECT_EQ(Db().GetTotalMonsterCount(0, false), 151);
    // The quota falls from 259 to 139 between indices 29 and 30 although a species is added: 129
    // per species times 2 gives way to 46 per species times 3.
    EXPECT_EQ(Db().GetTotalMonsterCount(29, false), 259);
    EXPECT_EQ(Db().GetTotalMonsterCount(30, false), 139);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(Db().GetTotalMonsterCount(d, true), 127);
    // The first flag picks the legend-pet dungeon and the second the equipment dungeon, in the
    // same order as in GetMonsterExp_SpecialDungeon. With neither set, no row is counted and just
    // the boss remains.
    EXPECT_EQ(Db().GetTotalSpecialDungeonMonsterCount(true, false), 121);
    EXPECT_EQ(Db().GetTotalSpecialDungeonMonsterCount(false, true), 121);
    EXPECT_EQ(Db().GetTotalSpecialDungeonMonsterCount(false, false), 1);
    // An unknown row counts only the boss.
    EXPECT_EQ(Db().GetTotalMonsterCount(80, false), 1);
    EXPECT_EQ(Db().GetTotalMonsterCount(4, true), 1);
}

// A species listed twice keeps two columns. Merging the duplicates would halve the wave and shift
// both the quota and the experience per kill.
TEST(StageTables, StageOneHasBothColumnsAndItsKillExperience) {
    const StageInfo& stage1 = Db().listStageInfo[0];
    EXPECT_EQ(stage1.nMonsterSpawnCountList[0], (std::vector<int>{2, 2}));  // 2 GreenFrog, 2 RedSpider
    const StageInfo& stage13 = Db().listStageInfo[12];
    EXPECT_EQ(stage13.nMonsterSpawnCountList[0].size(), 2u);  // OneTail twice, both count
    EXPECT_EQ(stage13.GetWaveMonsterCount(0), 2 * stage13.nMonsterSpawnCountList[0][0]);

    // A wave's experience is shared among its monsters. Wave 0 has 2 * 2 = 4 of them, so 100 / 4 =
    // 25, and wave 4 has 14 * 2 = 28, so 100 / 28 is about 3.571.
    EXPECT_FLOAT_EQ(Db().GetMonsterExp(0, 0), 25.0f);
    EXPECT_NEAR(Db().GetMonsterExp(0, 4), 3.571f, 1e-3f);
    // The special dungeons share out 125 per wave: 1 * 3 = 3 monsters in wave 0 and 8 * 3 = 24 in
    // wave 7.
    EXPECT_FLOAT_EQ(Db().GetMonsterExp_SpecialDungeon(0, true, false), 125.0f / 3.0f);
    EXPECT_FLOAT_EQ(Db().GetMonsterExp_SpecialDungeon(7, false, true), 125.0f / 24.0f);
    // No division by an empty wave or row.
    EXPECT_FLOAT_EQ(Db().GetMonsterExp(0, 8), 0.0f);
    // Index 80 is one past the last row, just as wave 8 above is one past the last wave. Both
    // yield 0 instead of failing.
    EXPECT_FLOAT_EQ(Db().GetMonsterExp(80, 0), 0.0f);
    EXPECT_FLOAT_EQ(Db().GetMonsterExp_SpecialDungeon(0, false, false), 0.0f);
}

TEST(StageTables, DailyAndSpecialRows) {
    const PetType golems[] = {PetType::EarthGolem, PetType::FlameGolem, PetType::IceGolem};
    const StageInfo& d2 = Db().listStageInfo_DailyDungeon[2];
    EXPECT_EQ(d2.listMonsterTypeList, std::vector<PetType>(std::begin(golems), std::end(golems)));
    // These are the values of the normal level rule, i + i / 2 + 1, for indices 0 to 3.
    const int levels[] = {1, 2, 4, 5};
    for (int d = 0; d < 4; ++d) {
        const StageInfo& row = Db().listStageInfo_DailyDungeon[static_cast<size_t>(d)];
        EXPECT_TRUE(row.bIsDailyDungeon);
        EXPECT_EQ(row.nStageNumber, d);
        // In a daily row the boss field holds a BossMonsterType number in a PetType variable. Read
        // as a PetType it would name an unrelated pet, so users must cast it back, as the check on
        // row 3 does.
        EXPECT_EQ(static_cast<int>(row.eBossMonsterType), d);  // a BossMonsterType
        EXPECT_EQ(row.nStageMonsterLevel, levels[d]);
    }
    EXPECT_EQ(static_cast<BossMonsterType>(Db().listStageInfo_DailyDungeon[3].eBossMonsterType), BossMonsterType::RedRex);

    const StageInfo& legend = Db().listStageInfo_SpecialDungeon;
    EXPECT_EQ(legend.listMonsterTypeList, (std::vector<PetType>{PetType::Demon, PetType::Fairy, PetType::EarthGolem}));
    // The stage rule would give level 1 for stage number 0, so the level of this row does not come
    // from its number.
    EXPECT_EQ(legend.nStageMonsterLevel, 30);
    EXPECT_EQ(legend.nStageNumber, 0);

    const StageInfo& equip = Db().listStageInfo_SpecialEquipmentDungeon;
    EXPECT_EQ(equip.eBossMonsterType, PetType::Unicorn);
    EXPECT_EQ(equip.listMonsterTypeList,
              (std::vector<PetType>{PetType::KnightSpecter, PetType::SpearmanSpecter, PetType::TheifSpecter}));
    EXPECT_EQ(equip.nStageMonsterLevel, 0);
}

TEST(StageTables, RowConstructorEdges) {
    // A daily row past the four dungeons takes the normal stage's species with the daily rule.
    StageInfo dailySix(5, true);
    // Index 5 lies past the daily rows 0 to 3, so the species come from normal row 5, and two
    // species mean two columns per wave.
    EXPECT_EQ(dailySix.listMonsterTypeList, Db().listStageInfo[5].listMonsterTypeList);
    EXPECT_EQ(dailySix.eBossMonsterType, PetType::RedCrab);
    EXPECT_EQ(SpeciesCounts(dailySix), (std::vector<int>{2, 3, 7, 7, 11, 11, 12, 12}));

    // Outside the table: no species, boss 0, a grid of empty waves, and nothing divided by zero.
    StageInfo outside(80, false);
    EXPECT_TRUE(outside.listMonsterTypeList.empty());
    EXPECT_EQ(outside.eBossMonsterType, PetType::BrownBear);
    EXPECT_EQ(outside.nMonsterSpawnCountList.size(), 8u);
    EXPECT_EQ(outside.GetTotalSpawnCount(), 0);
    // The level is computed from the number alone, with no range check: 80 + 40 + 1 = 121.
    EXPECT_EQ(outside.nStageMonsterLevel, 121);

    // The caps: 30 per species in a stage, 25 in a special dungeon.
    StageInfo big;
    big.listMonsterTypeList = {PetType::Cube};
    big.nStageNumber = 300;
    // The grid is built from the fields already set, so the species list and stage number must be
    // filled in before this call.
    big.SetSpawnCount();
    EXPECT_EQ(big.nMonsterSpawnCountList[0][0], 5);
    EXPECT_EQ(big.nMonsterSpawnCountList[7][0], 30);
    // Rebuilds the grid of the same row under the other rule, replacing the earlier counts: wave 7
    // goes from 30 to 25.
    big.SetSpawnCount_SpecialDungeon();
    EXPECT_EQ(big.nMonsterSpawnCountList[4][0], 16);
    EXPECT_EQ(big.nMonsterSpawnCountList[7][0], 25);
}

TEST(StageTables, CopyMakesAWorkingRow) {
    StageInfo work(0, false);
    // Copy writes into its argument. Species, boss, level and grid are taken over, while the
    // target keeps its own stage number, here 0 and not 41.
    Db().listStageInfo[41].Copy(work);
    EXPECT_EQ(work.nStageNumber, 0);
    EXPECT_FALSE(work.bIsDailyDungeon);
    EXPECT_EQ(work.listMonsterTypeList, Db().listStageInfo[41].listMonsterTypeList);
    EXPECT_EQ(work.eBossMonsterType, PetType::BlueWolf);
    EXPECT_EQ(work.nStageMonsterLevel, 62);
    EXPECT_EQ(work.nMonsterSpawnCountList, Db().listStageInfo[41].nMonsterSpawnCountList);

    // The battle changes its copy only.
    work.nMonsterSpawnCountList[0][0] = 99;
    work.nStageMonsterLevel = 7;
    EXPECT_NE(Db().listStageInfo[41].nMonsterSpawnCountList[0][0], 99);
    EXPECT_EQ(Db().listStageInfo[41].nStageMonsterLevel, 62);

    // Copying from an empty row leaves the target without a grid; daily keeps its own flag.
    StageInfo daily(1, true);
    StageInfo().Copy(daily);
    EXPECT_FALSE(daily.HasSpawnGrid());
    EXPECT_TRUE(daily.listMonsterTypeList.empty());
    EXPECT_TRUE(daily.bIsDailyDungeon);
    EXPECT_EQ(daily.nStageNumber, 1);
    EXPECT_EQ(daily.nStageMonsterLevel, 0);
}

struct Reward {
    int nItemID;
    int nCount;
    ItemRating eRating;
};

// Compares id, count, rating and order. The size check is fatal so that the loop can't index past
// a shorter list, but it leaves just this helper and the calling test carries on.
void ExpectRewards(const StageResultInfo& info, const std::vector<Reward>& expected) {
    ASSERT_EQ(info.listRewardItem.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(info.listRewardItem[i].nItemID, expected[i].nItemID) << i;
        EXPECT_EQ(info.listRewardItem[i].nItemCount, expected[i].nCount) << i;
        EXPECT_EQ(info.listRewardItem[i].eItemRating, expected[i].eRating) << i;
    }
}

TEST(StageTables, RewardLists) {
    // The rating is part of an item's identity here: id 90004 appears as Normal, Rare and Epic in
    // the lists below.
    const ItemRating N = ItemRating::Normal, R = ItemRating::Rare, E = ItemRating::Epic;
    // Currency rows of the item table are Rare.
    ExpectRewards(Db().listStageResultInfo[0],
                  {{99999, 10, R}, {99990, 8, R}, {99991, 5, R}, {90000, 100, R}, {90003, 10, R}, {90004, 1, N}});
    ExpectRewards(Db().listStageResultInfo[5],
                  {{99999, 10, R}, {99990, 10, R}, {99991, 6, R}, {90000, 110, R}, {90003, 15, R}, {90004, 1, R}});
    ExpectRewards(Db().listStageResultInfo[10],
                  {{99999, 10, R}, {99990, 13, R}, {99991, 8, R}, {90000, 120, R}, {90003, 25, R}, {90005, 1, N}});
    ExpectRewards(Db().listStageResultInfo[79],
                  {{99999, 10, R}, {99990, 47, R}, {99991, 31, R}, {90000, 290, R}, {90003, 140, R}, {90011, 1, R}});

    ExpectRewards(Db().listStageResultInfo_DailyDungeon[0], {{90003, 100, R}, {90000, 100, R}});
    ExpectRewards(Db().listStageResultInfo_DailyDungeon[1], {{99990, 40, R}, {90000, 100, R}});
    ExpectRewards(Db().listStageResultInfo_DailyDungeon[2], {{99991, 40, R}, {90000, 100, R}});
    ExpectRewards(Db().listStageResultInfo_DailyDungeon[3], {{99992, 20, R}, {90000, 100, R}});
    ExpectRewards(Db().listStageResultInfo_SpecialDungeon, {{99999, 30, R}, {90000, 100, R}, {90003, 100, R}});
    for (int k = 0; k < 8; ++k)
        ExpectRewards(Db().listStageResultInfo_SpecialEquipmentDungeon[static_cast<size_t>(k)],
                      {{99999, 20, R}, {90000, 100, R}, {90004 + k, 1, E}});

    // The rewards are copies: the item table keeps its own counts.
    EXPECT_EQ(ItemDatabase::Get().GetItemInfo(99999)->nItemCount, 1);
    // Compares addresses: the last reward of stage 1 must be a separate object from the item
    // table's entry, so that setting a reward's count can't alter the table.
    EXPECT_NE(&Db().listStageResultInfo[0].listRewardItem[5], ItemDatabase::Get().GetItemInfo(90004, ItemRating::Normal));
}

TEST(StageTables, EquipmentDungeonRewardLookupIsSafe) {
    // The clear level reaches 8 once all eight levels are beaten; only 0..7 have rewards.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Db().GetSpecialEquipmentDungeonResultInfo(k), &Db().listStageResultInfo_SpecialEquipmentDungeon[static_cast<size_t>(k)]);
    // Index 8 is one past the end and -1 is before the start. Callers get a null pointer for both
    // and must test for it.
    EXPECT_EQ(Db().GetSpecialEquipmentDungeonResultInfo(8), nullptr);
    EXPECT_EQ(Db().GetSpecialEquipmentDungeonResultInfo(-1), nullptr);
}

}  // namespace
