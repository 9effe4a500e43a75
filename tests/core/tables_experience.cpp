/*
 * Checks the experience curve twice: single values from NeedExp, then whole tables from Build,
 * whose last entry is NeedExp(count - 1), so Build(100) ends with the 6940 of j = 99.
 */
#include <gtest/gtest.h>

#include <utility>

#include "data/ExperienceTables.h"

TEST(ExperienceTables, CheckValues) {
    // Up to j = 8 each step adds 15 (10 + 8 * 15 = 130); j = 9 jumps by 60 and j = 18 by 110, so
    // both sides of each jump are listed.
    const std::pair<int, int> checks[] = {
        {0, 10},  {1, 25},   {2, 40},   {3, 55},   {4, 70},    {5, 85},    {6, 100},
        {7, 115}, {8, 130},  {9, 190},  {10, 210}, {17, 350},  {18, 460},  {99, 6940},
        {199, 24885},
    };
    for (auto [j, need] : checks) EXPECT_EQ(ExperienceTables::NeedExp(j), need) << "j = " << j;
}

TEST(ExperienceTables, PlayerAndPetTables) {
    const auto player = ExperienceTables::Build(100);
    const auto pet = ExperienceTables::Build(200);
    ASSERT_EQ(player.size(), 100u);
    ASSERT_EQ(pet.size(), 200u);
    EXPECT_EQ(player.front(), 10);
    EXPECT_EQ(player.back(), 6940);
    EXPECT_EQ(pet.back(), 24885);
    // Same rule for both; the account table is the first half of the pet table.
    for (size_t j = 0; j < player.size(); ++j) ASSERT_EQ(player[j], pet[j]) << j;
    for (size_t j = 1; j < pet.size(); ++j) ASSERT_GT(pet[j], pet[j - 1]) << j;

    EXPECT_TRUE(ExperienceTables::Build(0).empty());
    EXPECT_TRUE(ExperienceTables::Build(-5).empty());
}
