// The fight on the battlefield: targeting radii, the hero's cool-downs and casts, projectiles
// and their pierce, monsters walking, striking the shield and their debuffs, and pooled bodies
// set up anew.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "battle/CoinPoolManager.h"
#include "battle/Monster.h"
#include "battle/PlayerScanner.h"
#include "battle/PlayerSkill.h"
#include "battle/SkillButton.h"
#include "core/PoolManager.h"
#include "engine/gfx/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

namespace {

// A running fight without the wave loop: the test places the monsters.
struct Field : BattleScene {
    Field() {
        StartFightWithoutWaves();
    }
    Monster* Spawn(engine::Vector2 at, int level = 1) {
        auto* m = hub->poolManager->GetMonster()->GetComponent<Monster>();
        m->SetData(PetType::BrownBear, level, 1, false);
        m->transform()->SetPosition({at.x, at.y, 0});
        return m;
    }
    // A monster that does not die of the hero's shots.
    Monster* Dummy(engine::Vector2 at) {
        Monster* m = Spawn(at, 1);
        m->nCurHp = m->nHealth = 1 << 30;
        m->fMoveSpd = 0;
        return m;
    }
    int ActiveSkillObjects(PlayerSkillType t) {
        int n = 0;
        for (engine::GameObject* g : hub->poolManager->listPlayerBulletPools[static_cast<size_t>(t)]) n += g->activeSelf();
        return n;
    }
};

}  // namespace

TEST(Fight, ScannerRadiiAndTies) {
    Field f;
    PlayerScanner& scan = *f.player->playerScanner;
    const engine::Vector3 hero = f.player->transform()->position();
    Monster* a = f.Dummy({hero.x + 4.9f, hero.y + 4.9f});  // 6.93 away, inside the 10 x 10 square
    EXPECT_EQ(scan.GetNearestCircle(5), nullptr);
    EXPECT_EQ(scan.GetRandomEnemyCircle(5), nullptr);
    EXPECT_EQ(scan.GetRandomEnemyBox(5), a->gameObject());
    // A body that reaches into the circle while its position lies outside it: found at random,
    // never as the nearest.
    Monster* b = f.Dummy({hero.x + 5.2f, hero.y});  // its box reaches 0.4 to the left
    EXPECT_EQ(scan.GetRandomEnemyCircle(5), b->gameObject());
    EXPECT_EQ(scan.GetNearestCircle(5), nullptr);
    EXPECT_EQ(scan.GetNearestCircle(5.3f), b->gameObject());
    // Two at equal distance: the first listed (the older collider) wins.
    Monster* c = f.Dummy({hero.x, hero.y + 3});
    Monster* d = f.Dummy({hero.x, hero.y - 3});
    (void)d;
    EXPECT_EQ(scan.GetNearestCircle(4), c->gameObject());
    EXPECT_TRUE(scan.GetPleyerLayer(100).empty());
}

TEST(Fight, TheArrowIsCastWhenItsCoolDownHasRunOutAndAMonsterIsInRange) {
    Field f;
    Player& p = *f.player;
    ASSERT_EQ(p.listPlayerSkill.size(), 1u);
    PlayerSkillData& arrow = *p.listPlayerSkill[0];
    EXPECT_FLOAT_EQ(arrow.fSkillRange, 15);
    EXPECT_FLOAT_EQ(arrow.fSkillCoolDown, 2);
    // No monster: the cool-down keeps falling.
    const float before = arrow.fCurSkillCoolDown;
    f.engine->Advance(1.0);
    EXPECT_LT(arrow.fCurSkillCoolDown, before - 0.9f);
    EXPECT_EQ(f.ActiveSkillObjects(PlayerSkillType::Arrow), 0);
    // Out of range (15.5 away), then in range: cast at once, the cool-down restarts at the cast.
    Monster* m = f.Dummy({p.transform()->position().x + 15.5f, p.transform()->position().y});
    f.engine->Advance(0.2);
    EXPECT_EQ(f.ActiveSkillObjects(PlayerSkillType::Arrow), 0);
    m->transform()->SetPosition({p.transform()->position().x + 14.0f, p.transform()->position().y, 0});
    const long steps = f.engine->physicsSteps();
    while (f.engine->physicsSteps() == steps) f.engine->AdvanceFrames(1);
    EXPECT_FLOAT_EQ(arrow.fCurSkillCoolDown, 2.0f);
    // The button's fill starts full and empties step by step over the 2 s (its first pass runs
    // inside the cast, the second after that step).
    SkillButton* button = p.skillButtons[0];
    EXPECT_NEAR(button->imageCoolDown->fillAmount(), 0.98f, 1e-5f);
    const long castStep = f.engine->physicsSteps();
    while (f.engine->physicsSteps() < castStep + 50) f.engine->AdvanceFrames(1);
    EXPECT_NEAR(button->imageCoolDown->fillAmount(), 0.48f, 1e-4f);
    // The arrow leaves 0.2 s after the cast and flies 13 units a second: it has hit by now.
    f.engine->Advance(0.5);
    EXPECT_LT(m->nCurHp, m->nHealth);
}

