/*
 * Checks the mission table and its claim test against rows written out by hand. The claim test is
 * first given counters and claimed flags directly, then left to read them from a live GameManager.
 * The hand-written rows, the table and the counters share one index, the numeric value of
 * MissionType, so a change in the enum's order touches all three.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "data/MissionDatabase.h"
#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"

namespace {

struct MissionRow {
    MissionType type;
    int target;
    int points;
    const char* titleKey;
};

// The order must follow MissionType, since row i is compared with table row i and with the enum
// value i. A new mission also changes the 11s and the point total below.
const MissionRow kRows[] = {
    {MissionType::SpendEnergy_20, 20, 15, "에너지 20 소모"},
    {MissionType::SpendEnergy_50, 50, 20, "에너지 50 소모"},
    {MissionType::StageClear_3, 3, 15, "스테이지 클리어 3회"},
    {MissionType::StageClear_5, 5, 20, "스테이지 클리어 5회"},
    {MissionType::DrawRune_1, 1, 20, "룬 뽑기 1회"},
    {MissionType::PetDraw_1, 1, 20, "펫 뽑기 1회"},
    {MissionType::KillMonster_1000, 1000, 20, "몬스터 1000마리 사냥"},
    {MissionType::SpendPoint_1000, 1000, 20, "1000Point 소모"},
    {MissionType::SpendGold_2000, 2000, 20, "2000Gold 소모"},
    {MissionType::WatchAd_3, 3, 30, "광고 3회 보기"},
    {MissionType::MixRune_1, 1, 15, "룬 합성 1회"},
};

const MissionDatabase& Table() { return MissionDatabase::Get(); }

}  // namespace

TEST(MissionDatabase, RowsIndexedByMissionType) {
    ASSERT_EQ(Table().GetMissionCount(), 11);
    ASSERT_EQ(Table().GetMissionCount(), static_cast<int>(MissionType::Count));
    // Comparing addresses proves that the getter hands out the list itself and not a copy.
    ASSERT_EQ(&Table().GetMissionDataList(), &Table().listMissionData);
    for (int i = 0; i < 11; ++i) {
        const MissionData* row = Table().GetMissionData(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->eMissionType, kRows[i].type);
        EXPECT_EQ(static_cast<int>(row->eMissionType), i);
        EXPECT_EQ(row->nMissionTargetCount, kRows[i].target) << i;
        EXPECT_EQ(row->nMissionClearPoint, kRows[i].points) << i;
    }
    // Valid indices are 0 to 10; the nearest index on either side gives null.
    EXPECT_EQ(Table().GetMissionData(-1), nullptr);
    EXPECT_EQ(Table().GetMissionData(11), nullptr);

    const auto& rows = Table().listMissionData;
    EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0,
                              [](int sum, const MissionData& m) { return sum + m.nMissionClearPoint; }),
              215);
}

TEST(MissionDatabase, TitleKeysAreInTheStringTable) {
    auto& locale = engine::LocaleTable::Instance();
    for (const auto& row : kRows) {
        EXPECT_TRUE(locale.Has(row.titleKey)) << row.titleKey;
        // English text equal to the Korean key would mean an untranslated title.
        EXPECT_NE(locale.Get(row.titleKey, engine::Locale::English), row.titleKey);
    }
}

TEST(MissionDatabase, ClaimableOnceTheTargetIsReached) {
    std::vector<int> counts(11, 0);
    std::vector<bool> claimed(11, false);
    EXPECT_FALSE(Table().CheckMissionClear(counts, claimed));

    // One short of the target of 1000.
    counts[static_cast<int>(MissionType::KillMonster_1000)] = 999;
    EXPECT_FALSE(Table().CheckMissionClear(counts, claimed));
    counts[static_cast<int>(MissionType::KillMonster_1000)] = 1500;  // counters are never capped
    // With an index only that row is asked, here row 6, KillMonster_1000; without one, a single
    // claimable row is enough.
    EXPECT_TRUE(Table().CheckMissionClear(6, counts, claimed));
    EXPECT_TRUE(Table().CheckMissionClear(counts, claimed));

    claimed[6] = true;  // claimed once: no longer claimable
    EXPECT_FALSE(Table().CheckMissionClear(6, counts, claimed));
    EXPECT_FALSE(Table().CheckMissionClear(counts, claimed));

    counts[10] = 1;  // the last row also counts
    EXPECT_TRUE(Table().CheckMissionClear(counts, claimed));
}

TEST(MissionDatabase, ShortOrMissingStateIsNotClaimable) {
    EXPECT_FALSE(Table().CheckMissionClear({}, {}));
    // Twelve entries make index 11 valid in both vectors, and 5000 exceeds every target, so only
    // the table's own row count can refuse it.
    EXPECT_FALSE(Table().CheckMissionClear(11, std::vector<int>(12, 5000), std::vector<bool>(12, false)));
    EXPECT_FALSE(Table().CheckMissionClear(-1, std::vector<int>(11, 5000), std::vector<bool>(11, false)));
    // Counters without claim flags: unclaimed.
    EXPECT_TRUE(Table().CheckMissionClear(std::vector<int>{20}, {}));
}

TEST(MissionDatabase, ReadsTheHubsCounters) {
    EXPECT_FALSE(Table().CheckMissionClear());  // no hub
    {
        // The inner scope ends the hub's life before the last check.
        GameManager hub;
        hub.Awake();
        hub.nCurMissionCount.assign(Table().GetMissionCount(), 0);
        hub.bIsClearMission.assign(Table().GetMissionCount(), false);
        EXPECT_FALSE(Table().CheckMissionClear());
        hub.nCurMissionCount[static_cast<int>(MissionType::WatchAd_3)] = 3;
        EXPECT_TRUE(Table().CheckMissionClear());
        // Row 9 is WatchAd_3, now at 3 of 3; row 8 still counts 0 of 2000.
        EXPECT_TRUE(Table().CheckMissionClear(9));
        EXPECT_FALSE(Table().CheckMissionClear(8));
        hub.bIsClearMission[9] = true;
        EXPECT_FALSE(Table().CheckMissionClear());
    }
    // Asked again with the hub destroyed.
    EXPECT_FALSE(Table().CheckMissionClear(9));
}
