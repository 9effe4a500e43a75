// Battle pets on the battlefield: summoning with meat and cool-downs, pets that chase, strike and
// cast, hits and deaths, support pets, and the timed passives taken back however they end.
#include <gtest/gtest.h>

#include <string>

#include "battle_scene_fixture.h"
#include "battle/Monster.h"
#include "battle/Pet.h"
#include "battle/PlayerSummonButton.h"
#include "core/PoolManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/PetDatabase.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"

namespace {

// A running fight without the wave loop, with pet d owned and in summon slot 0.
struct PetField : BattleScene {
    int d;
    PetPassiveSkillData passiveBefore;  // the species' shared record, put back afterwards
    explicit PetField(int deckPet) : d(deckPet), passiveBefore(*Row().petPassiveSkillData) {
        hub->petDataInfoList[static_cast<size_t>(d)].bIsOpenPet = true;
        hub->nSelectSummonPetListIndex = {d, -1, -1, -1, -1};
        StartFightWithoutWaves();
    }
    ~PetField() { *Row().petPassiveSkillData = passiveBefore; }
    const PetStat& Row() const { return PetDatabase::Get().petList[static_cast<size_t>(d)]; }
    int ActivePets() const {
        int n = 0;
        for (auto& list : hub->poolManager->listPetPools)
            for (engine::GameObject* g : list) n += g->activeSelf();
        return n;
    }
    Pet* LastActive() const {
        for (auto& list : hub->poolManager->listPetPools)
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->activeSelf()) return (*it)->GetComponent<Pet>();
        return nullptr;
    }
    Pet* Summon() {
        player->nCurMeat = Row().nSummonCost;
        player->fSummonCooldown[0] = 0;
        player->PushSummonButton(0);
        return LastActive();
    }
    // A monster that does not die and does not walk.
    Monster* Dummy(engine::Vector2 at) { return StandingMonster(at); }
};

// The table's timed-passive species are few; any summoned pet is given one on its live record
// (SetPet refills the record from the species at the next set-up) and applies it as a summon does.
void GivePassive(Pet& pet, PassiveSkillType t, float seconds) {
    pet.petStat->petPassiveSkillData->eSkillType = t;
    pet.petStat->petPassiveSkillData->fSkillMaintainTime = seconds;
    pet.UsePassiveSkill();
}

}  // namespace

TEST(Pets, ASummonSpendsItsMeatStartsTheCoolDownAndPlacesThePetAtAnEntryPoint) {
    PetField f(0);
    Player& p = *f.player;
    const PetStat& row = f.Row();
    ASSERT_GT(row.nSummonCost, 0);
    ASSERT_GT(row.fSummonCooldown, 0);

    p.nCurMeat = row.nSummonCost - 1;  // one short: refused
    p.PushSummonButton(0);
    EXPECT_EQ(f.ActivePets(), 0);
    EXPECT_EQ(p.nCurMeat, row.nSummonCost - 1);

    p.nCurMeat = row.nSummonCost + 3;  // enough for one: exactly the cost goes
    p.PushSummonButton(0);
    p.PushSummonButton(0);  // same frame: refused by the cool-down
    EXPECT_EQ(f.ActivePets(), 1);
    EXPECT_EQ(p.nCurMeat, 3);
    EXPECT_EQ(p.textMeatCount->text(), "3 / " + std::to_string(p.nMaximumMeatAmount));
    EXPECT_FLOAT_EQ(p.fSummonCooldown[0], row.fSummonCooldown);
    EXPECT_FLOAT_EQ(p.buttonsSummonList[0]->imageCoolDown->fillAmount(), 1.0f - engine::Time::FixedDeltaTime() / row.fSummonCooldown);

    Pet* pet = f.LastActive();
    ASSERT_NE(pet, nullptr);
    EXPECT_FALSE(pet->bIsSuportPet);
    EXPECT_EQ(pet->petStat->nCurHp, pet->petStat->nHp);
    const engine::Vector3 at = pet->transform()->position();
    bool onEntryPoint = false;
    for (size_t k = 1; k < p.transformPetEntryPositionList.size(); ++k)
        onEntryPoint |= p.transformPetEntryPositionList[k]->position().x == at.x &&
                        p.transformPetEntryPositionList[k]->position().y == at.y;
    EXPECT_TRUE(onEntryPoint);

    // Once the cool-down has run out the button summons again: no limit on pets in the field.
    f.engine->Advance(row.fSummonCooldown + 0.1);
    p.nCurMeat = row.nSummonCost;
    p.PushSummonButton(0);
    EXPECT_EQ(f.ActivePets(), 2);
    EXPECT_EQ(p.nCurMeat, 0);
}