TEST(Fight, AnArrowOfPierceOneHitsOneMonsterAndOfPierceThreeThree) {
    for (int pierce : {1, 3}) {
        Field f;
        PlayerSkillData& arrow = *f.player->listPlayerSkill[0];
        arrow.nSkillThroughCount = pierce;
        arrow.fSkillCoolDown = 100;  // one cast
        const engine::Vector3 hero = f.player->transform()->position();
        std::vector<Monster*> row;
        for (int i = 0; i < 4; ++i) row.push_back(f.Dummy({hero.x + 5.0f + 1.5f * static_cast<float>(i), hero.y + 0.3f}));
        f.engine->Advance(2.0);
        int hit = 0;
        for (Monster* m : row) hit += m->nCurHp < m->nHealth ? 1 : 0;
        EXPECT_EQ(hit, pierce);
        EXPECT_EQ(f.ActiveSkillObjects(PlayerSkillType::Arrow), 0);
    }
}

TEST(Fight, AMonsterWalksLeftAndStrikesTheShieldEveryTwoSeconds) {
    Field f;
    Player& p = *f.player;
    p.listPlayerSkill.clear();
    const float wallX = p.objectShield->transform()->position().x;
    Monster* m = f.Spawn({wallX + 2.0f, p.objectShield->transform()->position().y}, 10);
    const int hp = p.nCurShieldHp;
    // 1.2 units at 0.35 per second: at the shield after about 3.4 s.
    f.engine->Advance(3.0);
    EXPECT_EQ(m->eMonsterState, Monster::MonsterState::Running);
    EXPECT_NEAR(m->transform()->position().x, wallX + 2.0f - 0.35f * 3.0f, 0.03f);
    f.engine->Advance(0.6);
    EXPECT_TRUE(m->bIsAttacking);
    // The strike lands 1.7 s into the cycle; the next one 2 s later.
    f.engine->Advance(1.6);
    EXPECT_LT(p.nCurShieldHp, hp);
    const int afterOne = p.nCurShieldHp;
    f.engine->Advance(1.8);
    EXPECT_EQ(p.nCurShieldHp, afterOne);
    f.engine->Advance(0.4);
    EXPECT_LT(p.nCurShieldHp, afterOne);
}

TEST(Fight, StunsOverlapAndAFrozenMonsterStands) {
    Field f;
    f.player->listPlayerSkill.clear();
    Monster* m = f.Spawn({5, 0}, 1);
    m->AddDebuff(DebuffType::Stun, 2, 0);
    f.engine->Advance(1.0);
    m->AddDebuff(DebuffType::Stun, 2, 0);
    const float x = m->transform()->position().x;
    f.engine->Advance(0.95);
    EXPECT_TRUE(m->bIsStun);
    EXPECT_NEAR(m->transform()->position().x, x, 1e-4f);
    f.engine->Advance(0.1);  // the first stun's end frees it, though the second still runs
    EXPECT_FALSE(m->bIsStun);
    m->AddDebuff(DebuffType::Freezing, 1.5f, 0);
    EXPECT_FLOAT_EQ(m->anim->speed, 0);
    f.engine->Advance(1.55);
    EXPECT_FALSE(m->bIsFreezing);
    EXPECT_FLOAT_EQ(m->anim->speed, 1);
}

TEST(Fight, BurnTicksThreeTimesASecondApart) {
    Field f;
    f.player->listPlayerSkill.clear();
    Monster* m = f.Spawn({5, 0}, 1);  // 24 HP, defence 0.3, Lightning: Darkness does 1.0
    m->AddDebuff(DebuffType::Burn, 0, 8.3f);
    EXPECT_EQ(m->nCurHp, 24 - 8);
    f.engine->Advance(1.01);
    EXPECT_EQ(m->nCurHp, 24 - 16);
    f.engine->Advance(1.0);
    EXPECT_EQ(m->eMonsterState, Monster::MonsterState::Dead);
}

TEST(Fight, APooledMonsterComesBackInItsDefaultStateWithNothingOfItsLastLife) {
    Field f;
    f.player->listPlayerSkill.clear();
    Monster* m = f.Spawn({5, 0}, 1);
    m->anim->SetBool("Action", true);
    m->anim->SetTrigger("Attack");
    m->AddDebuff(DebuffType::Freezing, 5, 0);
    f.engine->Advance(0.2);
    m->Hit(1000, 0, PropertyType::Fire, 0);
    f.engine->Advance(0.6);
    ASSERT_FALSE(m->gameObject()->activeSelf());
    engine::GameObject* again = f.hub->poolManager->GetMonster();
    ASSERT_EQ(again, m->gameObject());
    m->SetData(PetType::BrownBear, 3, 1, false);
    EXPECT_EQ(m->anim->GetCurrentStateInfo().name, "Idle");
    EXPECT_FALSE(m->anim->GetBool("Action"));
    EXPECT_FALSE(m->anim->IsTriggerSet("Attack"));
    EXPECT_FLOAT_EQ(m->anim->speed, 1);
    EXPECT_FALSE(m->bIsFreezing);
    EXPECT_EQ(m->eMonsterState, Monster::MonsterState::Idel);
    EXPECT_TRUE(m->boxCollider->enabled());
    EXPECT_EQ(m->nCurHp, m->nHealth);
}

