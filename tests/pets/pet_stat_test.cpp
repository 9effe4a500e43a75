/*
 * Pins the pet stat rules with worked numbers: database rows, recomputation by level, growth rate,
 * awakening and runes, letter grades, and lastly the sound lookups. The usual path takes a stored
 * row, makes a shallow copy, builds growth data and calls SetPetStat, then reads the copy's
 * fields. Copies still point at the rows' skill records, so a recomputation in one test also
 * changes a record that later tests can reach.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"
#include "data/PetGrowthRank.h"
#include "data/PetStat.h"

namespace {

// Returns the database's own row, so a test that changes numbers takes a ShallowCopy first.
const PetStat& Row(PetType t) {
    const PetStat* row = PetDatabase::Get().GetPetInfo(t);
    EXPECT_NE(row, nullptr);
    return *row;
}

// Gives all three stats the same rate, so the total growth rate, their mean, equals it too. Tests
// that need runes fill nRuneId afterwards.
PetDataInfo Record(int level, float rate, int awake) {
    PetDataInfo info;
    info.bIsOpenPet = true;
    info.nLevel = level;
    info.fStrGrowthRate = info.fDexGrowthRate = info.fIntGrowthRate = rate;
    info.nAwakeCount = awake;
    return info;
}

TEST(PetStatRow, PinkPigRowHoldsDoubledStatsAndCost) {
    const PetStat& pig = Row(PetType::PinkPig);
    EXPECT_EQ(pig.fStr, 4.0f);
    EXPECT_EQ(pig.fDex, 4.0f);
    EXPECT_EQ(pig.fInt, 2.0f);
    EXPECT_EQ(pig.fRange, 0.8f);
    EXPECT_EQ(pig.nCurHp, 10);
    EXPECT_EQ(pig.nSummonCost, 11);
    EXPECT_EQ(pig.fSummonCooldown, 5.0f);
    EXPECT_EQ(pig.strPetName, "PinkPig");
    EXPECT_EQ(pig.strPetNameKr, "분홍 돼지");
    ASSERT_TRUE(pig.spritePet && pig.spriteLibraryData && pig.spritePetProperty && pig.spritePetCombatType);
    EXPECT_EQ(pig.spritePet->path, "PetIcon/PinkPig");
    EXPECT_EQ(pig.spriteLibraryData->path, "PetSpriteAsset/PinkPig");
    EXPECT_EQ(pig.spritePetProperty->path, "Property/Land");
    EXPECT_EQ(pig.spritePetCombatType->path, "ItemIcon/Deffence");
    EXPECT_EQ(pig.ePetRank, PetStatRank::SSPlus);
    EXPECT_EQ(pig.petSkillData->eSkillType, SkillType::DashSand);
    EXPECT_EQ(pig.petPassiveSkillData->eSkillType, PassiveSkillType::None);
}

TEST(PetStatRow, BossRowTakesBossNamesAndTheCostOfItsNumber) {
    const PetStat& troll = PetDatabase::Get().petBossMonsterList[0];
    EXPECT_EQ(troll.strPetName, "BlackTroll");
    EXPECT_EQ(troll.strPetNameKr, "블랙 트롤");
    ASSERT_TRUE(troll.spriteLibraryData);
    EXPECT_EQ(troll.spriteLibraryData->path, "PetSpriteAsset/BlackTroll");
    EXPECT_EQ(troll.nSummonCost, 17);
    EXPECT_EQ(troll.fSummonCooldown, 10.0f);
}

// The locale is process-wide, so it is saved and put back. A failed EXPECT does not end the test,
// so the restoring line is still reached.
TEST(PetStatRow, DisplayNameFollowsTheLocale) {
    auto& table = engine::LocaleTable::Instance();
    const engine::Locale before = table.GetLocale();
    table.SetLocale(engine::Locale::Korean);
    EXPECT_EQ(Row(PetType::BlackCat).DisplayName(), "네로");
    table.SetLocale(engine::Locale::English);
    EXPECT_EQ(Row(PetType::BlackCat).DisplayName(), table.Get("네로", engine::Locale::English));
    // If the table gave the key back for want of an English text, the check above would still
    // match; this one would not.
    EXPECT_NE(Row(PetType::BlackCat).DisplayName(), "네로");
    table.SetLocale(before);
}

TEST(PetStatRow, CopyOwnsItsNumbersButSharesSkills) {
    const PetStat& row = Row(PetType::RedFrog);
    PetStat copy = row.ShallowCopy();
    copy.nCurHp = 1;
    EXPECT_EQ(row.nCurHp, 15);
    EXPECT_EQ(copy.petSkillData, row.petSkillData);
    EXPECT_EQ(copy.petPassiveSkillData, row.petPassiveSkillData);
}

TEST(PetStatRow, SummonCostIsSetNeverAccumulated) {
    // The mushrooms' costs were chosen among the Rare rows' (14 to 24 meat, 6 to 12 s); they stay
    // put however often the stats are recomputed.
    PetStat mushroom = Row(PetType::BrownMushroom).ShallowCopy();
    EXPECT_EQ(mushroom.nSummonCost, 17);
    EXPECT_EQ(mushroom.fSummonCooldown, 7.0f);
    // If each call added the cost, five calls on top of the row's 17 would leave 102.
    for (int i = 0; i < 5; ++i) mushroom.SetPetStat(Record(3, 0.6f, 0));
    EXPECT_EQ(mushroom.nSummonCost, 17);
    EXPECT_EQ(mushroom.fSummonCooldown, 7.0f);

    PetStat purple(PetType::PurpleMushroom, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Unique, 1, 4,
                   20, 1, 2, 2, 2, false, false, false, false);
    purple.SetPetCost();
    purple.SetPetCost();
    EXPECT_EQ(purple.nSummonCost, 24);
    EXPECT_EQ(purple.fSummonCooldown, 10.0f);

    // Every species has a positive cost and cool-down: the summon buttons rely on it.
    for (int t = 0; t < kPetTypeCount; ++t) {
        auto c = PetStat::GetSummonCost(static_cast<PetType>(t));
        EXPECT_GT(c.nCost, 0) << t;
        EXPECT_GT(c.fCooldown, 0.0f) << t;
    }
}

class PetStatFormulas : public ::testing::Test {
protected:
    // PinkPig, level 10, all rates 0.6, one awakening.
    PetStat pig = Row(PetType::PinkPig).ShallowCopy();
    PetDataInfo info = Record(10, 0.6f, 1);
};

// fStr is 4 from the row, 9 * 0.6 * 3 = 16.2 for the nine levels above the first, and 3 for the
// awakening: 23.2. fInt starts at 2 and grows half as fast: 2 + 8.1 + 3 = 13.1. fAtk is 2 + 23.2 *
// 0.5 + 23.2 * 0.15 = 17.08, from the base attack, fStr and fDex.
TEST_F(PetStatFormulas, WorkedPinkPigWithoutRunes) {
    pig.SetPetStat(info);
    EXPECT_EQ(pig.fAwakeStr, 3.0f);
    EXPECT_FLOAT_EQ(pig.fStr, 23.2f);
    EXPECT_FLOAT_EQ(pig.fDex, 23.2f);
    EXPECT_FLOAT_EQ(pig.fInt, 13.1f);
    EXPECT_FLOAT_EQ(pig.fAtk, 17.08f);
    EXPECT_FLOAT_EQ(pig.fDef, 2.3418f);
    EXPECT_EQ(pig.nHp, 126);
    EXPECT_FLOAT_EQ(pig.fAtkSpd, 0.812f);
    EXPECT_FLOAT_EQ(pig.fMoveSpd, 0.674f);
    EXPECT_FLOAT_EQ(pig.fCriPer, 1.003f);
    EXPECT_FLOAT_EQ(pig.fAddSkillDamage, 0.262f);
    EXPECT_EQ(pig.fIgnoreDef, 0.0f);
    EXPECT_FLOAT_EQ(pig.fTotalGrowthRate, 0.6f);
    EXPECT_EQ(pig.GetPetRank(PetStatGrowthRate::Total), PetStatRank::C);
    EXPECT_EQ(pig.ePetRank, PetStatRank::C);
    EXPECT_EQ(pig.nLevel, 10);
    EXPECT_EQ(pig.nAwakeCount, 1);
}

// The empty slot (0) between the two runes is skipped. fStr becomes 23.2 * 1.1 = 25.52, while nHp
// gains just the flat 20 and does not follow the raised fStr.
TEST_F(PetStatFormulas, WorkedPinkPigWithRunes) {
    info.nRuneId = {50000, 0, 10017, 0, 0, 0};  // Epic StrPer (+10%), Normal HP (+20)
    pig.SetPetStat(info);
    EXPECT_FLOAT_EQ(pig.fStr, 25.52f);
    EXPECT_EQ(pig.nHp, 146);
    // Attack uses fStr from before the runes, but the skill damage below uses the one after: 17.08
    // + 0.25 * 23.2 + 0.1 * 25.52 = 25.432.
    EXPECT_FLOAT_EQ(pig.fAtk, 17.08f);  // runes do not flow into attack
    // The shared skill record was recomputed from the rune-boosted stats (DashSand).
    EXPECT_FLOAT_EQ(pig.petSkillData->fSkillDamage, pig.fAtk + 0.25f * pig.fDex + 0.1f * pig.fStr);
}

// The order shows in the result: 23.2 * 1.1 + 4 = 29.52, whereas adding first would give 27.2 *
// 1.1 = 29.92.
TEST_F(PetStatFormulas, AllStatRuneAddsAfterPercentages) {
    info.nRuneId = {50000, 10014, 0, 0, 0, 0};  // Epic StrPer 10, Normal AllStat 4
    pig.SetPetStat(info);
    const float strNoRune = 23.2f, dexNoRune = 23.2f, intNoRune = 13.1f;
    EXPECT_FLOAT_EQ(pig.fStr, strNoRune * 1.1f + 4.0f);
    EXPECT_FLOAT_EQ(pig.fDex, dexNoRune + 4.0f);
    EXPECT_FLOAT_EQ(pig.fInt, intNoRune + 4.0f);
}

// The cap on fMoveSpd is applied before the runes are added, so it ends at 12.674 instead of 2.0.
TEST_F(PetStatFormulas, FlatRuneKindsAddWithoutClamps) {
    // Legend CriPer 6, Legend AtkSpd 12, Legend MoveSpd 12, Legend SkillDmg 8, Legend DefIgnore 12, Epic Def 5
    info.nRuneId = {40006, 40007, 40008, 40009, 40010, 50016};
    pig.SetPetStat(info);
    EXPECT_FLOAT_EQ(pig.fCriPer, 1.003f + 6.0f);
    EXPECT_FLOAT_EQ(pig.fAtkSpd, 0.812f + 12.0f);
    EXPECT_FLOAT_EQ(pig.fMoveSpd, 0.674f + 12.0f);  // above the 2.0 cap of the base formula
    EXPECT_FLOAT_EQ(pig.fAddSkillDamage, 0.262f + 8.0f);
    EXPECT_FLOAT_EQ(pig.fIgnoreDef, 12.0f);
    EXPECT_FLOAT_EQ(pig.fDef, 2.3418f + 5.0f);
}

// Holds because each call starts again from the database row; starting from the pet's current
// fields would raise fStr by another 10%.
TEST_F(PetStatFormulas, RecomputingGivesTheSameValues) {
    info.nRuneId = {50000, 10017, 0, 0, 0, 0};
    pig.SetPetStat(info);
    const PetStat first = pig.ShallowCopy();
    pig.SetPetStat(info);
    EXPECT_EQ(pig.fStr, first.fStr);
    EXPECT_EQ(pig.fAtk, first.fAtk);
    EXPECT_EQ(pig.nHp, first.nHp);
    EXPECT_EQ(pig.nSummonCost, first.nSummonCost);
}

// Growth counts levels above the first, so at level 1 the rate of 0.9 is multiplied by 0 and has
// no effect.
TEST_F(PetStatFormulas, LevelOneWithoutAwakeningIsTheRow) {
    const PetStat& row = Row(PetType::PinkPig);
    pig.SetPetStat(Record(1, 0.9f, 0));
    EXPECT_EQ(pig.fStr, row.fStr);
    EXPECT_EQ(pig.fDex, row.fDex);
    EXPECT_EQ(pig.fInt, row.fInt);
}

// At level 1 the gain of 350 comes from the ten awakenings alone. The uncapped fMoveSpd values in
// these tests fit 0.5 + 0.0075 * fDex (23.2 gives 0.674, 2 gives 0.515), a line that reaches the
// cap of 2.0 at an fDex of 200.
TEST(PetStatFormulasCases, AwakeningAttackerAndMoveSpeedBounds) {
    PetStat unicorn = Row(PetType::Unicorn).ShallowCopy();
    unicorn.SetPetStat(Record(1, 0.5f, 10));
    EXPECT_EQ(unicorn.fAwakeStr, 350.0f);
    EXPECT_EQ(unicorn.fStr, 8.0f + 350.0f);
    EXPECT_EQ(unicorn.fMoveSpd, 2.0f);  // capped
    // Attacker bonus: attack x 1.2.
    const float atk = 10.0f + unicorn.fStr * 0.5f + unicorn.fDex * 0.15f;
    EXPECT_FLOAT_EQ(unicorn.fAtk, atk * 1.2f);

    // Zero growth rates: no level growth at all.
    PetStat frog = Row(PetType::GreenFrog).ShallowCopy();
    frog.SetPetStat(Record(50, 0.0f, 0));
    EXPECT_EQ(frog.fDex, 2.0f);
    EXPECT_FLOAT_EQ(frog.fMoveSpd, 0.515f);
    EXPECT_EQ(frog.GetPetRank(PetStatGrowthRate::Total), PetStatRank::E);
}

// SetPetStat starts from the species' row; when there is none, it logs and leaves nLevel and fStr
// as they were. The 8 is the constructor's doubling of the 4 passed in.
TEST(PetStatFormulasCases, SpeciesWithoutRowIsLeftAlone) {
    PetStat witch(PetType::Witch, PetCombatType::Attacker, PropertyType::Water, PetRating::Epic, 1, 10, 50, 1, 4, 4,
                  4, false, false, false, false);
    engine::LogCapture log;
    witch.SetPetStat(Record(20, 0.8f, 3));
    EXPECT_EQ(witch.nLevel, 1);
    EXPECT_EQ(witch.fStr, 8.0f);
    EXPECT_TRUE(log.Contains("SetPetStat"));
}

// Lower bounds are inclusive: 0.7 is already BPlus, the next smaller float still B. Values above
// 1.0 grade as E, just like those below 0.5.
TEST(PetStatRank, GradeBoundaries) {
    struct Case {
        float v;
        PetStatRank grade;
    };
    const Case cases[] = {
        {0.4999f, PetStatRank::E},   {0.5f, PetStatRank::E},       {0.525f, PetStatRank::EPlus},
        {0.55f, PetStatRank::D},     {0.575f, PetStatRank::DPlus}, {0.6f, PetStatRank::C},
        {0.625f, PetStatRank::CPlus}, {0.65f, PetStatRank::B},     {0.7f, PetStatRank::BPlus},
        {0.75f, PetStatRank::A},     {0.8f, PetStatRank::APlus},   {0.85f, PetStatRank::S},
        {0.875f, PetStatRank::SPlus}, {0.9f, PetStatRank::SS},     {0.95f, PetStatRank::SSPlus},
        {1.0f, PetStatRank::SSPlus}, {1.01f, PetStatRank::E},      {0.0f, PetStatRank::E},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeGrowthRate(c.v), c.grade) << c.v;
        // Just below each lower bound above 0.5 is the grade one step worse.
        if (c.v > 0.5f && c.v < 1.0f) {
            // The enum runs from best to worst, so one grade worse is one number higher, as from S
            // to APlus just below 0.85. The bounds 0.5 and 1.0 are left out because the grade does
            // not change there.
            const float below = std::nextafter(c.v, 0.0f);
            EXPECT_EQ(static_cast<int>(GradeGrowthRate(below)), static_cast<int>(c.grade) + 1) << c.v;
        }
    }
    // The mean of three 0.7 rates is exactly 0.7 in single precision.
    PetStat pig = Row(PetType::PinkPig).ShallowCopy();
    pig.SetPetStat(Record(2, 0.7f, 0));
    EXPECT_EQ(pig.GetPetRank(PetStatGrowthRate::Total), PetStatRank::BPlus);
}

// GetPetRank treats a rate of 0 as unset and grades the total instead, here 0.8 for Str. It also
// writes the grade to ePetRank, so asking about one stat changes the pet's stored rank.
TEST(PetStatRank, ZeroRateFallsBackToTotalAndIsStored) {
    PetStat pig = Row(PetType::PinkPig).ShallowCopy();
    pig.fStrGrowthRate = 0.0f;
    pig.fTotalGrowthRate = 0.8f;
    EXPECT_EQ(pig.GetPetRank(PetStatGrowthRate::Str), PetStatRank::APlus);
    EXPECT_EQ(pig.ePetRank, PetStatRank::APlus);
    pig.fDexGrowthRate = 0.96f;
    EXPECT_EQ(pig.GetPetRank(PetStatGrowthRate::Dex), PetStatRank::SSPlus);
}

// Level growth alone gives 4 + 16.2 = 20.2, without the 3 an awakening adds in the worked case.
// fAtk goes back to the row's 2, with no share of fStr or fDex.
TEST(PetStatRank, SetStatNormalUsesLevelAndGrowthOnly) {
    PetStat pig = Row(PetType::PinkPig).ShallowCopy();
    pig.nLevel = 10;
    pig.fStrGrowthRate = 0.6f;
    pig.fDexGrowthRate = 0.0f;  // takes the total
    pig.fIntGrowthRate = 0.6f;
    pig.fTotalGrowthRate = 0.6f;
    pig.fAtk = 99.0f;
    pig.SetStatNormal();
    EXPECT_FLOAT_EQ(pig.fStr, 20.2f);
    EXPECT_FLOAT_EQ(pig.fDex, 20.2f);
    EXPECT_FLOAT_EQ(pig.fInt, 10.1f);
    EXPECT_EQ(pig.fAtk, 2.0f);
    EXPECT_EQ(pig.ePetRank, PetStatRank::C);
}

}  // namespace

#include "pets/PetSounds.h"

namespace {

// Species may share a sound, as NineTail does with the wolf. A skill without a sound gives an
// empty result. The casts pin positions in PetSfx, so an entry inserted ahead of them fails here.
TEST(PetSounds, SpeciesAndSkillSounds) {
    EXPECT_EQ(GetHitSfx(PetType::Witch), PetSfx::Monster_Hit);
    EXPECT_EQ(static_cast<int>(PetSfx::Monster_Hit), 39);
    EXPECT_EQ(GetHitSfx(PetType::BlueCrab), PetSfx::Crab_Hit);
    EXPECT_EQ(GetAttackSfx(PetType::NineTail), PetSfx::Wolf_Atk);
    EXPECT_EQ(GetDeadSfx(PetType::PinkPig), PetSfx::Pig_Dead);
    EXPECT_EQ(GetDeadSfx(PetType::RoyalManticora), PetSfx::Manticora_Dead);
    EXPECT_EQ(GetAttackSfx(PetType::BrownSpirit), PetSfx::Sprit_Atk);
    EXPECT_EQ(static_cast<int>(PetSfx::Sprit_Atk), 64);

    EXPECT_FALSE(GetSkillSfx(SkillType::Tornado));
    EXPECT_FALSE(GetSkillSfx(SkillType::HolyLight));
    EXPECT_FALSE(GetSkillSfx(SkillType::None));
    EXPECT_EQ(GetSkillSfx(SkillType::Whip), PetSfx::SwordSwing);
    EXPECT_EQ(GetSkillSfx(SkillType::Sunrise), PetSfx::Heal);
    EXPECT_EQ(GetSkillSfx(SkillType::DarkWisp), PetSfx::Wisp);
    EXPECT_EQ(static_cast<int>(PetSfx::Heal), 113);
    EXPECT_EQ(GetSkillSfx(SkillType::RockBlast), PetSfx::RockBlast);
    EXPECT_EQ(static_cast<int>(PetSfx::RockBlast), 122);
    int silent = 0;
    // The bound is inclusive, so the value kSkillTypeCount is asked too; each empty result adds 1.
    for (int k = 0; k <= kSkillTypeCount; ++k) silent += !GetSkillSfx(static_cast<SkillType>(k));
    EXPECT_EQ(silent, 10);
}

}  // namespace