TEST(Pets, ASummonedPetWalksToAMonsterCastsItsSkillThereAndThenStrikesIt) {
    PetField f(0);
    Pet* pet = f.Summon();
    ASSERT_NE(pet, nullptr);
    const engine::Vector3 start = pet->transform()->position();
    Monster* m = f.Dummy({start.x + 6, start.y});
    const int hp = m->nCurHp;
    // Skill ready: the pet closes in to the skill's reach, charges and casts at the monster.
    const PetSkillData& skill = *pet->petStat->petSkillData;
    const int skillPool = static_cast<int>(skill.eSkillType);
    bool cast = false;
    for (int i = 0; i < 600 && !cast; ++i) {
        f.engine->AdvanceFrames(1);
        for (engine::GameObject* g : f.hub->poolManager->listSkillPools[static_cast<size_t>(skillPool)])
            cast |= g->activeSelf();
    }
    ASSERT_TRUE(cast) << "the skill was never cast";
    EXPECT_GT(pet->transform()->position().x, start.x) << "the pet walked towards the monster";
    EXPECT_GT(pet->fCurSkillCoolDown, 0);
    // Then basic attacks until the cool-down is over: the monster loses HP to both.
    f.engine->Advance(3.0);
    EXPECT_LT(m->nCurHp, hp);
    EXPECT_EQ(pet->objectTarget, m->gameObject());
}

TEST(Pets, HitsTakeAtLeastOneHpNeverGoBelowZeroAndTheLastOneKills) {
    PetField f(0);
    Pet* pet = f.Summon();
    ASSERT_NE(pet, nullptr);
    PetStat& s = *pet->petStat;
    s.fDef = 10;
    const int full = s.nHp;
    pet->Hit(5, 0, s.ePetProperty);  // below the defence: 1
    EXPECT_EQ(s.nCurHp, full - 1);
    pet->Heal(1000000, false);  // never above the maximum
    EXPECT_EQ(s.nCurHp, full);

    pet->bIsInvincibility = true;  // "Miss": nothing lost, not even 1
    pet->Hit(1e9f, 0, s.ePetProperty);
    EXPECT_EQ(s.nCurHp, full);
    pet->bIsInvincibility = false;

    pet->Hit(1e9f, 0, s.ePetProperty);
    EXPECT_EQ(s.nCurHp, 0);
    EXPECT_EQ(s.ePetState, PetState::Dead);
    EXPECT_FALSE(pet->boxCollider->enabled());
    pet->Hit(1e9f, 0, s.ePetProperty);  // a dead pet takes nothing more
    EXPECT_EQ(s.nCurHp, 0);
    f.engine->Advance(0.45);
    EXPECT_TRUE(pet->gameObject()->activeSelf());
    f.engine->Advance(0.1);
    EXPECT_FALSE(pet->gameObject()->activeSelf()) << "back to the pool half a second after death";
    // The body is reused by the next summon, alive and whole.
    Pet* again = f.Summon();
    EXPECT_EQ(again, pet);
    EXPECT_EQ(again->petStat->nCurHp, again->petStat->nHp);
    EXPECT_TRUE(again->boxCollider->enabled());
}

TEST(Pets, AMonsterStrikeReachesASummonedPet) {
    PetField f(0);
    Pet* pet = f.Summon();
    ASSERT_NE(pet, nullptr);
    const int full = pet->petStat->nHp;
    pet->petStat->fMoveSpd = 0;
    pet->petStat->fRange = 0;  // it never reaches back
    pet->fCurSkillCoolDown = 1000;
    auto* m = f.hub->poolManager->GetMonster()->GetComponent<Monster>();
    m->SetData(PetType::BrownBear, 1, 1, false);
    const engine::Vector3 at = pet->transform()->position();
    m->transform()->SetPosition({at.x + 0.7f, at.y, 0});
    f.engine->Advance(2.5);
    EXPECT_LT(pet->petStat->nCurHp, full);
}

