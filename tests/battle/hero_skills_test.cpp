// Every hero skill cast on the battlefield: which monsters its range and shape reach.
#include <gtest/gtest.h>

#include <vector>

#include "BattleScene.h"
#include "battle/Monster.h"
#include "battle/PlayerSkillDatabase.h"
#include "core/PoolManager.h"

namespace {

struct Field : BattleScene {
    Field() {
        StartFightWithoutWaves();
        player->fCriPer = 0;
    }
    Monster* Dummy(engine::Vector2 offset) {
        auto* m = hub->poolManager->GetMonster()->GetComponent<Monster>();
        m->SetData(PetType::BrownBear, 1, 1, false);
        const engine::Vector3 hero = player->transform()->position();
        m->transform()->SetPosition({hero.x + offset.x, hero.y + offset.y, 0});
        m->nCurHp = m->nHealth = 1 << 30;
        m->fMoveSpd = 0;
        return m;
    }
    // The hero holds that one skill, cast once.
    void Hold(PlayerSkillType t) {
        player->listPlayerSkill.clear();
        player->AddNewSkill(t);
        player->listPlayerSkill[0]->fSkillCoolDown = 100;
        player->listPlayerSkill[0]->fCurSkillCoolDown = 0;
    }
};

struct Target {
    engine::Vector2 offset;  // from the hero
    bool hit;
};

}  // namespace

TEST(HeroSkills, EachSkillHitsWhatItsRangeAndShapeReach) {
    using T = PlayerSkillType;
    struct Case {
        T type;
        double seconds;
        std::vector<Target> monsters;  // the first is the one the cast aims at
    };
    const std::vector<Case> cases = {
        {T::Arrow, 1.0, {{{5, 0}, true}, {{7, 0}, false}}},           // pierce 1
        {T::Bullet, 1.0, {{{5, 0}, true}, {{7, 0}, false}}},          // pierce 1
        {T::Sword, 1.5, {{{5, 0}, true}, {{7, 0}, true}}},            // passes through all
        {T::Lightning, 1.0, {{{5, 0}, true}, {{16, 0}, false}}},      // strikes one monster in range 14
        {T::Earthquake, 1.5, {{{4, 0}, true}, {{10, 0.3f}, true}, {{10, 2.5f}, false}}},  // a wave along the row
        {T::Boomerang, 3.0, {{{6, 0}, true}, {{14, 0}, false}}},      // turns before it gets that far
        {T::Laser, 0.6, {{{5, 0}, true}, {{8, 3}, false}}},           // burns the nearest
        {T::EnergyBall, 0.2, {{{5, 0}, true}, {{16, 0}, false}}},     // starts on its target
        {T::DarkBurnFlame, 1.0, {{{5, 0}, true}, {{5.5f, 0.5f}, true}, {{9, 0}, false}}},  // an area of radius 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(c.type)]);
        Field f;
        f.Hold(c.type);
        std::vector<Monster*> ms;
        for (const Target& t : c.monsters) ms.push_back(f.Dummy(t.offset));
        f.engine->Advance(c.seconds);
        for (size_t i = 0; i < ms.size(); ++i)
            EXPECT_EQ(ms[i]->nCurHp < ms[i]->nHealth, c.monsters[i].hit) << "monster " << i;
    }
}

TEST(HeroSkills, TheGlacierDropsItsFirstIceOneIntervalOutAlongItsDiagonal) {
    Field f;
    f.Hold(PlayerSkillType::ChainGlacier);
    Monster* target = f.Dummy({6, 0});
    f.engine->AdvanceFrames(1);  // cast on the only monster there is
    // The spawner drifts at 3 a second along a diagonal: 4.5 units out after 1.5 s.
    const float d = 4.5f / std::sqrt(2.0f);
    std::vector<Monster*> corners;
    for (engine::Vector2 dir : {engine::Vector2{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
        corners.push_back(f.Dummy({6 + dir.x * d, dir.y * d}));
    f.engine->Advance(1.35);
    for (Monster* m : corners) EXPECT_EQ(m->nCurHp, m->nHealth);
    f.engine->Advance(0.3);
    int hit = 0;
    for (Monster* m : corners) hit += m->nCurHp < m->nHealth ? 1 : 0;
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(target->nCurHp, target->nHealth);  // the cast itself drops nothing
}

TEST(HeroSkills, TheLaserBurnsItsTargetAndAThirdOfThatBesideTheBeam) {
    Field f;
    f.Hold(PlayerSkillType::Laser);
    const engine::Vector3 muzzle = f.player->transformBulletStartPos->position();
    const engine::Vector3 hero = f.player->transform()->position();
    const float mx = muzzle.x - hero.x, my = muzzle.y - hero.y;
    Monster* target = f.Dummy({mx + 5, my});
    Monster* behind = f.Dummy({mx + 5.35f, my});  // its body reaches back under the beam's end
    // The tick at arming finds no target yet; the first aimed tick comes half a second later.
    f.engine->Advance(0.6);
    const int t1 = target->nHealth - target->nCurHp;
    const int b1 = behind->nHealth - behind->nCurHp;
    ASSERT_GT(t1, 0);
    EXPECT_NEAR(b1, t1 / 3, 1);
    // Every half second of game time again.
    f.engine->Advance(0.5);
    EXPECT_EQ(target->nHealth - target->nCurHp, 2 * t1);
}
