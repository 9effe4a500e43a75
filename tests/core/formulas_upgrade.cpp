/*
 * Checks the upgrade bonuses of the equipment slots and of the shield against tables of expected
 * values. CalculationForUpgradeValue is used in two forms: one slot with one level, and a list of
 * levels with a flag that asks for the level after each, whose result is indexed by slot. The
 * expected numbers fit a sum over steps 0 to level - 1, so level 10 adds steps 0 to 9. The tests
 * share constants and tables but no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "data/UpgradeFormulas.h"
#include "data/ItemEnums.h"

namespace {

// The formulas take the slot as a plain int, and the same values index the list results, so the
// enum is converted once here.
constexpr int kArmor = static_cast<int>(EquipType::Armor);
constexpr int kGlove = static_cast<int>(EquipType::Glove);
constexpr int kRing = static_cast<int>(EquipType::Ring);
constexpr int kHelmet = static_cast<int>(EquipType::Helmet);
constexpr int kShoes = static_cast<int>(EquipType::Shoes);
constexpr int kNecklace = static_cast<int>(EquipType::Necklace);

// The float bonuses are sums of single-precision steps; the balance sheet rounds them to one
// decimal, so allow a few units in the last place of values up to ~600.
constexpr float kTol = 1e-3f;

// Expected bonuses at one level. Slots come in pairs with equal bonuses, so one row serves all six
// slots.
struct SlotRow {
    int nLevel;
    float fAtk, fCri;          // Glove, Ring
    int nHp;                   // Armor, Helmet
    float fEnhance;
    int nMaxMeat;              // Shoes, Necklace
    float fMeatSpeed;
    int nStartMeat;            // every slot
};

// Attack fits steps of 1.0 + 0.1 * i: level 3 gives 1.0 + 1.1 + 1.2 = 3.3. HP fits 10 + i / 2 in
// whole numbers: 10 + 10 + 11 = 31. The meat maximum fits 1 + i / 10, so level 20 gives 10 * 1 +
// 10 * 2 = 30.
const SlotRow kSlotRows[] = {
    {1, 1.0f, 0.0f, 10, 0.0f, 1, 0.0f, 0},
    {3, 3.3f, 0.0f, 31, 0.0f, 3, 0.0f, 0},
    {6, 7.5f, 0.2f, 66, 0.5f, 6, 0.5f, 1},
    {10, 14.5f, 0.2f, 120, 0.5f, 10, 0.5f, 3},
    {20, 39.0f, 0.6f, 290, 1.5f, 30, 1.5f, 6},
    {100, 595.0f, 3.8f, 3450, 9.5f, 550, 9.5f, 33},
};

TEST(UpgradeFormulas, SlotBonusesMatchTheBalanceSheet) {
    for (const SlotRow& r : kSlotRows) {
        // The checks below run for many rows, so a failure needs the level to tell which row it
        // came from.
        SCOPED_TRACE("level " + std::to_string(r.nLevel));
        for (int slot : {kGlove, kRing}) {
            auto e = UpgradeFormulas::CalculationForUpgradeValue(slot, r.nLevel);
            EXPECT_NEAR(e.fAddedAtk, r.fAtk, kTol);
            EXPECT_NEAR(e.fAddedCriPer, r.fCri, kTol);
            EXPECT_EQ(e.nAddedHp, 0);
            EXPECT_EQ(e.nAddedMaximumMeatAmount, 0);
            EXPECT_FLOAT_EQ(e.fAddedEnhanceDamagePer, 0.0f);
            EXPECT_FLOAT_EQ(e.fAddedMeatCreateSpeed, 0.0f);
            // Start meat grows by one at each step divisible by 3, from step 3 on: level 10
            // reaches steps 3, 6 and 9, hence 3.
            EXPECT_EQ(e.nStartMeatAmount, r.nStartMeat);
        }
        for (int slot : {kArmor, kHelmet}) {
            auto e = UpgradeFormulas::CalculationForUpgradeValue(slot, r.nLevel);
            EXPECT_EQ(e.nAddedHp, r.nHp);
            // This bonus adds 0.5 at each step divisible by 5, from step 5 on: level 20 reaches 5,
            // 10 and 15, hence 1.5.
            EXPECT_NEAR(e.fAddedEnhanceDamagePer, r.fEnhance, kTol);
            EXPECT_FLOAT_EQ(e.fAddedAtk, 0.0f);
            EXPECT_FLOAT_EQ(e.fAddedCriPer, 0.0f);
            EXPECT_EQ(e.nStartMeatAmount, r.nStartMeat);
        }
        for (int slot : {kShoes, kNecklace}) {
            auto e = UpgradeFormulas::CalculationForUpgradeValue(slot, r.nLevel);
            EXPECT_EQ(e.nAddedMaximumMeatAmount, r.nMaxMeat);
            EXPECT_NEAR(e.fAddedMeatCreateSpeed, r.fMeatSpeed, kTol);
            EXPECT_EQ(e.nAddedHp, 0);
            EXPECT_EQ(e.nStartMeatAmount, r.nStartMeat);
        }
    }
}

TEST(UpgradeFormulas, FirstLevelsStepByStep) {
    // Armor HP 10, 20, 31, 54, 66, 120 at levels 1, 2, 3, 5, 6, 10; Glove attack at 1, 2, 5, 6, 10.
    const std::array<std::pair<int, int>, 6> armor = {{{1, 10}, {2, 20}, {3, 31}, {5, 54}, {6, 66}, {10, 120}}};
    for (auto [level, hp] : armor) EXPECT_EQ(UpgradeFormulas::CalculationForUpgradeValue(kArmor, level).nAddedHp, hp);
    const std::array<std::pair<int, float>, 5> glove = {{{1, 1.0f}, {2, 2.1f}, {5, 6.0f}, {6, 7.5f}, {10, 14.5f}}};
    for (auto [level, atk] : glove)
        EXPECT_NEAR(UpgradeFormulas::CalculationForUpgradeValue(kGlove, level).fAddedAtk, atk, kTol) << level;

    // The periodic bonuses skip step 0 although 0 is a multiple of 3 and 5.
    auto level5 = UpgradeFormulas::CalculationForUpgradeValue(kGlove, 5);
    // Level 5 ends with step 4, so the first critical bonus waits for level 6, while step 3 has
    // already given one start meat.
    EXPECT_FLOAT_EQ(level5.fAddedCriPer, 0.0f);
    EXPECT_EQ(level5.nStartMeatAmount, 1);
    EXPECT_EQ(UpgradeFormulas::CalculationForUpgradeValue(kArmor, 3).nStartMeatAmount, 0);
    // Step 3 is first included at level 4 and step 6 at level 7, one level later than the multiple
    // itself.
    EXPECT_EQ(UpgradeFormulas::CalculationForUpgradeValue(kArmor, 4).nStartMeatAmount, 1);
    EXPECT_EQ(UpgradeFormulas::CalculationForUpgradeValue(kArmor, 7).nStartMeatAmount, 2);
    EXPECT_NEAR(UpgradeFormulas::CalculationForUpgradeValue(kArmor, 11).fAddedEnhanceDamagePer, 1.0f, kTol);

    auto necklace = UpgradeFormulas::CalculationForUpgradeValue(kNecklace, 11);
    // Step 10 is the first to add 2 instead of 1: ten steps of 1, then 2, make 12.
    EXPECT_EQ(necklace.nAddedMaximumMeatAmount, 12);
    EXPECT_NEAR(necklace.fAddedMeatCreateSpeed, 1.0f, kTol);
}

TEST(UpgradeFormulas, LevelZeroAndNegativeGiveNothing) {
    for (int slot = 0; slot < UpgradeFormulas::kSlotCount; ++slot) {
        // A negative level must behave like an empty sum, not subtract bonuses.
        for (int level : {0, -3}) {
            auto e = UpgradeFormulas::CalculationForUpgradeValue(slot, level);
            EXPECT_FLOAT_EQ(e.fAddedAtk + e.fAddedCriPer + e.fAddedEnhanceDamagePer + e.fAddedMeatCreateSpeed, 0.0f);
            EXPECT_EQ(e.nAddedHp + e.nAddedMaximumMeatAmount + e.nStartMeatAmount, 0);
        }
    }
}

TEST(UpgradeFormulas, AllSlotsFromTheHeroLevels) {
    // The position in the list is the slot's enum value. The levels all differ, so a result stored
    // under the wrong slot shows up as a wrong number.
    const std::array<int, 6> levels = {10, 0, 6, 20, 1, 100};  // Armor .. Necklace

    auto now = UpgradeFormulas::CalculationForUpgradeValue(levels, false);
    EXPECT_EQ(now[kArmor].nAddedHp, 120);
    EXPECT_FLOAT_EQ(now[kGlove].fAddedAtk, 0.0f);
    EXPECT_NEAR(now[kRing].fAddedAtk, 7.5f, kTol);
    EXPECT_EQ(now[kHelmet].nAddedHp, 290);
    EXPECT_EQ(now[kShoes].nAddedMaximumMeatAmount, 1);
    EXPECT_EQ(now[kNecklace].nAddedMaximumMeatAmount, 550);

    // The next level of every slot, as the upgrade screen shows beside the current one.
    auto next = UpgradeFormulas::CalculationForUpgradeValue(levels, true);
    // With the flag set, level 10 must give exactly what the single-slot form gives for level 11.
    EXPECT_EQ(next[kArmor].nAddedHp, UpgradeFormulas::CalculationForUpgradeValue(kArmor, 11).nAddedHp);
    EXPECT_NEAR(next[kGlove].fAddedAtk, 1.0f, kTol);  // level 0 -> level 1
    EXPECT_EQ(next[kShoes].nAddedMaximumMeatAmount, 2);
    EXPECT_EQ(next[kNecklace].nStartMeatAmount, UpgradeFormulas::CalculationForUpgradeValue(kNecklace, 101).nStartMeatAmount);

    // A record saved with fewer slots: the missing ones count as level 0.
    const std::vector<int> shortRecord = {3, 3};
    auto partial = UpgradeFormulas::CalculationForUpgradeValue(shortRecord, false);
    EXPECT_EQ(partial[kArmor].nAddedHp, 31);
    EXPECT_NEAR(partial[kGlove].fAddedAtk, 3.3f, kTol);
    // The result can be indexed for slots beyond the end of the two-entry list, and they hold zero
    // bonuses.
    EXPECT_EQ(partial[kHelmet].nAddedHp, 0);
    EXPECT_EQ(partial[kNecklace].nAddedMaximumMeatAmount, 0);
}

TEST(UpgradeFormulas, VeryHighSlotLevelSaturatesInsteadOfWrapping) {
    // Slot levels have no cap; past ~92,000 the HP sum leaves the int range.
    auto e = UpgradeFormulas::CalculationForUpgradeValue(kArmor, 100000);
    // The full sum would be 10 * 100000 + 50000 * 49999 = 2,500,950,000, above the int limit of
    // 2,147,483,647.
    EXPECT_EQ(e.nAddedHp, INT_MAX);
    EXPECT_GT(e.nStartMeatAmount, 0);
}

struct ShieldRow {
    int nLevel;
    int nHp;
    float fDef;
    float fReflex;
};

TEST(UpgradeFormulas, ShieldBonusesMatchTheBalanceSheet) {
    // HP fits steps of 50 + 5 * i: level 3 gives 50 + 55 + 60 = 165. Defence is 0.5 a level.
    // Reflex adds 1.5 at each step divisible by 3 from step 3 on, so level 105 reaches 34 of them,
    // hence 51.
    const ShieldRow rows[] = {
        {0, 0, 0.0f, 0.0f},        {1, 50, 0.5f, 0.0f},      {3, 165, 1.5f, 0.0f},
        {4, 230, 2.0f, 1.5f},      {6, 375, 3.0f, 1.5f},     {10, 725, 5.0f, 4.5f},
        {20, 1950, 10.0f, 9.0f},   {100, 29750, 50.0f, 49.5f}, {105, 32550, 52.5f, 51.0f},
    };
    for (const ShieldRow& r : rows) {
        auto e = UpgradeFormulas::CalculationForShieldUpgradeValue(r.nLevel);
        EXPECT_EQ(e.nAddedHp, r.nHp) << r.nLevel;
        // Sums of 0.5 and 1.5 are exact in binary at this size, so the tight comparison works
        // without kTol.
        EXPECT_FLOAT_EQ(e.fDef, r.fDef) << r.nLevel;
        EXPECT_FLOAT_EQ(e.fReflexDamage, r.fReflex) << r.nLevel;
    }
}

}  // namespace
