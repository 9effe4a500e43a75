// The in-stage options of the hero's skills: which options a permanent level opens, what one pick
// of each option changes on the held copy (and nothing else), and the card text it shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/PlayerSkillData.h"
#include "data/PlayerSkillDatabase.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"

namespace {

using T = PlayerSkillType;

// Builds a skill the way the tests need it: a copy of the database record with the permanent level
// applied to the copy. Each call is expected to give option counters at zero, so the cases don't
// depend on one another.
PlayerSkillData Held(T type, int level) {
    PlayerSkillData copy = PlayerSkillDatabase::Get().GetSkillData(type)->ShallowCopy();
    copy.SetSkillData(level);
    return copy;
}

// The record's values an option may change.
enum class F { Cur, Through, Series, Shots, Scale, CoolDown, Stun, Field, FieldDamage, Hold, Knock, Interval, Dot, Boom, BoomScale, BoomDamage };
// Has to list every enumerator of F. A value left out here is not compared after a pick, and an
// unwanted change to it would go unnoticed.
const F kAll[] = {F::Cur,  F::Through, F::Series, F::Shots,    F::Scale, F::CoolDown, F::Stun,      F::Field,
                  F::FieldDamage, F::Hold, F::Knock, F::Interval, F::Dot, F::Boom, F::BoomScale, F::BoomDamage};

// Turns counts, times and flags alike into a float, so that one comparison serves them all. A flag
// reads as 0 or 1, which lets the table write switching it on as adding 1.
float Get(const PlayerSkillData& d, F f) {
    switch (f) {
        case F::Cur: return d.fCurSkillDamage;
        case F::Through: return static_cast<float>(d.nSkillThroughCount);
        case F::Series: return static_cast<float>(d.nSeriesCount);
        case F::Shots: return static_cast<float>(d.nShotCount);
        case F::Scale: return d.fSkillScale;
        case F::CoolDown: return d.fSkillCoolDown;
        case F::Stun: return d.fLightningStunTime;
        case F::Field: return d.bIsMagneticField ? 1.0f : 0.0f;
        case F::FieldDamage: return d.fMagneticDamage;
        case F::Hold: return d.fHoldTime;
        case F::Knock: return d.fKnockBackPower;
        case F::Interval: return d.fChainInterval;
        case F::Dot: return d.fFlameDotDamage;
        case F::Boom: return d.bIsBoom ? 1.0f : 0.0f;
        case F::BoomScale: return d.fBoomScale;
        case F::BoomDamage: return d.fBoomDamage;
    }
    // Reached only by a value outside the enum, since each enumerator returns in the switch.
    return 0;
}

// One value after a pick: before × factor + add, where add may be in units of the base damage D.
struct Change {
    F field;
    float add = 0;
    float addTimesD = 0;
    // The defaults are neutral, so a row names only what moves. With a factor of 0.8 and no
    // additions a cooldown of 10 becomes 8; with addTimesD 0.3 and D = 100 a damage of 110 becomes
    // 140.
    float factor = 1;
};

// One row of the table below. A value that its changes don't name is expected to stay as it was.
struct Pick {
    T type;
    int option;
    int before;  // picks of that option already made
    const char* text;  // the card offering this pick
    std::vector<Change> changes;
};

}  // namespace

