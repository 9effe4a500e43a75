/*
 * Checks how a species and four stats become an active skill, and how a species alone becomes a
 * passive one. PetSkillData::SetData picks the kind, cool-down and range by species, computes the
 * damage from the stats and writes that number into the description. The expected texts are
 * Korean, so the fixture switches the global locale for the length of each test. The last test
 * covers the skill record that a table row shares with its copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/LocaleTable.h"
#include "data/PetDatabase.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"

namespace {

// Descriptions are checked in Korean, where each key is its own text.
class PetSkills : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = engine::LocaleTable::Instance().GetLocale();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::Korean);
    }
    // The locale table is one global object, so the old locale is put back for tests that run
    // later. TearDown also runs after a failed ASSERT.
    void TearDown() override { engine::LocaleTable::Instance().SetLocale(before_); }

    // Builds a fresh record each time, so nothing carries over from an earlier species. The stats
    // go in the order STR, DEX, INT, attack.
    static PetSkillData Skill(PetType t, float str, float dex, float inT, float atk) {
        PetSkillData s;
        s.SetData(t, str, dex, inT, atk);
        return s;
    }

private:
    engine::Locale before_{};
};

// Counts matches that do not overlap. The search goes on behind each match by the length of part,
// so part must not be empty.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

TEST_F(PetSkills, SwordDescriptionMatchesTheWorkedText) {
    PetSkillData s = Skill(PetType::BlackBear, 20, 0, 0, 10);
    EXPECT_EQ(s.eSkillType, SkillType::Sword);
    EXPECT_EQ(s.fSkillDamage, 15.0f);
    EXPECT_EQ(s.fSkillCoolDown, 12.0f);
    EXPECT_EQ(s.fSkillRange, 5.0f);
    EXPECT_EQ(s.strSkillName, "저지먼트 블레이드");
    EXPECT_EQ(s.strSkillDescription,
              "땅에서 커다란 검을 소환하여 대상과 주변의 적들에게 <color=red>(STR)</color><color=magenta>15.0</color>"
              "의 대미지를 <color=cyan>1</color> 회 준다.");
    // Stops the test here on a missing sprite, because the next line reads through it.
    ASSERT_TRUE(s.spriteSkillImage);
    EXPECT_EQ(s.spriteSkillImage->path, "SkillIcon/PetSkillIcon/Sword");
}

TEST_F(PetSkills, PhoenixHealsWithLongRange) {
    PetSkillData s = Skill(PetType::Phoenix, 10, 10, 10, 10);
    EXPECT_EQ(s.eSkillType, SkillType::Sunrise);
    EXPECT_EQ(s.fSkillCoolDown, 30.0f);
    // Most cases in these tests expect a range of 5; this healing skill reaches 100.
    EXPECT_EQ(s.fSkillRange, 100.0f);
    EXPECT_EQ(s.strSkillDescription,
              "신성한 빛을 쏘아올려 아군의 HP를 <color=cyan>(INT)</color><color=magenta>11.0</color>만큼 회복 시킨다.");
}

TEST_F(PetSkills, HealingKindsShowTheNumberTwice) {
    PetSkillData s = Skill(PetType::NineTail, 0, 20, 10, 10);  // 1.5 + 3 + 2
    EXPECT_EQ(s.eSkillType, SkillType::HellFire);
    EXPECT_FLOAT_EQ(s.fSkillDamage, 6.5f);
    EXPECT_EQ(s.strSkillDescription,
              "지옥불을 소환하여 대상과 주변의 적들에게 <color=orange>(DEX)</color><color=cyan>(INT)</color>"
              "<color=magenta>6.5</color>의 대미지를 <color=cyan>3</color> 회 주고, 아군의 HP를 <color=magenta>6.5"
              "</color>만큼 회복 시킨다.");
    // These skills deal damage and heal with the same number. The heal sentence must occur once,
    // with the number directly after "HP를"; in the Phoenix text above, a stat tag stands between
    // them.
    for (PetType t : {PetType::SixTail, PetType::WoodSpirit, PetType::Alraune, PetType::NunRat}) {
        PetSkillData h = Skill(t, 1, 1, 1, 1);
        EXPECT_TRUE(PetSkillData::IsHealingSkill(h.eSkillType));
        EXPECT_EQ(Count(h.strSkillDescription, "만큼 회복 시킨다."), 1) << static_cast<int>(t);
        EXPECT_EQ(Count(h.strSkillDescription, "아군의 HP를 <color=magenta>"), 1) << static_cast<int>(t);
    }
}

TEST_F(PetSkills, KindAndCooldownBySpecies) {
    struct Case {
        PetType species;
        SkillType kind;
        float cooldown;
    };
    const Case cases[] = {
        {PetType::BrownBear, SkillType::ElectricSlash, 12},  {PetType::GreenSnake, SkillType::ElectricSlash, 12},
        {PetType::MutationPanda, SkillType::ElectricSlash, 12}, {PetType::PinkPig, SkillType::DashSand, 12},
        {PetType::BrownMushroom, SkillType::Fog, 14},        {PetType::Unicorn, SkillType::ElectricBomber, 15},
        {PetType::CursePuppet, SkillType::DarkWisp, 18},     {PetType::Alraune, SkillType::RevengeNature, 26},
        {PetType::ElementalGolem, SkillType::RockBlast, 21}, {PetType::ChildWitch, SkillType::FallingWater, 15},
        {PetType::Witch, SkillType::Tornado, 17},            {PetType::HatCat, SkillType::Needle, 13},
    };
    for (const auto& c : cases) {
        PetSkillData s = Skill(c.species, 1, 1, 1, 1);
        EXPECT_EQ(s.eSkillType, c.kind) << static_cast<int>(c.species);
        EXPECT_EQ(s.fSkillCoolDown, c.cooldown) << static_cast<int>(c.species);
        EXPECT_EQ(s.fSkillRange, 5.0f);
    }
    // Every species has a kind with a formula and a description.
    for (int t = 0; t < kPetTypeCount; ++t) {
        // With every stat at 1, any formula that uses a stat gives more than 0, so a species whose
        // kind has no formula would show up as zero damage.
        PetSkillData s = Skill(static_cast<PetType>(t), 1, 1, 1, 1);
        EXPECT_NE(s.eSkillType, SkillType::None) << t;
        EXPECT_FALSE(s.strSkillDescription.empty()) << t;
        EXPECT_GT(s.fSkillDamage, 0.0f) << t;
    }
}

TEST_F(PetSkills, DamageFormulas) {
    EXPECT_FLOAT_EQ(Skill(PetType::BlueSpirit, 0, 50, 50, 100).fSkillDamage, 29.0f);  // IcePrison 22 + 4 + 3
    // Zero stats give zero damage for every species.
    for (int t = 0; t < kPetTypeCount; ++t) {
        // Rules out a constant part in any formula: damage comes from the stats alone. The
        // description is still written, with 0.0 as its number.
        PetSkillData s = Skill(static_cast<PetType>(t), 0, 0, 0, 0);
        EXPECT_EQ(s.fSkillDamage, 0.0f) << t;
        EXPECT_NE(s.strSkillDescription.find("<color=magenta>0.0</color>"), std::string::npos) << t;
    }
    // Kinds without a formula keep the old damage.
    PetSkillData slash;
    // The kind is set by hand here, bypassing the choice by species in SetData, to reach one that
    // UpdateSkillDamage does not compute; the 7 must survive stats of 100.
    slash.eSkillType = SkillType::Slash;
    slash.fSkillDamage = 7.0f;
    slash.UpdateSkillDamage(100, 100, 100, 100);
    EXPECT_EQ(slash.fSkillDamage, 7.0f);
}

TEST_F(PetSkills, RecomputingChangesOnlyDamageAndDescription) {
    PetSkillData s = Skill(PetType::Eagle, 1, 1, 1, 1);
    const std::string name = s.strSkillName;
    // The same record is filled again with other stats, as happens when a pet grows. Damage goes
    // to 40 and the text follows, while kind and name stay.
    s.SetData(PetType::Eagle, 5, 5, 20, 30);
    EXPECT_EQ(s.eSkillType, SkillType::Lightning);
    EXPECT_EQ(s.strSkillName, name);
    EXPECT_FLOAT_EQ(s.fSkillDamage, 40.0f);
    EXPECT_NE(s.strSkillDescription.find("40.0"), std::string::npos);
    // A value past the species keeps kind and cool-down.
    s.SetSkillTypeAndCooldown(PetType::Error);
    EXPECT_EQ(s.eSkillType, SkillType::Lightning);
    EXPECT_EQ(s.fSkillCoolDown, 15.0f);
}

TEST_F(PetSkills, DescriptionUsesOneDecimalRoundingHalfAway) {
    // 0.25 * 1 + 0.06 * 0 = 0.25 -> "0.3"
    PetSkillData s = Skill(PetType::ElementalGolem, 0, 0, 0, 1);
    // 0.25 is exact in binary, so this is a true tie: rounding half to even, as printf usually
    // does, would give 0.2 instead.
    EXPECT_NE(s.strSkillDescription.find("<color=magenta>0.3</color>"), std::string::npos) << s.strSkillDescription;
}

TEST_F(PetSkills, PassivesBySpecies) {
    struct Case {
        PetType species;
        PassiveSkillType kind;
        float percent, time;
    };
    const Case cases[] = {
        {PetType::Unicorn, PassiveSkillType::RushAttack, 0, 0},    {PetType::Nightmare, PassiveSkillType::BulletFire, 0, 0},
        {PetType::Phoenix, PassiveSkillType::Shield, 0, 20},       {PetType::NineTail, PassiveSkillType::Shield, 0, 20},
        {PetType::Alraune, PassiveSkillType::Shield, 0, 20},       {PetType::NunRat, PassiveSkillType::Shield, 0, 20},
        {PetType::BerserkerSpecter, PassiveSkillType::Berserker, 0, 30}, {PetType::Puppet, PassiveSkillType::SpeedUp, 0, 30},
        {PetType::Mantis, PassiveSkillType::SpeedUp, 0, 30},       {PetType::NingaRat, PassiveSkillType::SpeedUp, 0, 30},
        {PetType::CursePuppet, PassiveSkillType::DoubleAttack, 5, 0}, {PetType::ElementalGolem, PassiveSkillType::DoubleAttack, 5, 0},
        {PetType::Witch, PassiveSkillType::DoubleAttack, 5, 0},    {PetType::GreenFrog, PassiveSkillType::None, 0, 0},
    };
    int withPassive = 0;
    for (int t = 0; t < kPetTypeCount; ++t) {
        PetPassiveSkillData p;
        p.SetData(static_cast<PetType>(t));
        // Adds 1 for each species whose kind is not None.
        withPassive += p.eSkillType != PassiveSkillType::None;
    }
    // The table above lists exactly these 13 species, plus GreenFrog as an example without a
    // passive. A new passive needs both the count and a row there.
    EXPECT_EQ(withPassive, 13);
    for (const auto& c : cases) {
        PetPassiveSkillData p;
        p.SetData(c.species);
        // Filling twice would reveal values that add up, such as a percent of 10 instead of 5.
        p.SetData(c.species);  // a second run leaves the same values
        EXPECT_EQ(p.eSkillType, c.kind) << static_cast<int>(c.species);
        EXPECT_EQ(p.fSkillPercent, c.percent);
        EXPECT_EQ(p.fSkillMaintainTime, c.time);
        if (c.kind == PassiveSkillType::None) {
            EXPECT_TRUE(p.strSkillName.empty());
            EXPECT_TRUE(p.strSkillDescription.empty());
            EXPECT_FALSE(p.spriteSkillImage);
        } else {
            // The kind's number is the index into the name, description and icon name tables, so
            // the enum and those tables must keep the same order.
            const int k = static_cast<int>(c.kind);
            EXPECT_EQ(p.strSkillName, PetPassiveSkillData::strPassiveSkillNameKr[k]);
            EXPECT_EQ(p.strSkillDescription, PetPassiveSkillData::strSkillDescriptionKr[k]);
            ASSERT_TRUE(p.spriteSkillImage);
            EXPECT_EQ(p.spriteSkillImage->path, "SkillIcon/PetSkillIcon/" + PetPassiveSkillData::strSkillNameEng[k]);
        }
    }
}

TEST_F(PetSkills, CopiesOfARowShareOneSkillRecord) {
    // A reference into the shared table, not a copy, so the changes to its skill record below can
    // be seen through it.
    const PetStat& row = *PetDatabase::Get().GetPetInfo(PetType::BlackCat);
    PetStat a = row.ShallowCopy();
    PetStat b = row.ShallowCopy();
    // Raises the attack of this copy only. SetSkillData then writes its result through
    // petSkillData, which the copies and the row all point to.
    a.fAtk = 100.0f;
    a.SetSkillData();
    // The last computation holds for the row and every copy.
    EXPECT_EQ(b.petSkillData->fSkillDamage, a.petSkillData->fSkillDamage);
    EXPECT_EQ(row.petSkillData->fSkillDamage, a.petSkillData->fSkillDamage);
    PetStat fresh = row.ShallowCopy();
    // Besides checking the formula, this puts the shared record back to what the row's own stats
    // give; otherwise the table would keep the damage for an attack of 100.
    fresh.SetSkillData();  // back to the row's own values
    EXPECT_FLOAT_EQ(row.petSkillData->fSkillDamage, 0.33f * row.fAtk + 0.075f * row.fStr);
}

}  // namespace