TEST(Fight, ABoomerangHitsOutAndBackEndsAtTheHeroAndAtTheLatestAtItsLifetime) {
    for (bool heroThere : {true, false}) {
        Field f;
        Player& p = *f.player;
        p.listPlayerSkill.clear();
        p.AddNewSkill(PlayerSkillType::Boomerang);
        p.listPlayerSkill[0]->fSkillCoolDown = 100;  // one throw
        if (!heroThere) p.gameObject()->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        const engine::Vector3 muzzle = p.transformBulletStartPos->position();
        Monster* m = f.Dummy({muzzle.x + 6.0f, muzzle.y});
        int hits = 0;
        int last = m->nCurHp;
        double ended = -1;
        const double start = f.engine->gameTime();
        for (int frame = 0; frame < 60 * 8; ++frame) {
            f.engine->AdvanceFrames(1);
            if (m->nCurHp != last) {
                ++hits;
                last = m->nCurHp;
            }
            if (ended < 0 && frame > 10 && f.ActiveSkillObjects(PlayerSkillType::Boomerang) == 0)
                ended = f.engine->gameTime() - start;
        }
        EXPECT_EQ(hits, 2) << (heroThere ? "hero" : "no hero");
        if (heroThere) {
            EXPECT_GT(ended, 1.0);
            EXPECT_LT(ended, 2.5);
        } else {
            EXPECT_NEAR(ended, 5.0, 0.1);  // the lifetime cap ends it
        }
    }
}

// Arrow, Bullet and Sword projectiles end at a wall; with no wall to meet they end at the same
// lifetime cap as the boomerang.
TEST(Fight, AProjectileThatNeverMeetsAWallEndsAtTheLifetimeCap) {
    for (PlayerSkillType type : {PlayerSkillType::Arrow, PlayerSkillType::Bullet, PlayerSkillType::Sword}) {
        SCOPED_TRACE(static_cast<int>(type));
        Field f;
        Player& p = *f.player;
        p.listPlayerSkill.clear();
        p.AddNewSkill(type);
        p.listPlayerSkill[0]->fSkillCoolDown = 100;  // one cast
        for (const char* wall : {"wallRight", "wallLeft", "wallTop", "wallBottom"})
            f.engine->world().Find(wall)->GetComponent<engine::Collider2D>()->SetEnabled(false);
        const engine::Vector3 muzzle = p.transformBulletStartPos->position();
        Monster* m = f.Dummy({muzzle.x + 6.0f, muzzle.y + 3.0f});
        double start = -1, ended = -1;
        for (int frame = 0; frame < 60 * 8 && ended < 0; ++frame) {
            f.engine->AdvanceFrames(1);
            const int flying = f.ActiveSkillObjects(type);
            if (start < 0 && flying > 0) {
                start = f.engine->gameTime();
                m->gameObject()->SetActive(false);  // nothing left to hit: only the cap can end it
            }
            if (start >= 0 && flying == 0) ended = f.engine->gameTime() - start;
        }
        ASSERT_GE(start, 0) << "never cast";
        EXPECT_NEAR(ended, 5.0, 0.05);
    }
}

TEST(Fight, DuringTheTamingTutorialStepTheShieldLosesNothingButStillReflects) {
    Field f;
    f.hub->nTutorialTalkIndex = 1;
    Player& p = *f.player;
    p.fReflexDamage = 5;
    Monster* m = f.Spawn({-6, 0}, 1);
    const int hp = p.nCurShieldHp;
    p.HitShield(m, 50, 0, PropertyType::Fire);
    EXPECT_EQ(p.nCurShieldHp, hp);
    EXPECT_EQ(m->nCurHp, m->nHealth - static_cast<int>(5 * 0.95f - m->fDef));
    EXPECT_TRUE(f.hub->bIsStageStart);
}

TEST(Fight, ADyingMonsterDropsACoinThatFadesWithinASecond) {
    Field f;
    f.player->listPlayerSkill.clear();
    auto* coins = CoinPoolManager::instance;
    ASSERT_NE(coins, nullptr);
    Monster* a = f.Spawn({3, 0}, 1);
    Monster* b = f.Spawn({4, 1}, 1);
    a->Hit(1000, 0, PropertyType::Fire, 0);
    b->Hit(1000, 0, PropertyType::Fire, 0);
    ASSERT_EQ(coins->listPools.size(), 2u);  // both fly at once: two coins
    engine::GameObject* coin = coins->listPools[0];
    EXPECT_NEAR(coin->transform()->position().x, 3.0f, 1e-4f);
    f.engine->Advance(0.3);
    EXPECT_GT(coin->transform()->position().y, 0.0f);  // it pops up
    f.engine->Advance(0.75);
    EXPECT_FALSE(coin->activeSelf());
    Monster* c = f.Spawn({5, 0}, 1);
    c->Hit(1000, 0, PropertyType::Fire, 0);
    EXPECT_EQ(coins->listPools.size(), 2u);  // a free coin is used again
    EXPECT_TRUE(coin->activeSelf());
}