TEST(SkillOptionTable, EachPickChangesWhatItsCardSaysAndNothingElse) {
    // The damage changes are shares of the base damage, not of the current one. With D = 100 two
    // picks add 30 + 30 = 60, where compounding would add 69.
    const Change damageUp{F::Cur, 0, 0.3f};
    const Change lessDamage{F::Cur, 0, -0.2f};
    const Change shorterCoolDown{F::CoolDown, 0, 0, 0.8f};
    const char* shots = "연사 횟수 1 증가, 대미지 20% 감소";
    const char* cool = "쿨타임 20% 감소";
    const std::vector<Pick> picks = {
        {T::Arrow, 0, 0, "대미지 30% 증가", {damageUp}},
        {T::Arrow, 0, 1, "대미지 30% 증가", {damageUp}},  // adds up, never compounds
        {T::Arrow, 1, 0, "관통 횟수 1 상승", {{F::Through, 1}}},
        {T::Arrow, 2, 0, "발사 개체 1 증가, 대미지 20% 감소", {{F::Series, 1}, lessDamage}},
        {T::Arrow, 3, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Bullet, 1, 0, "관통 횟수 1 상승", {{F::Through, 1}}},
        {T::Bullet, 2, 0, "발사 개체 1 증가, 대미지 20% 감소", {{F::Series, 1}, lessDamage}},
        {T::Bullet, 3, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Bullet, 4, 0, "적 피격 시 폭발", {{F::Boom, 1}, {F::BoomDamage, 0, 0.5f / 3.0f}}},
        {T::Bullet, 4, 1, "폭발 범위 50% 증가, 대미지 50% 증가", {{F::BoomScale, 0.25f}, {F::BoomDamage, 0, 0.25f / 3.0f}}},
        {T::Sword, 0, 0, "대미지 30% 증가", {damageUp}},
        {T::Sword, 1, 0, "공격 범위 20% 증가", {{F::Scale, 0.2f}}},
        {T::Sword, 2, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Sword, 3, 0, cool, {shorterCoolDown}},
        {T::Lightning, 1, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Lightning, 2, 0, "스턴 시간 증가, 대미지 15% 증가", {{F::Cur, 0, 0.15f}, {F::Stun, 0.5f}}},
        {T::Lightning, 3, 0, "타격 지점에 자기장 생성", {{F::Field, 1}}},
        {T::Lightning, 3, 1, "자기장 대미지 50% 증가, 지속 시간 증가", {{F::FieldDamage, 0, 0.1f}, {F::Hold, 0.5f}}},
        {T::Lightning, 3, 2, "", {{F::FieldDamage, 0, 0.1f}, {F::Hold, 0.5f}}},
        {T::Lightning, 3, 3, "", {{F::FieldDamage, 0, 0.1f}, {F::Hold, 0.5f}}},
        {T::Earthquake, 1, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Earthquake, 2, 0, "공격 범위 30% 증가", {{F::Scale, 0.3f}}},
        {T::Earthquake, 3, 0, "넉백 거리 증가, 대미지 15% 증가", {{F::Knock, 1}, {F::Cur, 0, 0.15f}}},
        {T::Earthquake, 4, 0, cool, {shorterCoolDown}},
        {T::Boomerang, 1, 0, shots, {{F::Shots, 1}, lessDamage}},
        {T::Boomerang, 2, 0, "공격 범위 30% 증가", {{F::Scale, 0.3f}}},
        {T::Boomerang, 3, 0, cool, {shorterCoolDown}},
        {T::ChainGlacier, 1, 0, "얼음 생성 간격 감소", {{F::Interval, -0.2f}}},
        {T::ChainGlacier, 2, 0, "공격 범위 20% 증가", {{F::Scale, 0.2f}}},
        {T::ChainGlacier, 3, 0, cool, {shorterCoolDown}},
        {T::ChainGlacier, 4, 0, "유지 시간 30% 증가", {{F::Hold, 3}}},
        {T::Laser, 1, 0, "지속 시간 증가", {{F::Hold, 3}}},
        {T::Laser, 2, 0, cool, {shorterCoolDown}},
        {T::Laser, 3, 0, "공격 범위 20% 증가", {{F::Scale, 0.2f}}},
        {T::Laser, 4, 0, "레이저 개수 증가", {{F::Shots, 1}}},
        {T::EnergyBall, 1, 0, "지속 시간 증가", {{F::Hold, 3}}},
        {T::EnergyBall, 2, 0, cool, {shorterCoolDown}},
        {T::EnergyBall, 3, 0, "공격 범위 20% 증가", {{F::Scale, 0.2f}}},
        {T::EnergyBall, 4, 0, "에너지 볼 개수 증가", {{F::Shots, 1}}},
        {T::DarkBurnFlame, 1, 0, "시전 횟수 증가", {{F::Shots, 1}}},
        {T::DarkBurnFlame, 2, 0, "화상 대미지 50% 증가", {{F::Dot, 0, 0, 1.5f}}},
        {T::DarkBurnFlame, 3, 0, cool, {shorterCoolDown}},
        {T::DarkBurnFlame, 4, 0, "공격 범위 25% 증가", {{F::Scale, 0.25f}}},
    };
    // Each row gets its own held copy, so the rows can be reordered or extended freely.
    for (const Pick& p : picks) {
        SCOPED_TRACE(PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(p.type)] + " option " +
                     std::to_string(p.option) + " pick " + std::to_string(p.before + 1));
        PlayerSkillData held = Held(p.type, 30);  // every option open
        // Replays the earlier picks, so that the row tests the right stage of the option. Bullet's
        // option 4 with before = 1 starts with the explosion already switched on and tests its
        // growth.
        for (int i = 0; i < p.before; ++i) held.UpgradeOption(p.option);
        // Read ahead of the pick, because the text describes the next pick and may differ once
        // that pick is made.
        EXPECT_EQ(held.UpgradeOptionInfo(p.option), p.text);
        const PlayerSkillData before = held;  // its scalars; the option arrays are shared
        const int levelBefore = held.GetSkillCurLevel();
        // The base damage, without the factor of the permanent level, which shows only in
        // fCurSkillDamage.
        const float D = held.fSkillDamage;
        held.UpgradeOption(p.option);
        // Compared with the row's own count and not with the copy, whose shared array already
        // shows the new pick.
        EXPECT_EQ(held.nOptionCurLevel[p.option], p.before + 1);
        EXPECT_EQ(held.GetSkillCurLevel(), levelBefore + 1);
        // Goes over all values, not just the row's changes: with no matching change the expected
        // value stays the old one, which proves that nothing else moved.
        for (F f : kAll) {
            float expected = Get(before, f);
            for (const Change& c : p.changes)
                if (c.field == f) expected = expected * c.factor + c.add + c.addTimesD * D;
            // The tolerance grows with the value: 0.05 at 500, but never less than 0.0001, so
            // values near zero are still held tightly.
            EXPECT_NEAR(Get(held, f), expected, 1e-4f * std::max(1.0f, std::abs(expected))) << "value " << static_cast<int>(f);
        }
    }
}

