/*
 * Runs a monster through one life and readies the same body for the next. SetData resets it and
 * derives its stats, FixedUpdate then finds a target and walks or starts an attack, and Hit lowers
 * the hit points until Dead gives the rewards and switches the body off. The routines and the
 * physics step talk through eMonsterState, bIsAttacking, bIsStun and bIsFreezing. SetData has to
 * run before a dead body is used again, since Dead leaves its collider off and its state at Dead.
 */
#include "battle/Monster.h"

#include <cmath>
#include <sstream>

#include "battle/ChangeBody.h"
#include "battle/CoinPoolManager.h"
#include "data/DamageRules.h"
#include "battle/MonsterAttack.h"
#include "battle/Player.h"
#include "battle/PlayerScanner.h"
#include "battle/SpriteAnimation.h"
#include "core/FloatingText.h"
#include "core/GameManager.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/tween/Tween.h"
#include "data/PetDatabase.h"
#include "pets/PetSounds.h"
#include "data/PetStat.h"

namespace {

GameManager* Hub() { return GameManager::instance; }
// False without a hub as well, so a monster then neither acts nor takes hits.
bool StageRunning() { return Hub() && Hub()->bIsStageStart; }

engine::GameObject* Child(engine::GameObject* g, const std::string& name) {
    engine::Transform* t = g->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SetActiveIf(engine::GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

void Monster::Start() { Init(); }

// A cloned body's pointers have to lead to its own parts and not to those of the template. A new
// pointer to a part of the body belongs in this list; player and objectWall lie outside the body
// and are left as they are.
void Monster::OnCloned(const engine::CloneMap& map) {
    spriter = map.Remap(spriter);
    changeBody = map.Remap(changeBody);
    rigid = map.Remap(rigid);
    boxCollider = map.Remap(boxCollider);
    anim = map.Remap(anim);
    agent = map.Remap(agent);
    playerScanner = map.Remap(playerScanner);
    colAttackBox = map.Remap(colAttackBox);
    spriteAnimation = map.Remap(spriteAnimation);
    objectElectric = map.Remap(objectElectric);
    objectBurn = map.Remap(objectBurn);
    objectFreezing = map.Remap(objectFreezing);
}

// Runs from Start and again from each SetData. The lookups fill only pointers that are still null,
// while the settings below them are applied every time and undo what the last life left behind.
void Monster::Init() {
    engine::GameObject* g = gameObject();
    if (!spriter)
        if (auto* body = Child(g, "Body")) spriter = body->GetComponent<engine::SpriteRenderer>();
    if (!changeBody)
        if (auto* body = Child(g, "Body")) changeBody = body->GetComponent<ChangeBody>();
    if (!rigid) rigid = g->GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = g->GetComponent<engine::Animator>();
    if (!playerScanner) playerScanner = g->GetComponent<PlayerScanner>();
    if (!boxCollider) boxCollider = g->GetComponent<engine::BoxCollider2D>();
    if (!spriteAnimation) spriteAnimation = g->GetComponentInChildren<SpriteAnimation>(true);
    if (!agent) agent = g->GetComponent<engine::NavMeshAgent>();
    if (!player && Hub()) player = Hub()->player;
    if (!colAttackBox)
        if (auto* box = Child(g, "AttackBox")) colAttackBox = box->GetComponent<engine::BoxCollider2D>();

    if (colAttackBox) {
        colAttackBox->size = {1, 1};
        colAttackBox->gameObject()->SetActive(false);
        colAttackBox->gameObject()->layer = 0;
    }
    if (agent) {
        // The agent may only move the body; turning it as well would tilt the sprite out of the 2D
        // plane.
        agent->updateRotation = false;
        agent->updateUpAxis = false;
        // Off until FixedUpdate needs it, so the agent does not move a body that is still being
        // set up.
        agent->SetEnabled(false);
    }
    if (spriter) {
        spriter->sortingLayerName = "Default";
        spriter->spriteSortPoint = engine::SpriteSortPoint::Pivot;
    }
    if (boxCollider) boxCollider->SetEnabled(true);
    SetActiveIf(objectElectric, false);
    SetActiveIf(objectBurn, false);
    SetActiveIf(objectFreezing, false);
    // The hero's shield is where Chase heads when no target is in range.
    if (Player::instance) objectWall = Player::instance->objectShield;
}

void Monster::SetScale(float fSize) { transform()->SetLocalScale({fSize, fSize, 0}); }

void Monster::SetData(PetType eType, int nLevelIn, float fExpIn, bool bIsBossIn) {
    // Comes first, because everything below uses the component pointers it fills.
    Init();
    // The species picks the hit and death sounds, and says what the body is.
    eMonsterType = eType;
    // Only a boss in a daily dungeon is read from the boss table; any other boss uses the normal
    // row of its species.
    const bool bIsDaily = Hub() && Hub()->bIsDailyDungeon;

    // Looks and element.
    const PetStat* row = (bIsDaily && bIsBossIn) ? PetDatabase::Get().GetBossMonsterInfo(eType)
                                                 : PetDatabase::Get().GetPetInfo(eType);
    if (row) {
        if (changeBody) changeBody->SetLibrary(row->spriteLibraryData);
        eMonsterProperty = row->ePetProperty;
    } else {
        // Species the pet table lacks (a few dungeon monsters): a body of their own name, no
        // element, so they fight like the rest instead of failing the stage.
        int k = static_cast<int>(eType);
        // The range check keeps a species value outside the name list from indexing past its end.
        std::string name = (k >= 0 && k < static_cast<int>(PetStat::strPetNameList.size()))
                               ? PetStat::strPetNameList[static_cast<size_t>(k)]
                               : "Unknown";
        engine::Log::Warning("Monster.SetData: no pet-table row for " + name + "; plain body, no element");
        if (changeBody) changeBody->SetLibrary(engine::Resources::LoadSpriteLibrary("PetSpriteAsset/" + name));
        eMonsterProperty = PropertyType::None;
    }

    // Stats; the divisions of L are integer divisions.
    const int L = nLevelIn;
    nLevel = L;
    // At level 10, L / 4 is 2 and L / 3 is 3: attack is 5 × 2.1 + 2 = 12.5, defence 3 × 1.5 = 4.5,
    // and health 8.25 × 4.75 = 39.19, cut to 39, plus 24 = 63.
    fAtk = static_cast<float>(L) * 0.5f * (static_cast<float>(L / 4) * 0.55f + 1.0f) + 2.0f;
    fDef = static_cast<float>(L) * 0.3f * (static_cast<float>(L / 4) * 0.25f + 1.0f);
    nHealth = static_cast<int>(static_cast<float>(L) * 0.55f * 1.5f * (static_cast<float>(L / 3) * 1.25f + 1.0f)) + 24;
    bIsBoss = bIsBossIn;
    // The level 10 monster becomes a boss with 189 health and 25 attack, and in a daily dungeon
    // with 567 and 37.5. Defence stays the same.
    if (bIsBoss) {
        nHealth = static_cast<int>(static_cast<float>(nHealth) * 3.0f);
        fAtk = 2.0f * fAtk;
        if (bIsDaily) {
            nHealth = nHealth * 3;
            fAtk = fAtk * 1.5f;
        }
    }
    fExp = fExpIn;
    {
        std::ostringstream line;
        line << "몬스터 Level : " << L << " / 몬스터 Atk: " << fAtk << " / 몬스터 Def : " << fDef
             << " / 몬스터 HP : " << nHealth;
        engine::Log::Debug(line.str());
    }

    // A fresh life: nothing of the last one but the hit-sound cool-down.
    nCurHp = nHealth;
    bIsAttacking = false;
    if (colAttackBox) colAttackBox->gameObject()->SetActive(false);
    eMonsterState = MonsterState::Idel;
    if (spriter) {
        // The punch of CoHit moves this transform, so it has to be stopped before the position is
        // reset, or it would go on shifting the body.
        engine::Tweens::Kill(spriter->transform());
        spriter->color = engine::Color::White();
        spriter->transform()->SetLocalPosition({0, 0, 0});
        spriter->flipX = false;
    }
    // Dead can stop a debuff routine before it clears its own flag, so a new life has to clear
    // both. The colour above and the animator speed below are reset for the same reason.
    bIsStun = false;
    bIsFreezing = false;
    objectTarget = nullptr;
    bIsChase = false;
    vecInput = {};
    if (agent) agent->SetEnabled(false);
    if (spriteAnimation) spriteAnimation->AniReset();
    if (anim) {
        anim->speed = 1.0f;
        // A pooled body starts over in its default state with every flag cleared.
        anim->Rebind();
    }

    if (bIsDaily) {
        SetScale(1.0f);
        fMoveSpd = bIsBoss ? 0.1f : 0.35f;
    } else if (bIsBoss) {
        fMoveSpd = 0.15f;
        SetScale(2.0f);
    } else {
        fMoveSpd = 0.35f;
        SetScale(1.0f);
    }

    // Handed over last, so the attack box gets fAtk with the boss factors already in it.
    if (colAttackBox)
        if (auto* attack = colAttackBox->gameObject()->GetComponent<MonsterAttack>())
            attack->SetData(this, fAtk, fCriPer, eMonsterProperty);
}

bool Monster::IsMirrored() const { return spriter && spriter->flipX; }

// Sets only the wish to turn; the next FixedUpdate carries it over to the sprite. An equal x
// counts as right.
void Monster::FaceTo(const engine::Vector3& target) {
    vecInput.x = target.x < transform()->position().x ? -1.0f : 1.0f;
}

// Feeds the animator from the state the last step or a routine left, then decides on the next one.
// A change of state made by Chase therefore shows one step later.
void Monster::FixedUpdate() {
    if (!StageRunning()) return;
    const float dt = engine::Time::FixedDeltaTime();
    if (fHitSoundCoolDownToPlayer > 0) fHitSoundCoolDownToPlayer -= dt;
    // An x of 0 keeps the last facing instead of snapping to the right.
    if (vecInput.x != 0 && spriter) spriter->flipX = vecInput.x < 0;

    if (anim) {
        switch (eMonsterState) {
            case MonsterState::Dead:
                anim->SetBool("Running", false);
                anim->SetBool("Idle", false);
                anim->SetBool("Dead", true);
                break;
            case MonsterState::Running:
                if (!bIsAttacking) {
                    anim->SetBool("Idle", false);
                    anim->SetBool("Running", true);
                }
                break;
            case MonsterState::Idel:
                anim->SetBool("Running", false);
                anim->SetBool("Idle", true);
                break;
            // Nothing to set: CoAttack fires the trigger itself, once for each strike.
            case MonsterState::Attack: break;
        }
    }
    // Holds target and movement still for the whole attack, and keeps Chase from starting a second
    // CoAttack on top of the first.
    if (eMonsterState == MonsterState::Dead || bIsAttacking) return;

    objectTarget = playerScanner ? playerScanner->GetNearestCircle(kTargetRadius) : nullptr;
    // Stun and freezing hold back the next walk or attack. An attack already under way has
    // returned above and runs to its end.
    if (bIsStun || bIsFreezing) {
        eMonsterState = MonsterState::Idel;
        if (agent) agent->SetEnabled(false);
    } else {
        if (agent) agent->SetEnabled(true);
        Chase();
    }

    // Only the walk toward the wall is moved by hand; on a chase the agent moves the body, and
    // both at once would compete. At 0.35 units per second, a step of 0.02 s covers 0.007 units.
    if (eMonsterState == MonsterState::Running && !bIsChase && rigid) {
        engine::Vector2 dir = vecInput.Normalized();
        engine::Vector2 at = rigid->position();
        rigid->MovePosition(at + dir * (fMoveSpd * dt));
    }
}

// Chooses between walking and attacking, with the scanned target first and the wall as fallback.
// It is called only while no attack runs, and it leaves the state alone once the hero is dead.
void Monster::Chase() {
    if (player && player->ePlayerState == Player::PlayerState::Dead) return;
    if (agent && agent->enabled()) agent->speed = fMoveSpd;
    const bool bAction = anim && anim->GetBool("Action");
    engine::Vector3 me = transform()->position();
    if (!objectTarget) {
        if (agent) agent->SetEnabled(false);
        // Only x counts toward the wall, so monsters attack it at whatever height they arrive.
        // Without a wall the distance is 0, and a body to the left of it gets a negative one,
        // which also counts as reached.
        float wallX = objectWall ? objectWall->transform()->position().x : me.x;
        if (me.x - wallX > kReachDistance || bAction) {
            bIsChase = false;
            eMonsterState = MonsterState::Running;
            vecInput = vecInputLEFT;
            return;
        }
        if (objectWall) FaceTo(objectWall->transform()->position());
        StartCoroutine(CoAttack());
        return;
    }
    engine::Vector3 target = objectTarget->transform()->position();
    float dx = target.x - me.x, dy = target.y - me.y;
    // Unlike the wall, a target is measured on both axes: 3 across and 4 up are 5 away.
    if (std::sqrt(dx * dx + dy * dy) > kReachDistance || bAction) {
        bIsChase = true;
        if (eMonsterState != MonsterState::Attack) {
            vecInput = {dx, dy};
            if (agent && agent->enabled()) agent->SetDestination(target);
            eMonsterState = MonsterState::Running;
        }
        return;
    }
    FaceTo(target);
    // Its own position as destination makes the agent stop here instead of pushing on into the
    // target.
    if (agent && agent->enabled()) agent->SetDestination(me);
    if (colAttackBox) StartCoroutine(CoAttack());
}

// One attack takes 2 s: 1.5 s of wind-up, 0.2 s until the blow lands and 0.3 s with the attack box
// on. bIsAttacking is set before the first wait, so the next physics step already sees it. If Dead
// stops the routine halfway, the SetData of the next life clears what it left.
engine::Routine Monster::CoAttack() {
    bIsAttacking = true;
    eMonsterState = MonsterState::Idel;
    co_await engine::WaitForSeconds(1.5f);

    if (colAttackBox) {
        // Read after the wait, because the turn asked for by FaceTo reaches flipX only in the next
        // physics step. Flipping a sprite does not move a collider, so a box of width 1 is shifted
        // by -1 to strike on the left.
        if (IsMirrored()) {
            vectorBox = {-colAttackBox->size.x, 0};
            colAttackBox->offset = vectorBox;
        } else {
            colAttackBox->offset = vectorZero;
        }
    }
    if (anim) {
        anim->SetBool("Action", true);
        anim->SetTrigger("Attack");
    }
    eMonsterState = MonsterState::Attack;
    co_await engine::WaitForSeconds(0.2f);

    if (colAttackBox) {
        // Placed before it is switched on, so it does not touch anything at an old position.
        colAttackBox->transform()->SetLocalPosition({vecAttackBoxPos.x, vecAttackBoxPos.y, 0});
        colAttackBox->gameObject()->SetActive(true);
    }
    co_await engine::WaitForSeconds(0.3f);

    if (colAttackBox) colAttackBox->gameObject()->SetActive(false);
    eMonsterState = MonsterState::Idel;
    if (anim) anim->SetBool("Action", false);
    bIsAttacking = false;
}

// The attacker's element goes first and the monster's own second; swapped, 1.15 and 0.9 would
// trade places within the ring.
float Monster::CheckProperty(PropertyType eProperty) const { return battle::PropertyFactor(eProperty, eMonsterProperty); }

void Monster::Hit(float fSkillDamage, float fCriper, PropertyType eProperty, float fIgDef) {
    // The test for Dead also makes sure that a second hit in the same step cannot give the rewards
    // twice.
    if (!StageRunning() || eMonsterState == MonsterState::Dead) return;
    // A hit of 20 that is critical (30) and strong against the element (34.5) meets a defence of
    // 4.5, halved to 2.25 by an fIgDef of 50. The 32.25 left take 32 hit points, so 63 become 31.
    float damage = fSkillDamage;
    const bool bIsCritical = battle::IsCritical(fCriper, engine::Random::Range(0.0f, 100.0f));
    if (bIsCritical) damage *= 1.5f;
    damage *= CheckProperty(eProperty);
    // fIgDef is the percentage of defence to ignore and belongs between 0 and 100; above that the
    // defence would turn negative and add to the damage.
    const float defence = fIgDef > 0 ? fDef * (1.0f - fIgDef / 100.0f) : fDef;
    damage = battle::AfterDefence(damage, defence);
    nCurHp = battle::HpAfterHit(nCurHp, damage);

    if (Hub() && Hub()->floatingText) {
        std::string shown = engine::ToStringF(damage, 0);
        if (bIsCritical) Hub()->floatingText->FloatingCritical(transform()->position(), shown + "!");
        else Hub()->floatingText->Floating(transform()->position(), shown);
    }
    if (nCurHp < 1) Dead();
    else StartCoroutine(CoHit());
}

engine::Routine Monster::CoHit() {
    if (!spriter) co_return;
    engine::Transform* body = spriter->transform();
    // Back to the origin before the punch, so that quick hits in a row do not add up to a lasting
    // offset.
    body->SetLocalPosition({0, 0, 0});
    // Against the facing: a monster that looks left is jolted to the right.
    const float back = IsMirrored() ? 0.125f : -0.125f;
    engine::Tweens::DOPunchPosition(body, {back, 0, 0}, 0.1f, 10, 1.0f);
    co_await engine::WaitForSeconds(0.1f);
    body->SetLocalPosition({0, 0, 0});
    // The cool-down keeps a burst of hits from playing the sound each time.
    if (fHitSoundCoolDownToPlayer <= 0) HitSound(eMonsterType);
    spriter->color = engine::Color{1, 1, 1, 0.5f};
    co_await engine::WaitForSeconds(0.1f);
    spriter->color = engine::Color::White();
}

void Monster::AddDebuff(DebuffType eType, float fTime, float fDamage) {
    if (eMonsterState == MonsterState::Dead) return;
    StartCoroutine(CoDebuff(eType, fTime, fDamage));
}

engine::Routine Monster::CoDebuff(DebuffType eType, float fTime, float fDamage) {
    switch (eType) {
        case DebuffType::Stun:
            bIsStun = true;
            // The flag above stops the walking in FixedUpdate; this object is only the visible
            // effect.
            SetActiveIf(objectElectric, true);
            co_await engine::WaitForSeconds(fTime);
            SetActiveIf(objectElectric, false);
            bIsStun = false;
            break;
        case DebuffType::Burn:
            SetActiveIf(objectBurn, true);
            // The ticks fall at 0, 1 and 2 s and the effect goes off at 3 s, whatever fTime says.
            // Each tick is a full Hit with defence taken off, so a weak burn still does 1 damage a
            // tick.
            for (int tick = 0; tick < 3; ++tick) {
                Hit(fDamage, 0, PropertyType::Darkness, 0);
                co_await engine::WaitForSeconds(1.0f);
            }
            SetActiveIf(objectBurn, false);
            break;
        case DebuffType::Freezing:
            bIsFreezing = true;
            SetActiveIf(objectFreezing, true);
            if (spriter) spriter->color = engine::Color{0, 1, 0, 1};
            // Holds the current frame; bIsFreezing is what keeps the body from moving.
            if (anim) anim->speed = 0;
            co_await engine::WaitForSeconds(fTime);
            if (anim) anim->speed = 1;
            if (spriter) spriter->color = engine::Color::White();
            SetActiveIf(objectFreezing, false);
            bIsFreezing = false;
            break;
    }
}

void Monster::AddKnockBack(float fPower) {
    if (eMonsterState == MonsterState::Dead) return;
    StartCoroutine(CoKnockBack(fPower));
}

engine::Routine Monster::CoKnockBack(float fPower) {
    if (rigid) {
        // Drops the speed of an earlier push, so knock-backs do not build up.
        rigid->SetVelocity({0, 0});
        // A positive fPower pushes toward +x, whichever way the monster faces.
        rigid->AddForce({fPower, 0}, engine::ForceMode2D::Impulse);
    }
    eMonsterState = MonsterState::Idel;
    co_await engine::WaitForSeconds(0.2f);
    // Ends the push, which could otherwise carry the body on after the 0.2 s.
    if (rigid) rigid->SetVelocity({0, 0});
}

void Monster::Dead() {
    // Has to come before CoDead is started, which it would stop as well. It also ends attacks and
    // debuffs that would act on a dead body, and a burn tick can reach it from inside its own
    // routine.
    StopAllCoroutines();
    if (boxCollider) boxCollider->SetEnabled(false);
    objectTarget = nullptr;
    // Set before the rewards, so a hit that arrives from here on is turned away in Hit.
    eMonsterState = MonsterState::Dead;
    if (spriteAnimation) spriteAnimation->AniReset();
    if (player) player->AddExp(fExp);
    if (Hub()) Hub()->AddHuntCount(bIsBoss);
    if (player) player->AddMeat();
    if (CoinPoolManager::instance) CoinPoolManager::instance->Get(transform());
    StartCoroutine(CoDead());
}

engine::Routine Monster::CoDead() {
    // The stopped CoAttack may have left the box on, and it would go on striking while the body
    // lies there.
    if (colAttackBox) colAttackBox->gameObject()->SetActive(false);
    DeadSound(eMonsterType);
    // Leaves time for the 0.5 s death animation before the body disappears.
    co_await engine::WaitForSeconds(0.5f);
    gameObject()->SetActive(false);
}

void Monster::HitSound(PetType eType) {
    PlayPetSfx(GetHitSfx(eType));
    // Started here and counted down in FixedUpdate, so it runs only while the stage does.
    fHitSoundCoolDownToPlayer = kHitSoundCoolDown;
}

void Monster::AttackSound(PetType eType) { PlayPetSfx(GetAttackSfx(eType)); }

void Monster::DeadSound(PetType eType) { PlayPetSfx(GetDeadSfx(eType)); }
