/*
 * Checks the pet record by itself, with no scene or back end: its defaults, its counters, the
 * random growth rates and the grades derived from them. The tests that roll seed the shared random
 * generator first, so their samples repeat from run to run.
 */
#include <gtest/gtest.h>

#include "engine/text/Random.h"
#include "data/PetDataInfo.h"

namespace {

TEST(PetDataInfo, NewRecordDefaults) {
    PetDataInfo info;
    EXPECT_FALSE(info.bIsOpenPet);
    EXPECT_EQ(info.nLevel, 1);
    EXPECT_EQ(info.nAwakeCount, 0);
    EXPECT_EQ(info.fStrGrowthRate, 0.0f);
    EXPECT_EQ(info.fDexGrowthRate, 0.0f);
    EXPECT_EQ(info.fIntGrowthRate, 0.0f);
    EXPECT_EQ(info.fTotalGrowthRate, 0.0f);
    EXPECT_EQ(info.nDuplicateCount, 0);
    for (int id : info.nRuneId) EXPECT_EQ(id, 0);
}

TEST(PetDataInfo, LevelAwakeningAndDuplicates) {
    PetDataInfo info;
    info.LevelUp(1);
    EXPECT_EQ(info.nLevel, 2);
    info.nLevel = 10;
    info.LevelUp(5);
    EXPECT_EQ(info.nLevel, 15);

    // Awakening stops at 10: the first call goes from 9 to 10, the second changes nothing.
    info.nAwakeCount = 9;
    info.AddAwake();
    EXPECT_EQ(info.nAwakeCount, 10);
    info.AddAwake();
    EXPECT_EQ(info.nAwakeCount, 10);

    info.AddDuplicate();
    info.AddDuplicate();
    info.SubDuplicate();
    EXPECT_EQ(info.nDuplicateCount, 1);
}

TEST(PetDataInfo, BandsOfTheGrowthRoll) {
    engine::Random::InitState(5);
    struct Band {
        int lo, hi;
        float from, to;
    };
    // A roll from 0 to 999 picks the band, and the rate is then drawn inside it. The first two
    // bands overlap between 0.6 and 0.65, and no band covers the stretch from 0.75 to 0.8.
    const Band bands[] = {{0, 249, 0.5f, 0.65f}, {250, 849, 0.6f, 0.75f}, {850, 969, 0.8f, 0.875f},
                          {970, 994, 0.875f, 0.9f}, {995, 999, 0.9f, 1.0f}};
    for (const auto& b : bands) {
        // Both end rolls of a band are tried, since a shifted boundary would show up there first.
        for (int roll : {b.lo, b.hi}) {
            for (int i = 0; i < 200; ++i) {
                const float r = PetDataInfo::RollGrowthRate(roll);
                EXPECT_GE(r, b.from) << roll;
                EXPECT_LE(r, b.to) << roll;
            }
        }
    }
}

TEST(PetDataInfo, RolledRatesFollowTheShares) {
    engine::Random::InitState(6);
    const int n = 20000;
    int low = 0, top = 0, gap = 0;
    for (int i = 0; i < n; ++i) {
        PetDataInfo info;
        info.SetGrowthRate();
        for (float r : {info.fStrGrowthRate, info.fDexGrowthRate, info.fIntGrowthRate}) {
            ASSERT_GE(r, 0.5f);
            ASSERT_LE(r, 1.0f);
            low += r < 0.6f;   // only the first band reaches below 0.6
            top += r > 0.9f;   // only the last band reaches above 0.9
            gap += r > 0.75f && r < 0.8f;
        }
        // Rolling fills the three separate rates and leaves the stored total at zero.
        EXPECT_EQ(info.fTotalGrowthRate, 0.0f);
    }
    // With 60000 rolls, about 10000 should fall below 0.6 (a share of 0.1667) and about 300 above
    // 0.9. The tolerances leave room for chance.
    const double rolls = 3.0 * n;
    // First band: 25% of rolls, two thirds of its span lies below 0.6.
    EXPECT_NEAR(low / rolls, 0.25 * (0.1 / 0.15), 0.01);
    EXPECT_NEAR(top / rolls, 0.005, 0.002);
    EXPECT_EQ(gap, 0);
}

TEST(PetDataInfo, GrowthGrades) {
    PetDataInfo info;
    info.fStrGrowthRate = 0.6f;
    info.fDexGrowthRate = 0.72f;
    info.fIntGrowthRate = 0.81f;
    // The stored total is still zero here, so the grade comes from the mean: (0.6 + 0.72 + 0.81) /
    // 3 = 0.71.
    EXPECT_EQ(info.GetPetRank(PetStatGrowthRate::Total), PetStatRank::BPlus);  // mean 0.71
    EXPECT_EQ(info.GetPetRank(PetStatGrowthRate::Str), PetStatRank::C);
    EXPECT_EQ(info.GetPetRank(PetStatGrowthRate::Dex), PetStatRank::BPlus);
    EXPECT_EQ(info.GetPetRank(PetStatGrowthRate::Int), PetStatRank::APlus);

    PetDataInfo unrolled;
    EXPECT_EQ(unrolled.GetPetRank(PetStatGrowthRate::Str), PetStatRank::E);
    EXPECT_EQ(unrolled.GetPetRank(PetStatGrowthRate::Total), PetStatRank::E);
    unrolled.fTotalGrowthRate = 0.9f;  // a zero rate falls back to the stored total
    EXPECT_EQ(unrolled.GetPetRank(PetStatGrowthRate::Int), PetStatRank::SS);
}

}  // namespace
