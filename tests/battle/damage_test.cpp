// The hit rules: element factors, the critical roll, defence and the minimum of 1, on real
// monsters of the battlefield.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle_scene_fixture.h"
#include "data/DamageRules.h"
#include "battle/Monster.h"
#include "core/PoolManager.h"

namespace {

using P = PropertyType;

struct FactorCase {
    P attack, target;
    float factor;
};

// Takes a body from the pool and sets it up as an ordinary monster (the last argument is the boss
// flag). SetData has to run on each body taken, since a reused one still carries the stats of its
// last life.
Monster* Spawn(BattleScene& s, PetType type, int level) {
    engine::GameObject* g = s.hub->poolManager->GetMonster();
    auto* m = g->GetComponent<Monster>();
    m->SetData(type, level, 10, false);
    return m;
}

}  // namespace

// The ring runs Water, Fire, Natural, Land, Lightning and back to Water: each does 1.15 to the
// next and 0.9 to the one before. Elements not next to each other stay at 1.0. None as attacker
// does 0.95 to an element, while None as target changes nothing.
TEST(DamageRules, ElementFactorsFollowTheRingAndLightAgainstDark) {
    const FactorCase cases[] = {
        {P::Water, P::Fire, 1.15f},     {P::Lightning, P::Water, 1.15f}, {P::Land, P::Lightning, 1.15f},
        {P::Natural, P::Land, 1.15f},   {P::Fire, P::Natural, 1.15f},    {P::Fire, P::Water, 0.9f},
        {P::Water, P::Lightning, 0.9f}, {P::Lightning, P::Land, 0.9f},   {P::Land, P::Natural, 0.9f},
        {P::Natural, P::Fire, 0.9f},    {P::Light, P::Darkness, 1.15f},  {P::Darkness, P::Light, 1.15f},
        {P::Light, P::Light, 1.0f},     {P::Light, P::Fire, 1.0f},       {P::Fire, P::Light, 1.0f},
        {P::Fire, P::Fire, 1.0f},       {P::Fire, P::Lightning, 1.0f},   {P::None, P::Fire, 0.95f},
        {P::None, P::Darkness, 0.95f},  {P::None, P::None, 1.0f},        {P::Water, P::None, 1.0f},
    };
    for (const FactorCase& c : cases)
        EXPECT_FLOAT_EQ(battle::PropertyFactor(c.attack, c.target), c.factor)
            << static_cast<int>(c.attack) << " on " << static_cast<int>(c.target);
}

// The first argument is the chance, the second the roll. The comparison is inclusive, so a chance
// of 0 still passes on a roll of exactly 0.
TEST(DamageRules, CriticalRollAndDefenceFloor) {
    EXPECT_TRUE(battle::IsCritical(100, 100));
    EXPECT_TRUE(battle::IsCritical(0, 0));
    EXPECT_FALSE(battle::IsCritical(0, 0.001f));
    EXPECT_TRUE(battle::IsCritical(30, 30));
    EXPECT_FALSE(battle::IsCritical(30, 30.5f));
    EXPECT_FLOAT_EQ(battle::AfterDefence(10, 12), 1);  // defence above the hit
    EXPECT_FLOAT_EQ(battle::AfterDefence(10, 10), 1);  // exactly the defence
    EXPECT_FLOAT_EQ(battle::AfterDefence(10, 9.5f), 1);
    EXPECT_FLOAT_EQ(battle::AfterDefence(15.1f, 4.5f), 10.6f);
}

TEST(DamageRules, MonsterStatsOfTheLevelFormulas) {
    BattleScene s;
    struct Case {
        int level;
        bool boss, daily;
        float atk, def;
        int hp;
        float speed, scale;
    };
    // At level 10 a boss has twice the attack and three times the HP (63 to 189) with the same
    // defence; in the daily dungeon this becomes three times and nine times (567), at scale 1
    // instead of 2.
    const Case cases[] = {
        {10, false, false, 12.5f, 4.5f, 63, 0.35f, 1},   {10, true, false, 25.0f, 4.5f, 189, 0.15f, 2},
        {10, true, true, 37.5f, 4.5f, 567, 0.1f, 1},     {1, false, false, 2.5f, 0.3f, 24, 0.35f, 1},
        {12, false, true, 17.9f, 6.3f, 83, 0.35f, 1},
    };
    for (const Case& c : cases) {
        // SetData has no parameter for the daily dungeon, so the hub's flag must be set before the
        // call.
        s.hub->bIsDailyDungeon = c.daily;
        engine::GameObject* g = s.hub->poolManager->GetMonster();
        auto* m = g->GetComponent<Monster>();
        m->SetData(c.daily && c.boss ? static_cast<PetType>(0) : PetType::BrownBear, c.level, 10, c.boss);
        EXPECT_FLOAT_EQ(m->fAtk, c.atk) << c.level << (c.boss ? " boss" : "");
        EXPECT_FLOAT_EQ(m->fDef, c.def) << c.level;
        EXPECT_EQ(m->nHealth, c.hp) << c.level << (c.boss ? " boss" : "") << (c.daily ? " daily" : "");
        EXPECT_EQ(m->nCurHp, c.hp);
        EXPECT_FLOAT_EQ(m->fMoveSpd, c.speed);
        EXPECT_FLOAT_EQ(g->transform()->localScale().x, c.scale);
        // An inactive body can be handed out again, so a later case may also check that SetData
        // replaces the stats and scale of an earlier one.
        g->SetActive(false);
    }
}