// However a Berserker's effect ends, the species' shared skill record gets its damage back.
TEST(Pets, ABerserkerGivesBackItsSkillBonusHoweverItsEffectEnds) {
    struct Case {
        const char* how;
        void (*end)(PetField&, Pet&);
        bool sameSpecies;  // the pet is still of the Berserker's species afterwards
    };
    const Case cases[] = {
        {"its time runs out", [](PetField& f, Pet&) { f.engine->Advance(30.1); }, true},
        {"it dies", [](PetField& f, Pet& p) { p.Hit(1e9f, 0, PropertyType::None); f.engine->Advance(0.6); }, true},
        {"it leaves the field with the pool", [](PetField& f, Pet&) { f.hub->poolManager->HideAll(); }, true},
        {"the body is reused for another species", [](PetField& f, Pet& p) { p.SetPet(f.d + 1, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        PetField f(0);
        Pet* pet = f.Summon();
        ASSERT_NE(pet, nullptr);
        pet->fCurSkillCoolDown = 1000;  // no cast to muddle the record
        PetSkillData& shared = *pet->petStat->petSkillData;
        ASSERT_EQ(&shared, f.Row().petSkillData.get()) << "the record is the table's";
        const float base = shared.fSkillDamage;
        const float atk = pet->petStat->fAtk;
        GivePassive(*pet, PassiveSkillType::Berserker, 30);
        EXPECT_FLOAT_EQ(shared.fSkillDamage, base * 1.15f) << "the bonus is on while the effect runs";
        EXPECT_FLOAT_EQ(pet->petStat->fAtk, atk * 1.3f);
        f.engine->Advance(1.0);
        c.end(f, *pet);
        EXPECT_FLOAT_EQ(shared.fSkillDamage, base);
        if (c.sameSpecies) { EXPECT_FLOAT_EQ(pet->petStat->fAtk, atk); }
    }
}

TEST(Pets, TimedPassivesLastTheirTimeThenGiveBackWhatTheyAdded) {
    PetField f(0);
    Pet* pet = f.Summon();
    ASSERT_NE(pet, nullptr);
    PetStat& s = *pet->petStat;
    const int full = s.nHp;
    GivePassive(*pet, PassiveSkillType::Shield, 2);
    pet->Hit(1e9f, 0, PropertyType::None);  // "Miss"
    EXPECT_EQ(s.nCurHp, full);
    f.engine->Advance(2.05);
    EXPECT_FALSE(pet->bIsInvincibility);

    s.fAtkSpd = 50;
    const float move = s.fMoveSpd;
    GivePassive(*pet, PassiveSkillType::SpeedUp, 3);
    EXPECT_FLOAT_EQ(s.fAtkSpd, 65);  // an attack then waits 1.5 - 0.65 = 0.85 s
    EXPECT_FLOAT_EQ(s.fMoveSpd, move * 1.3f);
    f.engine->Advance(3.05);
    EXPECT_FLOAT_EQ(s.fAtkSpd, 50);
    EXPECT_FLOAT_EQ(s.fMoveSpd, move);

    pet->Hit(1e9f, 0, PropertyType::None);
    EXPECT_EQ(s.nCurHp, 0);
}

TEST(Pets, ASupportPetStandsAndCastsOnlyWithinFifteenAtTwiceTheCoolDown) {
    BattleScene s;
    s.hub->nTutorialTalkIndex = 22;
    s.hub->petDataInfoList[0].bIsOpenPet = true;
    s.player->nSuportPetIndex = {0, -1};
    s.StartStage(0);
    s.engine->Advance(1.1);
    s.hub->StopCoroutine(s.hub->coStageCoroutine);
    s.hub->nRequiredHuntMonsterCount = 1000;
    Pet* pet = s.player->petSuport[0];
    ASSERT_TRUE(pet->gameObject()->activeSelf());
    EXPECT_TRUE(pet->bIsSuportPet);
    EXPECT_FALSE(s.player->petSuport[1]->gameObject()->activeSelf());
    const engine::Vector3 at = pet->transform()->position();
    auto* m = s.hub->poolManager->GetMonster()->GetComponent<Monster>();
    m->SetData(PetType::BrownBear, 1, 1, false);
    m->nCurHp = m->nHealth = 1 << 30;
    m->fMoveSpd = 0;
    m->transform()->SetPosition({at.x + 16, at.y, 0});
    s.engine->Advance(2.0);
    EXPECT_FLOAT_EQ(pet->fCurSkillCoolDown, 0) << "nothing within 15";
    m->transform()->SetPosition({at.x + 14, at.y, 0});
    s.engine->Advance(2.0);  // the longest charge is 1.5 s
    EXPECT_GT(pet->fCurSkillCoolDown, pet->petStat->petSkillData->fSkillCoolDown) << "twice the cool-down";
    EXPECT_EQ(pet->transform()->position().x, at.x) << "a support pet never moves";
}

// A heal skill heals every pet around by the bare skill damage, and the caster once more (the
// scan finds it too, so it is healed twice).
TEST(Pets, AHealSkillHealsThePetsAroundByItsDamageAndTheCasterTwice) {
    const auto& pets = PetDatabase::Get().petList;
    int row = -1;
    for (size_t i = 0; i < pets.size() && row < 0; ++i)
        if (PetSkillData::IsHealingSkill(pets[i].petSkillData->eSkillType)) row = static_cast<int>(i);
    ASSERT_GE(row, 0) << "no heal species in the pet table";
    PetField f(row);
    Pet* healer = f.Summon();
    ASSERT_NE(healer, nullptr);
    f.player->fSummonCooldown[0] = 0;
    Pet* other = f.Summon();
    ASSERT_NE(other, healer);
    other->fCurSkillCoolDown = 1000;  // only the first one casts
    for (Pet* p : {healer, other}) {
        p->petStat->nHp = 1 << 20;
        p->petStat->nCurHp = 1000;
        p->petStat->fMoveSpd = 0;
    }
    const int amount = static_cast<int>(healer->petStat->petSkillData->fSkillDamage);
    ASSERT_GT(amount, 0);
    const engine::Vector3 at = healer->transform()->position();
    f.Dummy({at.x + 1, at.y});
    f.engine->Advance(2.2);  // the longest charge, the cast and its half second
    EXPECT_EQ(healer->petStat->nCurHp, 1000 + 2 * amount);
    EXPECT_EQ(other->petStat->nCurHp, 1000 + amount);
}

TEST(Pets, EffectsAreBurstsThatEndAndThePetShowsItsSpeciesBody) {
    PetField f(0);
    Pet* pet = f.Summon();
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->particleSummonEffect, nullptr);
    // The summon bursts over the pet, then goes: nothing stays in front of the body.
    EXPECT_TRUE(pet->particleSummonEffect->activeSelf());
    f.engine->Advance(1.5);
    EXPECT_FALSE(pet->particleSummonEffect->activeSelf());
    EXPECT_TRUE(pet->gameObject()->activeSelf());
    // A heal does the same.
    pet->Heal(1, false);
    EXPECT_TRUE(pet->particleHeal->activeSelf());
    f.engine->Advance(1.5);
    EXPECT_FALSE(pet->particleHeal->activeSelf());
    // The body is the species' own look, with no text drawn into it (a body is mirrored with its
    // facing; text never is).
    ASSERT_NE(pet->spriter, nullptr);
    ASSERT_NE(pet->spriter->sprite, nullptr);
    EXPECT_TRUE(pet->spriter->sprite->label.empty()) << pet->spriter->sprite->label;
    EXPECT_EQ(pet->spriter->sprite->path.rfind("PetSpriteAsset/" + f.Row().strPetName + "/", 0), 0u)
        << pet->spriter->sprite->path;
    // A second summon of the same pet bursts again.
    f.engine->Advance(f.Row().fSummonCooldown + 0.1);
    Pet* again = f.Summon();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->particleSummonEffect->activeSelf());
}