TEST(SkillOptionTable, TheWorkedValuesOfTheParts) {
    // Bullet's explosion: 0.5 → 0.75 in size, D/3 × 1.5 → D/3 × 1.75 in damage.
    PlayerSkillData bullet = Held(T::Bullet, 30);
    // The explosion starts at a third of the base damage, and its gains are parts of that third.
    // With D = 30 the third is 10, the first pick gives 15 and the second 17.5.
    const float third = bullet.fSkillDamage / 3.0f;
    bullet.UpgradeOption(4);
    EXPECT_TRUE(bullet.bIsBoom);
    EXPECT_NEAR(bullet.fBoomDamage, third * 1.5f, 1e-4f);
    bullet.UpgradeOption(4);
    EXPECT_FLOAT_EQ(bullet.fBoomScale, 0.75f);
    EXPECT_NEAR(bullet.fBoomDamage, third * 1.75f, 1e-4f);
    EXPECT_EQ(bullet.UpgradeOptionInfo(4), "") << "nothing further to offer";

    // Arrow after one pick of option 2: two arrows at D × k − 0.2 D each (k = 1.1 from level 20).
    PlayerSkillData arrow = Held(T::Arrow, 25);
    arrow.UpgradeOption(2);
    EXPECT_EQ(arrow.nSeriesCount, 2);
    // The loss is taken from the base damage after the level factor. With D = 100 this is 110 − 20
    // = 90, not 110 × 0.8 = 88.
    EXPECT_NEAR(arrow.fCurSkillDamage, arrow.fSkillDamage * 1.1f - 0.2f * arrow.fSkillDamage, 1e-3f);
}