TEST(DamageRules, HitsOnAMonsterTakeTruncatedDamageAtLeastOne) {
    BattleScene s;
    // No stage is started in this scene, so the flag is raised by hand.
    s.hub->bIsStageStart = true;
    // BrownBear is Lightning; level 10 has defence 4.5 and 63 HP.
    struct Case {
        float damage, cri;
        P element;
        float ignore;
        int hpLost;
    };
    // The element factor and the critical's 1.5 multiply the damage before defence is taken off;
    // the fraction is dropped last. With half the defence ignored, 10 - 2.25 = 7.75 costs 7 HP.
    const Case cases[] = {
        {15.1f, 0, P::Fire, 0, 10},      // 10.6 after defence: 10 HP
        {4.0f, 0, P::Fire, 0, 1},        // below the defence: 1
        {10.0f, 100, P::Fire, 0, 10},    // critical: 15 - 4.5
        {10.0f, 0, P::Land, 0, 7},       // 11.5 - 4.5
        {10.0f, 0, P::Water, 0, 4},      // 9 - 4.5 = 4.5
        {10.0f, 0, P::None, 0, 5},       // 9.5 - 4.5
        {10.0f, 0, P::Fire, 50, 7},      // half the defence: 10 - 2.25
    };
    for (const Case& c : cases) {
        Monster* m = Spawn(s, PetType::BrownBear, 10);
        ASSERT_EQ(m->eMonsterProperty, P::Lightning);
        m->Hit(c.damage, c.cri, c.element, c.ignore);
        EXPECT_EQ(63 - m->nCurHp, c.hpLost) << c.damage << " " << static_cast<int>(c.element);
        m->gameObject()->SetActive(false);
    }
}

// Hit points after a hit truncate the damage toward zero; a damage beyond an int (a skill scaled
// by a huge level) saturates instead of overflowing, and NaN takes nothing.
TEST(DamageRules, HpAfterAHitSaturatesInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int hp;
        float damage;
        int left;
    };
    // The damage is truncated, not the remaining HP: 63 - 10.6 leaves 53, not 52. Damage and
    // result are limited separately: 1e12 becomes kMax, so 100 HP end at 100 - kMax, still above
    // kMin, while -5 - kMax would pass kMin and stops there. Negative damage adds HP.
    const Case cases[] = {
        {63, 10.6f, 53},           {63, 1.0f, 62},          {5, 9.9f, -4},
        {100, 1e12f, 100 - kMax},  {-5, 3e9f, kMin},        {kMin + 1, 2.0f, kMin},
        {10, std::nanf(""), 10},   {10, -2.5f, 12},         {kMax - 1, -1e12f, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(battle::HpAfterHit(c.hp, c.damage), c.left) << c.hp << " - " << c.damage;

    BattleScene s;
    s.hub->bIsStageStart = true;
    Monster* m = Spawn(s, PetType::BrownBear, 10);
    // The same limit seen through Hit: a wrapped subtraction could leave the HP positive and the
    // monster alive.
    m->Hit(1e12f, 0, P::Fire, 0);
    EXPECT_EQ(m->eMonsterState, Monster::MonsterState::Dead);
}

TEST(DamageRules, AKillPaysExperienceMeatAndTheHuntCountOnce) {
    BattleScene s;
    s.hub->bIsStageStart = true;
    // A quota far above one kill, so that this kill cannot complete the hunt.
    s.hub->nRequiredHuntMonsterCount = 100;
    s.player->nCurMeat = 0;
    s.player->nMaximumMeatAmount = 200;
    Monster* m = Spawn(s, PetType::BrownBear, 1);  // 24 HP, defence 0.3
    m->Hit(1000, 0, P::Fire, 0);
    m->Hit(1000, 0, P::Fire, 0);  // the second hit finds it dead
    EXPECT_EQ(m->eMonsterState, Monster::MonsterState::Dead);
    EXPECT_EQ(s.hub->nCurRequiredHuntMonsterCount, 1);
    EXPECT_FLOAT_EQ(s.player->fCurExp, 10);
    EXPECT_EQ(s.player->nCurMeat, 1);
    // Its object goes back to the pool half a second later.
    s.engine->Advance(0.45);
    // The two checks, at 0.45 s and 0.55 s after the kill, bracket the half second.
    EXPECT_TRUE(m->gameObject()->activeSelf());
    s.engine->Advance(0.1);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST(DamageRules, SpeciesWithoutATableRowFightWithoutElement) {
    BattleScene s;
    for (PetType t : {PetType::FlameGolem, PetType::KnightSpecter, PetType::SpearmanSpecter, PetType::TheifSpecter}) {
        Monster* m = Spawn(s, t, 5);
        // With None as its element the monster takes factor 1.0 from Water and from None attacks,
        // as in the factor table above.
        EXPECT_EQ(m->eMonsterProperty, P::None);
        EXPECT_EQ(m->nCurHp, m->nHealth);
        m->gameObject()->SetActive(false);
    }
}
