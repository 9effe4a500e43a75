/*
 * Pins the upgrade price arithmetic to literal tables, calling the pricing functions directly with
 * no scene or back end. The tables build on one another: single-level prices come first, then sums
 * over consecutive levels, then the plan that spreads two balances over six slots. A changed price
 * therefore shows up in all three tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/UpgradePrices.h"

namespace {

using upgradeprices::Cost;

TEST(UpgradePrices, SingleLevelsCostTheWorkedPrices) {
    struct Row {
        int level;
        // Gold first, then stones, for raising a slot or shield that stands at this level.
        Cost equip, shield;
    };
    const Row rows[] = {
        {0, {100, 1}, {100, 2}},   {1, {104, 4}, {450, 10}},      {2, {112, 7}, {1150, 18}},
        {5, {160, 16}, {5350, 42}}, {10, {320, 31}, {19350, 82}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(upgradeprices::EquipLevel(r.level), r.equip);
        EXPECT_EQ(upgradeprices::ShieldLevel(r.level), r.shield);
    }
    // Leaves out the flat 100 gold in EquipLevel: level 5 costs 160, which is 100 + 2 * 5 * 6.
    EXPECT_EQ(upgradeprices::GetNeedGold(0), 0);
    EXPECT_EQ(upgradeprices::GetNeedGoldShield(0), 0);
    // No upper limit for slots: a level far beyond any balance still has a price, not an overflow.
    EXPECT_EQ(upgradeprices::GetNeedGold(100000), 2LL * 100000 * 100001);
}

TEST(UpgradePrices, SeveralLevelsAddTheSinglePrices) {
    struct Row {
        const char* name;
        bool shield;
        int level, count;
        Cost total;
    };
    // Five from 0 pays the prices at levels 0 to 4: 100 + 104 + 112 + 124 + 140 = 580 gold.
    const Row rows[] = {
        {"equipment 5 from 0", false, 0, 5, {580, 35}},   {"equipment 10 from 0", false, 0, 10, {1660, 145}},
        {"equipment 5 from 5", false, 5, 5, {1080, 110}}, {"shield 5 from 0", true, 0, 5, {7500, 90}},
        {"shield 5 from 1", true, 1, 5, {12750, 130}},    {"shield 10 from 0", true, 0, 10, {58750, 380}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.shield ? upgradeprices::ShieldLevels(r.level, r.count) : upgradeprices::EquipLevels(r.level, r.count),
                  r.total);
    }
}

TEST(UpgradePrices, AllSlotsRaisesTheLowestSlotFirstWhileBothBalancesLast) {
    struct Row {
        const char* name;
        std::vector<int> from;
        long long gold, stones;
        std::vector<int> to;
        Cost spent;
        // Slot index of each single raise, in sequence; ties go to the lower index.
        std::vector<int> order;
    };
    // In the uneven start, slots 1, 3 and 5 reach 1 for 300 gold, slots 1, 2, 3 and 5 reach 2 for
    // 416, and slots 0 and 1 reach 3 for 224. The 60 gold left cannot pay the next 112.
    const Row rows[] = {
        {"one level each", {0, 0, 0, 0, 0, 0}, 600, 10, {1, 1, 1, 1, 1, 1}, {600, 6}, {0, 1, 2, 3, 4, 5}},
        {"stones end it", {0, 0, 0, 0, 0, 0}, 10000, 10, {2, 1, 1, 1, 1, 1}, {704, 10}, {0, 1, 2, 3, 4, 5, 0}},
        {"not even one", {0, 0, 0, 0, 0, 0}, 99, 100, {0, 0, 0, 0, 0, 0}, {0, 0}, {}},
        {"uneven start", {2, 0, 1, 0, 3, 0}, 1000, 100, {3, 3, 2, 2, 3, 2}, {940, 33}, {1, 3, 5, 1, 2, 3, 5, 0, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const upgradeprices::AllSlotsPlan plan = upgradeprices::PlanAllSlots(r.from, r.gold, r.stones);
        EXPECT_EQ(plan.nLevels, r.to);
        EXPECT_EQ(plan.total, r.spent);
        EXPECT_EQ(plan.order, r.order);
    }
}

}  // namespace
