// Every hero skill cast on the battlefield: which monsters its range and shape reach.
#include <gtest/gtest.h>

#include <vector>

#include "battle_scene_fixture.h"
#include "battle/Bullet.h"
#include "data/DamageRules.h"
#include "battle/Monster.h"
#include "data/PlayerSkillDatabase.h"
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

// The first sub-effect of that pool index that is out, after frames of the fight (null if none).
engine::GameObject* AwaitSubEffect(Field& f, int index, int frames) {
    for (int i = 0; i < frames; ++i) {
        for (engine::GameObject* g : f.hub->poolManager->listPlayerBulletSubEffectPools[static_cast<size_t>(index)])
            if (g->activeSelf()) return g;
        f.engine->AdvanceFrames(1);
    }
    return nullptr;
}

// Monsters kept far off (out of every skill's range) until the area is out, then put at offsets
// from its centre: which of them it hits tells its radius and shape.
struct Neighbour {
    engine::Vector2 offset;  // from the area's centre
    bool hit;
};

std::vector<Monster*> Around(const engine::GameObject* area, const std::vector<Neighbour>& ns,
                             const std::vector<Monster*>& far) {
    const engine::Vector3 c = area->transform()->position();
    std::vector<Monster*> placed;
    for (size_t i = 0; i < ns.size(); ++i) {
        far[i]->transform()->SetPosition({c.x + ns[i].offset.x, c.y + ns[i].offset.y, 0});
        placed.push_back(far[i]);
    }
    return placed;
}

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

// The bullet's explosion is a circle of radius 1 at the explosion's scale, 0.5 and 0.75 after the
// second pick; monster bodies are 0.8 wide. It deals fBoomDamage + a fifth of the hero's attack, as Fire.
TEST(HeroSkills, TheBulletExplosionHitsWhatItsScaledCircleReaches) {
    struct Case {
        int picks;  // of option 4
        float scale;
        std::vector<Neighbour> neighbours;
    };
    const std::vector<Case> cases = {
        {1, 0.5f, {{{0, 0.8f}, true}, {{0, -1.0f}, false}, {{0.8f, 0.8f}, false}, {{0.75f, 0.75f}, true}}},
        {2, 0.75f, {{{0, 1.0f}, true}, {{0, -1.3f}, false}, {{1.0f, 0.8f}, true}, {{1.05f, 1.05f}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picks);
        Field f;
        f.Hold(PlayerSkillType::Bullet);
        PlayerSkillData& held = *f.player->listPlayerSkill[0];
        for (int i = 0; i < c.picks; ++i) held.UpgradeOption(4);
        std::vector<Monster*> far;
        for (size_t i = 0; i < c.neighbours.size(); ++i) far.push_back(f.Dummy({-40, 40.0f + 3.0f * static_cast<float>(i)}));
        Monster* target = f.Dummy({5, 0});
        engine::GameObject* boom = AwaitSubEffect(f, 0, 120);
        ASSERT_NE(boom, nullptr) << "no explosion";
        EXPECT_FLOAT_EQ(boom->transform()->localScale().x, c.scale);
        EXPECT_NEAR(boom->transform()->position().x, target->transform()->position().x, 1e-4f);
        const std::vector<Monster*> ms = Around(boom, c.neighbours, far);
        f.engine->AdvanceFrames(3);
        for (size_t i = 0; i < ms.size(); ++i)
            EXPECT_EQ(ms[i]->nCurHp < ms[i]->nHealth, c.neighbours[i].hit) << "neighbour " << i;
        const float damage = (held.fBoomDamage + f.player->fAtk / 5.0f) * ms[0]->CheckProperty(PropertyType::Fire);
        EXPECT_EQ(ms[0]->nHealth - ms[0]->nCurHp, static_cast<int>(battle::AfterDefence(damage, ms[0]->fDef)));
    }
}

// The lightning's magnetic field is a circle of radius 1.5 at scale 1 where the strike fell; it
// hits a monster at every entry, with the field's damage, for its hold time of 1 s.
TEST(HeroSkills, TheMagneticFieldHitsWhatItsCircleReachesAtEveryEntryForItsHoldTime) {
    Field f;
    f.Hold(PlayerSkillType::Lightning);
    PlayerSkillData& held = *f.player->listPlayerSkill[0];
    held.UpgradeOption(3);
    ASSERT_TRUE(held.bIsMagneticField);
    const std::vector<Neighbour> ns = {
        {{0, 1.8f}, true}, {{0, -2.0f}, false}, {{1.4f, 1.4f}, true}, {{-1.5f, 1.5f}, false}, {{1.8f, 0}, true}};
    std::vector<Monster*> far;
    for (size_t i = 0; i < ns.size(); ++i) far.push_back(f.Dummy({-40, 40.0f + 3.0f * static_cast<float>(i)}));
    Monster* target = f.Dummy({5, 0});
    engine::GameObject* field = AwaitSubEffect(f, 1, 120);
    ASSERT_NE(field, nullptr) << "no field";
    EXPECT_NEAR(field->transform()->position().x, target->transform()->position().x, 1e-4f);
    const std::vector<Monster*> ms = Around(field, ns, far);
    f.engine->AdvanceFrames(3);
    for (size_t i = 0; i < ms.size(); ++i) EXPECT_EQ(ms[i]->nCurHp < ms[i]->nHealth, ns[i].hit) << "neighbour " << i;
    const int once = ms[0]->nHealth - ms[0]->nCurHp;
    const float damage = held.fMagneticDamage * ms[0]->CheckProperty(PropertyType::Lightning);
    EXPECT_EQ(once, static_cast<int>(battle::AfterDefence(damage, ms[0]->fDef)));
    // Out and in again: hit again; standing inside: nothing more.
    const engine::Vector3 c = field->transform()->position();
    ms[0]->transform()->SetPosition({c.x, c.y + 5, 0});
    f.engine->AdvanceFrames(3);
    ms[0]->transform()->SetPosition({c.x, c.y + 1.8f, 0});
    f.engine->Advance(0.2);
    EXPECT_EQ(ms[0]->nHealth - ms[0]->nCurHp, 2 * once);
    // Gone after its hold time: a monster walking in then is not hit.
    f.engine->Advance(1.0 - 0.25);
    EXPECT_FALSE(field->activeSelf());
    ms[1]->transform()->SetPosition({c.x, c.y, 0});
    f.engine->AdvanceFrames(3);
    EXPECT_EQ(ms[1]->nCurHp, ms[1]->nHealth);
}