TEST(SkillOptionTable, CardsForSkillsNotHeldShowTheSkillsDescription) {
    const auto& db = PlayerSkillDatabase::Get();
    // Index -1 asks for the description instead of an option's text. Reading it works on the const
    // database row, so no held copy is needed.
    EXPECT_EQ(db.GetSkillData(T::Sword)->UpgradeOptionInfo(-1), "검의 에너지를 발사해 적에게 피해를 입힌다.");
    EXPECT_EQ(db.GetSkillData(T::Lightning)->UpgradeOptionInfo(-1), "낙뢰로 적에게 피해를 입힌다. 적의 움직임을 멈출 수 있다.");
    EXPECT_EQ(db.GetSkillData(T::DarkBurnFlame)->UpgradeOptionInfo(-1), "지면을 불태워 지속 대미지를 준다. 화상을 입힌다.");
    // A set drops duplicates, so its size reaches ten only if no two descriptions are equal.
    std::set<std::string> seen;
    for (int t = 0; t < 10; ++t) {
        const PlayerSkillData& row = *db.GetSkillData(t);
        seen.insert(row.UpgradeOptionInfo(-1));
        // Both ends of the index range are covered: one past the last option and one below the
        // special -1 have to give an empty text.
        EXPECT_EQ(row.UpgradeOptionInfo(row.nOptionCount), "") << t;
        EXPECT_EQ(row.UpgradeOptionInfo(-2), "") << t;
    }
    EXPECT_EQ(seen.size(), 10u) << "every skill has its own description";
    // One empty description would still count as distinct above, so it is ruled out separately.
    EXPECT_EQ(seen.count(""), 0u);
}

TEST(SkillOptionTable, PermanentLevelsTenAndThirtyOpenTheLastTwoOptions) {
    // The levels sit on both sides of the thresholds. Arrow has four options, so level 10 opens
    // index 2 and level 30 index 3; Bullet has five and already offers 0 to 2 at level 9.
    struct Case {
        T type;
        int level;
        std::set<int> offered;
    };
    const Case cases[] = {
        {T::Arrow, 9, {0, 1}},          {T::Arrow, 10, {0, 1, 2}},        {T::Arrow, 29, {0, 1, 2}},
        {T::Arrow, 30, {0, 1, 2, 3}},   {T::Bullet, 9, {0, 1, 2}},        {T::Bullet, 30, {0, 1, 2, 3, 4}},
        {T::ChainGlacier, 10, {0, 1, 2, 3}},
    };
    // A fixed seed makes the draws below the same on every run.
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(c.type)] + " at " + std::to_string(c.level));
        const PlayerSkillData held = Held(c.type, c.level);
        std::set<int> seen;
        // The draw is random, so it is repeated until each open option should have come up. An
        // empty result is stored as -1, which is in no expected set and therefore fails the
        // comparison.
        for (int i = 0; i < 300; ++i) seen.insert(held.GetSkillPossibleOption().value_or(-1));
        EXPECT_EQ(seen, c.offered);
    }
    // An option at its cap is never offered again.
    PlayerSkillData arrow = Held(T::Arrow, 30);
    // Brings only option 3 to its cap; the others stay unpicked and must still be offered.
    for (int i = 0; i < arrow.nOptionMaxLevel[3]; ++i) arrow.UpgradeOption(3);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(arrow.GetSkillPossibleOption().value_or(-1));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// Every text a level-up card can show is in the string table, in English and Japanese too.
TEST(SkillOptionTable, EveryCardTextIsTranslated) {
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    // The reroll label is no option text, so the loops below can't collect it and it is put in by
    // hand.
    std::set<std::string> texts = {"다시 뽑기"};
    for (int t = 0; t < 10; ++t) {
        PlayerSkillData held = Held(static_cast<T>(t), 30);
        texts.insert(held.UpgradeOptionInfo(-1));
        for (int o = 0; o < held.nOptionCount; ++o)
            for (int pick = 0; pick < held.nOptionMaxLevel[o]; ++pick) {
                // The text is taken before each pick, so the first offer is included and the loop
                // stops before asking about an option at its cap.
                texts.insert(held.UpgradeOptionInfo(o));
                held.UpgradeOption(o);
            }
    }
    texts.erase("");  // the later field picks show no text
    for (const std::string& key : texts) {
        // The Korean text is itself the key. A missing entry is reported here, while the loop
        // below catches an entry whose English or Japanese text is still the Korean one.
        EXPECT_TRUE(table.Has(key)) << key;
        for (engine::Locale l : {engine::Locale::English, engine::Locale::Japanese})
            EXPECT_NE(table.Get(key, l), key) << key;
    }
}
