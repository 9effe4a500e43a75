/*
 * Checks the player skill table: the starting rows, the damage at each level, the option levels,
 * the milestone texts and the random offer of skills. The rows belong to one shared
 * PlayerSkillDatabase, so the tests change only copies made with ShallowCopy and then call
 * SetSkillData on them. Such a copy shares its option levels with its source until SetSkillData
 * gives it new ones, and several checks rest on that. The locale and the random generator are
 * shared as well: the locale test puts the old locale back, and the random tests set a fixed seed
 * first.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "data/PlayerSkillData.h"
#include "data/PlayerSkillDatabase.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"

namespace {

// The copy has to come before SetSkillData, which would otherwise change the level and damage of
// the table's own row for every later test.
PlayerSkillData SkillAt(PlayerSkillType type, int level) {
    PlayerSkillData copy = PlayerSkillDatabase::Get().GetSkillData(type)->ShallowCopy();
    copy.SetSkillData(level);
    return copy;
}

TEST(PlayerSkillTable, TenRowsInTypeOrderAtLevelOne) {
    const auto& db = PlayerSkillDatabase::Get();
    EXPECT_EQ(PlayerSkillDatabase::instance, &db);
    ASSERT_EQ(db.listPlayerSkill.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const PlayerSkillData* row = db.GetSkillData(i);
        ASSERT_NE(row, nullptr);
        // The lookup returns the address of the row inside the list and not of a copy, so all
        // callers see the same record.
        EXPECT_EQ(row, &db.listPlayerSkill[static_cast<size_t>(i)]);
        EXPECT_EQ(static_cast<int>(row->ePlayerSkillType), i);
        EXPECT_EQ(row->nSkillLevel, 1);
        EXPECT_FLOAT_EQ(row->fCurSkillCoolDown, 0.0f);
        EXPECT_FALSE(row->bIsBoom);
        EXPECT_FALSE(row->bIsMagneticField);
        // The current level is 1 plus the sum of the option levels, so a row without upgrades
        // gives 1 and not 0.
        EXPECT_EQ(row->GetSkillCurLevel(), 1);
    }
    // An index past either end and the Count value give null, so a caller has to check before
    // using the result.
    EXPECT_EQ(db.GetSkillData(10), nullptr);
    EXPECT_EQ(db.GetSkillData(-1), nullptr);
    EXPECT_EQ(db.GetSkillData(PlayerSkillType::Count), nullptr);
}

// The expected values of one skill type. fBase is the part of the damage that differs by type at
// level 1, and caps holds the highest level of each option, so its length is also the number of
// options.
struct TypeRow {
    PlayerSkillType eType;
    float fBase;
    float fRange;
    int nThrough;
    float fCoolDown;
    float fSpeed;
    PropertyType eProperty;
    std::vector<int> caps;
};

TEST(PlayerSkillTable, PerTypeValues) {
    // The first row reads: Arrow, base 8, range 15, through count 1, cooldown 2, speed 13, no
    // property, and four options that stop at 20, 5, 6 and 2.
    const TypeRow rows[] = {
        {PlayerSkillType::Arrow, 8, 15, 1, 2, 13, PropertyType::None, {20, 5, 6, 2}},
        {PlayerSkillType::Bullet, 10, 16, 1, 4, 15, PropertyType::Fire, {20, 5, 4, 3, 2}},
        {PlayerSkillType::Sword, 4, 13, 99999, 10, 11, PropertyType::Natural, {20, 5, 3, 1}},
        {PlayerSkillType::Lightning, 17, 14, 99999, 10, 13, PropertyType::Lightning, {20, 7, 3, 4}},
        {PlayerSkillType::Earthquake, 20, 5, 99999, 12, 13, PropertyType::Land, {20, 5, 3, 3, 1}},
        {PlayerSkillType::Boomerang, 12, 10, 99999, 12, 20, PropertyType::None, {20, 5, 3, 1}},
        {PlayerSkillType::ChainGlacier, 30, 10, 99999, 16, 20, PropertyType::Water, {20, 3, 3, 1, 3}},
        {PlayerSkillType::Laser, 10, 13, 99999, 30, 20, PropertyType::Light, {20, 3, 2, 2, 1}},
        {PlayerSkillType::EnergyBall, 15, 12, 99999, 30, 5, PropertyType::Fire, {20, 3, 2, 2, 1}},
        {PlayerSkillType::DarkBurnFlame, 25, 8, 99999, 15, 0, PropertyType::Darkness, {20, 4, 2, 2, 1}},
    };
    for (const TypeRow& r : rows) {
        const PlayerSkillData& row = *PlayerSkillDatabase::Get().GetSkillData(r.eType);
        SCOPED_TRACE(PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(r.eType)]);
        // Level 1: (1 + 0.5) + (1/9 + 0.5) + b.
        EXPECT_NEAR(row.fSkillDamage, r.fBase + 2.111111f, 1e-5f);
        // No bonus applies at level 1, so both damages are the same; for Arrow that is 8 + 2.111 =
        // 10.111.
        EXPECT_FLOAT_EQ(row.fCurSkillDamage, row.fSkillDamage);
        EXPECT_FLOAT_EQ(row.fSkillRange, r.fRange);
        EXPECT_EQ(row.nSkillThroughCount, r.nThrough);
        EXPECT_FLOAT_EQ(row.fSkillCoolDown, r.fCoolDown);
        EXPECT_FLOAT_EQ(row.fSkillSpeed, r.fSpeed);
        EXPECT_EQ(row.eProperty, r.eProperty);
        EXPECT_EQ(row.nSeriesCount, 1);
        EXPECT_EQ(row.nShotCount, 1);
        EXPECT_FLOAT_EQ(row.fSkillScale, 1.0f);
        // These three sizes are asserted because the loop below indexes both arrays and caps with
        // the same counter.
        ASSERT_EQ(row.nOptionCount, static_cast<int>(r.caps.size()));
        ASSERT_EQ(row.nOptionMaxLevel.size(), row.nOptionCount);
        ASSERT_EQ(row.nOptionCurLevel.size(), row.nOptionCount);
        for (int i = 0; i < row.nOptionCount; ++i) {
            EXPECT_EQ(row.nOptionMaxLevel[i], r.caps[static_cast<size_t>(i)]);
            EXPECT_EQ(row.nOptionCurLevel[i], 0);
        }
        // The pointer is asserted first because the next check reads through it.
        ASSERT_NE(row.spriteOptionImage, nullptr);
        EXPECT_EQ(row.spriteOptionImage->path,
                  "SkillIcon/" + PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(r.eType)]);
        ASSERT_NE(row.spritePropertyImage, nullptr);
        EXPECT_EQ(row.spritePropertyImage->path,
                  "Property/" + PlayerSkillData::strProperty[static_cast<size_t>(r.eProperty)]);
    }
}

TEST(PlayerSkillTable, DamageAndLevelBonus) {
    struct Case {
        int nLevel;
        float fDamage;
        float fCurDamage;
    };
    // Arrow; below level 20 nothing is multiplied, ×1.1 from 20, ×1.3 from 40.
    const Case cases[] = {
        {1, 10.111111f, 10.111111f},
        {20, 98.144440f, 107.958885f},
        {40, 277.477783f, 360.721130f},
    };
    // At level 20 the bonus turns 98.144 into 98.144 * 1.1 = 107.959, and at level 40 it turns
    // 277.478 into 277.478 * 1.3 = 360.721. The base damage itself never contains the bonus.
    for (const Case& c : cases) {
        auto s = SkillAt(PlayerSkillType::Arrow, c.nLevel);
        // Exact: a float product for the bonus would give 360.721100 at level 40.
        EXPECT_EQ(s.fSkillDamage, c.fDamage) << c.nLevel;
        EXPECT_EQ(s.fCurSkillDamage, c.fCurDamage) << c.nLevel;
        EXPECT_EQ(s.nSkillLevel, c.nLevel);
    }
    // Levels 19 and 39 are the last ones before each step: 19 still has no bonus and 39 still has
    // 1.1. The product is taken in double and narrowed once, like the exact values above.
    auto level19 = SkillAt(PlayerSkillType::Arrow, 19);
    EXPECT_FLOAT_EQ(level19.fCurSkillDamage, level19.fSkillDamage);
    auto level39 = SkillAt(PlayerSkillType::Arrow, 39);
    EXPECT_FLOAT_EQ(level39.fCurSkillDamage, static_cast<float>(static_cast<double>(level39.fSkillDamage) * 1.1));
    // Worked approximations of the upgrade screen: levels 2 and 10.
    EXPECT_NEAR(SkillAt(PlayerSkillType::Arrow, 2).fSkillDamage, 12.74f, 0.01f);
    EXPECT_NEAR(SkillAt(PlayerSkillType::Arrow, 10).fSkillDamage, 41.81f, 0.01f);
}

TEST(PlayerSkillTable, SideDamagesFollowTheirOwnBase) {
    // The burn follows the current damage (level bonus included) ...
    auto flame = SkillAt(PlayerSkillType::DarkBurnFlame, 40);
    // At level 40 the current damage already contains the factor 1.3, and a third of 760.536 is
    // 253.512.
    EXPECT_NEAR(flame.fCurSkillDamage, 760.536f, 1e-3f);
    EXPECT_NEAR(flame.fFlameDotDamage, 253.512f, 1e-3f);
    EXPECT_FLOAT_EQ(flame.fFlameDotDamage, flame.fCurSkillDamage / 3.0f);

    // ... the explosion and the magnetic field follow the base damage without it.
    auto bullet = SkillAt(PlayerSkillType::Bullet, 40);
    // Level 40 is used so that the two damages differ; a third of the current damage would be 1.3
    // times too large here.
    EXPECT_FLOAT_EQ(bullet.fBoomDamage, bullet.fSkillDamage / 3.0f);
    EXPECT_FLOAT_EQ(bullet.fBoomScale, 0.5f);
    EXPECT_FALSE(bullet.bIsBoom);
    // Level 20 is the first with a bonus, so a field damage taken from the current damage would be
    // 10% too high and fail.
    auto lightning = SkillAt(PlayerSkillType::Lightning, 20);
    EXPECT_NEAR(lightning.fMagneticDamage, lightning.fSkillDamage * 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(lightning.fLightningStunTime, 1.0f);
    EXPECT_FLOAT_EQ(lightning.fMagneticFieldScale, 1.0f);
    EXPECT_FLOAT_EQ(lightning.fHoldTime, 1.0f);

    auto quake = SkillAt(PlayerSkillType::Earthquake, 1);
    EXPECT_FLOAT_EQ(quake.fKnockBackPower, 5.0f);
    auto glacier = SkillAt(PlayerSkillType::ChainGlacier, 1);
    EXPECT_FLOAT_EQ(glacier.fChainInterval, 1.5f);
    EXPECT_FLOAT_EQ(glacier.fHoldTime, 10.0f);
    EXPECT_FLOAT_EQ(SkillAt(PlayerSkillType::Laser, 1).fHoldTime, 8.0f);
    EXPECT_FLOAT_EQ(SkillAt(PlayerSkillType::EnergyBall, 1).fHoldTime, 8.0f);
    // Fields of other types stay untouched.
    EXPECT_FLOAT_EQ(bullet.fHoldTime, 0.0f);
    EXPECT_FLOAT_EQ(SkillAt(PlayerSkillType::Arrow, 5).fFlameDotDamage, 0.0f);
}

// Follows who shares option levels with whom: the row, a held copy of it, and a shot copied from
// the held one.
TEST(PlayerSkillTable, SetSkillDataOnAHeldCopy) {
    const PlayerSkillData& row = *PlayerSkillDatabase::Get().GetSkillData(PlayerSkillType::Bullet);
    PlayerSkillData held = row.ShallowCopy();
    held.SetSkillData(12);
    // SetSkillData gives the copy a new option array instead of clearing the old one in place,
    // which is what keeps upgrades of a held skill out of the table.
    EXPECT_FALSE(held.nOptionCurLevel.SharesWith(row.nOptionCurLevel));

    // A further copy shares the held record's options, so later upgrades reach it.
    PlayerSkillData shot = held.ShallowCopy();
    held.nOptionCurLevel[0] = 3;
    held.nOptionCurLevel[2] = 1;
    EXPECT_EQ(shot.nOptionCurLevel[0], 3);
    // 1 + 3 + 1 = 5, from the two options raised above.
    EXPECT_EQ(held.GetSkillCurLevel(), 5);

    // A new level resets every option of that record and leaves the row alone.
    held.bIsBoom = true;
    held.fCurSkillCoolDown = 2.5f;
    held.SetSkillData(13);
    EXPECT_EQ(held.GetSkillCurLevel(), 1);
    // The shot still points to the array from before the new level, so it keeps its 3 while the
    // held record starts again from zeros.
    EXPECT_EQ(shot.nOptionCurLevel[0], 3);
    EXPECT_FALSE(held.bIsBoom);  // Bullet resets its explosion flag
    // The running cooldown is not part of the reset, so a level change does not make a skill ready
    // early.
    EXPECT_FLOAT_EQ(held.fCurSkillCoolDown, 2.5f);
    EXPECT_EQ(row.nSkillLevel, 1);
    for (int v : row.nOptionCurLevel) EXPECT_EQ(v, 0);

    // DarkBurnFlame keeps whatever speed it had.
    PlayerSkillData flame = PlayerSkillDatabase::Get().GetSkillData(PlayerSkillType::DarkBurnFlame)->ShallowCopy();
    flame.fSkillSpeed = 7.0f;
    flame.SetSkillData(3);
    EXPECT_FLOAT_EQ(flame.fSkillSpeed, 7.0f);
}

TEST(PlayerSkillTable, MilestoneTextsInTheSelectedLocale) {
    engine::LocaleTable& table = engine::LocaleTable::Instance();
    const engine::Locale before = table.GetLocale();
    const PlayerSkillData& laser = *PlayerSkillDatabase::Get().GetSkillData(PlayerSkillType::Laser);
    // Laser is type 7 in the enum order, and the second index is the milestone.
    EXPECT_EQ(PlayerSkillData::strSkillLevelEffectDesKr[7][2], "다중 레이저 해금");
    table.SetLocale(engine::Locale::Korean);
    EXPECT_EQ(laser.GetSkillLevelEffectDescript(2), "다중 레이저 해금");
    table.SetLocale(engine::Locale::English);
    // The Korean text is the key for the translation. The check after this one makes sure the key
    // itself did not come back, which could satisfy this one too.
    EXPECT_EQ(laser.GetSkillLevelEffectDescript(1), table.Get("대미지 증가 10%", engine::Locale::English));
    EXPECT_NE(laser.GetSkillLevelEffectDescript(1), "대미지 증가 10%");
    // Laser has no milestone text at index 4, and a negative index also gives an empty text
    // instead of reading outside the list.
    EXPECT_EQ(laser.GetSkillLevelEffectDescript(4), "");
    EXPECT_EQ(laser.GetSkillLevelEffectDescript(-1), "");
    // The checks above are EXPECT and not ASSERT, so even after a failure the test gets here and
    // later tests find the old locale.
    table.SetLocale(before);
}

// Seeding before each test makes the draws repeat exactly, so the sets collected below do not
// change from run to run.
class RandomSkillTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(20240611); }
    std::vector<PlayerSkillData> Held(std::initializer_list<PlayerSkillType> types) {
        std::vector<PlayerSkillData> held;
        for (auto t : types) held.push_back(PlayerSkillDatabase::Get().GetSkillData(t)->ShallowCopy());
        return held;
    }
};

// All ten skills are open, so only the five held ones can be what narrows the offer. The 500 draws
// must hit each of the five at least once and nothing else.
TEST_F(RandomSkillTest, WithFiveHeldOnlyHeldSkillsAreOffered) {
    const auto held = Held({PlayerSkillType::Laser, PlayerSkillType::Arrow, PlayerSkillType::Boomerang,
                            PlayerSkillType::DarkBurnFlame, PlayerSkillType::Sword});
    const std::vector<bool> open(10, true);
    std::set<PlayerSkillType> seen;
    for (int i = 0; i < 500; ++i) seen.insert(PlayerSkillDatabase::Get().GetRandomSkill(held, open));
    EXPECT_EQ(seen, (std::set<PlayerSkillType>{PlayerSkillType::Laser, PlayerSkillType::Arrow,
                                               PlayerSkillType::Boomerang, PlayerSkillType::DarkBurnFlame,
                                               PlayerSkillType::Sword}));
}

// With fewer than five held, the offer is the unbroken run of open skills from index 0. Here
// indexes 0 to 2 are open and 3 is closed, which leaves Arrow, Bullet and Sword.
TEST_F(RandomSkillTest, OtherwiseTheLeadingOpenSkills) {
    const auto held = Held({PlayerSkillType::Arrow});
    // Skill 4 is open but comes after the first closed one: never offered.
    const std::vector<bool> open = {true, true, true, false, true, false, false, false, false, false};
    std::set<PlayerSkillType> seen;
    for (int i = 0; i < 500; ++i) seen.insert(PlayerSkillDatabase::Get().GetRandomSkill(held, open));
    EXPECT_EQ(seen, (std::set<PlayerSkillType>{PlayerSkillType::Arrow, PlayerSkillType::Bullet, PlayerSkillType::Sword}));

    // With every skill closed that run is empty, and the call still returns a usable type: Arrow,
    // which is index 0 and also the one held here.
    EXPECT_EQ(PlayerSkillDatabase::Get().GetRandomSkill(held, std::vector<bool>(10, false)), PlayerSkillType::Arrow);
}

}  // namespace
