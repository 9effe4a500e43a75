/*
 * Runs a battle pet from set-up to death. SetPet copies a table row into petStat and resets the
 * body; FixedUpdate then counts the cooldown, sets the animator flags and hands over to Action,
 * which looks for a target. A support pet casts from where it stands, while the others go through
 * ChaseObject to a skill or a strike. Both are coroutines that hold bIsAttacking, which keeps
 * FixedUpdate from starting another. Damage arrives through Hit and ends in Dead; timed passives
 * change petStat and are undone by EndPassive.
 */
#include "battle/Pet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ChangeBody.h"
#include "data/DamageRules.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/PlayerScanner.h"
#include "battle/Skill.h"
#include "core/AudioManager.h"
#include "core/FloatingText.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "data/PetDatabase.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"
#include "pets/PetSounds.h"

namespace {

GameManager* Hub() { return GameManager::instance; }
// Without a hub no stage counts as running, so pets neither act nor take damage.
bool StageRunning() { return Hub() && Hub()->bIsStageStart; }

// Looks at direct children only and returns the first with that name, or null.
engine::GameObject* Child(engine::GameObject* g, const std::string& name) {
    for (engine::Transform* t : g->transform()->children())
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

void SetActiveIf(engine::GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

void PlaySfx(AudioManager::Sfx sfx) {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(sfx);
}

}  // namespace

void Pet::OnCloned(const engine::CloneMap& map) {
    spriter = map.Remap(spriter);
    playerScanner = map.Remap(playerScanner);
    rigid = map.Remap(rigid);
    boxCollider = map.Remap(boxCollider);
    anim = map.Remap(anim);
    changeBody = map.Remap(changeBody);
    particleHeal = map.Remap(particleHeal);
    particleSkillCharge = map.Remap(particleSkillCharge);
    particleSummonEffect = map.Remap(particleSummonEffect);
    colAttackBox = map.Remap(colAttackBox);
    agent = map.Remap(agent);
    // The clone has started no passive, so it must not hold the source's effect or try to take
    // back its bonus.
    objectSkill_ = nullptr;
    bPassiveActive_ = false;
}

// Looks up only the references that are still unset, so it can run on every SetPet. The hit box is
// closed and the body collider switched on again, since Dead turns the collider off.
void Pet::InitData() {
    engine::GameObject* g = gameObject();
    if (!playerScanner) playerScanner = g->GetComponent<PlayerScanner>();
    if (!agent) agent = g->GetComponent<engine::NavMeshAgent>();
    if (!rigid) rigid = g->GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = g->GetComponent<engine::Animator>();
    if (!boxCollider) boxCollider = g->GetComponent<engine::BoxCollider2D>();
    if (!colAttackBox)
        if (auto* box = Child(g, "AttackBox")) colAttackBox = box->GetComponent<engine::BoxCollider2D>();
    if (colAttackBox) colAttackBox->gameObject()->SetActive(false);
    if (boxCollider) boxCollider->SetEnabled(true);
    if (spriter) {
        spriter->sortingLayerName = "Default";
        spriter->spriteSortPoint = engine::SpriteSortPoint::Pivot;
    }
}

void Pet::SetPet(int nIndex, bool bIsSuport) {
    EndPassive();  // a reused body gives back what its last life still held
    bIsSuportPet = bIsSuport;
    SetActiveIf(particleHeal, false);
    SetActiveIf(particleSkillCharge, false);
    const auto& pets = PetDatabase::Get().petList;
    if (nIndex < 0 || nIndex >= static_cast<int>(pets.size())) {
        engine::Log::Error("Pet.SetPet: no pet-table row " + std::to_string(nIndex));
        return;
    }
    petStat = pets[static_cast<size_t>(nIndex)].ShallowCopy();
    // The hub's entry at the same index, when there is one, is applied on top of the table values.
    if (Hub() && nIndex < static_cast<int>(Hub()->petDataInfoList.size()))
        petStat->SetPetStat(Hub()->petDataInfoList[static_cast<size_t>(nIndex)]);
    if (spriter) spriter->color = engine::Color::White();
    bIsHit = false;
    bIsInvincibility = false;
    if (changeBody) changeBody->SetLibrary(petStat->spriteLibraryData);
    InitData();
    fCurSkillCoolDown = 0;
    // Health must be full before UpdateState runs, because that hides a pet with no health left.
    petStat->nCurHp = petStat->nHp;
    petStat->ePetState = PetState::Idle;
    UpdateState();
    if (colAttackBox)
        if (auto* attack = colAttackBox->gameObject()->GetComponent<PetAttack>())
            attack->SetData(petStat->fAtk, petStat->fCriPer, petStat->fIgnoreDef, petStat->ePetProperty);
    // The passive comes last: its bonuses are computed from the finished stats, and the body is
    // already switched on for its coroutine.
    UsePassiveSkill();
    SetActiveIf(particleSummonEffect, true);
}

// Hides a dead pet, or brings a living one back to a neutral idle. Clearing bIsAttacking matters
// for a reused body, because Dead stops an attack coroutine before it can clear the flag itself.
void Pet::UpdateState() {
    if (petStat->nCurHp <= 0 || petStat->ePetState == PetState::Dead) {
        engine::Log::Info("펫 숨기기");
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (anim) {
        anim->SetBool("Dead", false);
        anim->SetBool("Action", false);
    }
    petStat->ePetState = PetState::Idle;
    vecInput = vectorZero;
    bIsAttacking = false;
    bIsHit = false;
    if (spriter) spriter->color = engine::Color::White();
    if (agent) {
        agent->updateRotation = false;
        agent->updateUpAxis = false;
        agent->SetEnabled(!bIsSuportPet);
        // The agent stays on only for a pet that is not a support pet and already has a target;
        // Action switches it on again once one is found.
        if (objectTarget && agent->enabled()) agent->SetDestination(objectTarget->transform()->position());
        else agent->SetEnabled(false);
    }
}

void Pet::FixedUpdate() {
    if (!StageRunning() || !petStat) return;
    // The cooldown runs in physics steps of a running stage, so it stands still between stages.
    if (fCurSkillCoolDown > 0) fCurSkillCoolDown -= engine::Time::FixedDeltaTime();
    // An x of zero keeps the last facing instead of turning the sprite to the right.
    if (vecInput.x != 0 && spriter) spriter->flipX = vecInput.x < 0;
    if (anim) {
        switch (petStat->ePetState) {
            case PetState::Dead:
                anim->SetBool("Running", false);
                anim->SetBool("Idle", false);
                anim->SetBool("Dead", true);
                break;
            case PetState::Running:
                if (!bIsAttacking) {
                    anim->SetBool("Idle", false);
                    anim->SetBool("Running", true);
                }
                break;
            case PetState::Idle:
                anim->SetBool("Running", false);
                anim->SetBool("Idle", true);
                break;
            // CoAttack and CoUseSkill drive this state through the Action flag and the Attack
            // trigger, so the flags are left alone.
            case PetState::Attack: break;
        }
    }
    const bool bDeadAnim = anim && anim->GetBool("Dead");
    if (gameObject()->activeInHierarchy() && petStat->ePetState != PetState::Dead && !bIsAttacking && !bDeadAnim)
        Action();
}

void Pet::Action() {
    // The target is chosen anew on each call, so a pet may switch to a nearer one between two
    // attacks, but not during one, when FixedUpdate does not call Action.
    objectTarget = playerScanner ? playerScanner->GetNearestCircle(bIsSuportPet ? kSupportScanRange : kSummonScanRange)
                                 : nullptr;
    if (!objectTarget) {
        if (agent) agent->SetEnabled(false);
        petStat->ePetState = PetState::Idle;
        return;
    }
    if (bIsSuportPet) {
        if (agent) agent->SetEnabled(false);
        if (fCurSkillCoolDown <= 0) StartCoroutine(CoUseSkill());
        return;
    }
    if (agent) agent->SetEnabled(true);
    ChaseObject();
}

void Pet::ChaseObject() {
    if (!objectTarget) return;
    if (!objectTarget->activeInHierarchy()) {
        objectTarget = nullptr;
        if (agent) agent->SetEnabled(false);
        return;
    }
    if (agent) agent->speed = petStat->fMoveSpd;
    petStat->ePetState = PetState::Running;
    // A ready skill lends its range, otherwise the plain attack range counts. With a skill range
    // of 5 and an attack range of 1, the pet stops at 5 to cast and walks on to 1 to strike while
    // the skill cools down.
    const float reach = (fCurSkillCoolDown <= 0 && petStat->petSkillData) ? petStat->petSkillData->fSkillRange : petStat->fRange;
    const engine::Vector3 me = transform()->position();
    const engine::Vector3 target = objectTarget->transform()->position();
    const float dx = target.x - me.x, dy = target.y - me.y;
    const bool bAction = anim && anim->GetBool("Action");
    // The distance ignores z. A raised Action flag means a strike is still playing, so no second
    // one starts.
    if (std::sqrt(dx * dx + dy * dy) <= reach && !bAction) {
        FaceTarget(objectTarget->transform());
        // Its own position as destination makes the agent stop where it stands.
        if (agent && agent->enabled()) agent->SetDestination(me);
        if (fCurSkillCoolDown <= 0) StartCoroutine(CoUseSkill());
        else if (colAttackBox) StartCoroutine(CoAttack());
        return;
    }
    vecInput = {dx, dy};
    if (agent && agent->enabled()) agent->SetDestination(target);
    petStat->ePetState = PetState::Running;
}

void Pet::FaceTarget(engine::Transform* trasnformTarget) {
    if (!trasnformTarget) return;
    // Sets just the direction; FixedUpdate flips the sprite from it. A target at the same x counts
    // as being to the right.
    vecInput.x = trasnformTarget->position().x < transform()->position().x ? -1.0f : 1.0f;
}

// One plain strike: a wind-up, 0.2 seconds of swing, then the hit box is out for 0.3 seconds.
// Monsters are hit by PetAttack's trigger during that last span, not from here.
engine::Routine Pet::CoAttack() {
    bIsAttacking = true;
    petStat->ePetState = PetState::Idle;
    vecAttackBoxPos.x = colAttackBox->size.x / 2;
    colAttackBox->transform()->SetLocalPosition({vecAttackBoxPos.x, vecAttackBoxPos.y, 0});
    // Attack speed shortens the wind-up: fAtkSpd 50 waits 1.5 - 0.5 = 1 second.
    co_await engine::WaitForSeconds(1.5f - petStat->fAtkSpd / 100.0f);

    // The child sits half a box width to the right, so a full width of negative offset mirrors it.
    // A box 1.2 wide sits at 0.6; the offset of -1.2 puts its centre at -0.6. The facing is read
    // after the wind-up.
    colAttackBox->offset = (spriter && spriter->flipX) ? engine::Vector2{-colAttackBox->size.x, 0} : vectorZero;
    if (anim) {
        anim->SetBool("Action", true);
        anim->SetTrigger("Attack");
    }
    petStat->ePetState = PetState::Attack;
    PlayPetAttackSound(*petStat);
    co_await engine::WaitForSeconds(0.2f);

    colAttackBox->gameObject()->SetActive(true);
    // fSkillPercent is the chance in per cent: 30 lets a roll of 29 through, but not one of 30.
    if (petStat->petPassiveSkillData && petStat->petPassiveSkillData->eSkillType == PassiveSkillType::DoubleAttack &&
        petStat->petPassiveSkillData->fSkillPercent > static_cast<float>(engine::Random::Range(0, 100)))
        UsePassiveSkill();
    co_await engine::WaitForSeconds(0.3f);

    colAttackBox->gameObject()->SetActive(false);
    petStat->ePetState = PetState::Idle;
    if (anim) anim->SetBool("Action", false);
    bIsAttacking = false;
}

// fAddSkillDamage is a percentage on top: a skill damage of 200 with 50 gives 200 * 1.5 = 300.
// Without a skill record the result is 0.
float Pet::SkillDamage() const {
    if (!petStat || !petStat->petSkillData) return 0;
    return petStat->petSkillData->fSkillDamage * (petStat->fAddSkillDamage / 100.0f + 1.0f);
}

engine::Routine Pet::CoUseSkill() {
    if (!objectTarget) co_return;
    // The spot is fixed when the charge begins, so the skill lands there even if the target walks
    // on.
    vecTargetPos_ = objectTarget->transform()->position();
    bIsAttacking = true;
    petStat->ePetState = PetState::Idle;
    SetActiveIf(particleSkillCharge, true);
    PlaySfx(AudioManager::Sfx::PetSkillCharge);
    // fInt shortens the charge: 50 gives 1 second, and from 100 up it stays at 0.5.
    co_await engine::WaitForSeconds(std::clamp(1.5f - petStat->fInt / 100.0f, 0.5f, 1.5f));

    SetActiveIf(particleSkillCharge, false);
    // A cast given up here has not set the cooldown, so the skill is still ready for the next
    // target.
    if (!objectTarget) {
        bIsAttacking = false;
        co_return;
    }
    if (anim) {
        anim->SetBool("Action", true);
        anim->SetTrigger("Attack");
    }
    petStat->ePetState = PetState::Attack;
    const SkillType eType = petStat->petSkillData ? petStat->petSkillData->eSkillType : SkillType::None;
    if (Hub() && Hub()->poolManager)
        if (engine::GameObject* obj = Hub()->poolManager->GetPetSkill(static_cast<int>(eType))) {
            obj->transform()->SetPosition(vecTargetPos_);
            if (auto* skill = obj->GetComponent<Skill>())
                skill->SetData(SkillDamage(), petStat->fCriPer, petStat->fIgnoreDef, petStat->ePetProperty, "PetSkill");
        }
    PlayPetSkillSound(*petStat);
    const float cool = petStat->petSkillData ? petStat->petSkillData->fSkillCoolDown : 0.0f;
    // Support pets wait twice as long: a cooldown of 6 becomes 12. It starts at the cast, not at
    // the end of the animation.
    fCurSkillCoolDown = bIsSuportPet ? cool * 2 : cool;
    co_await engine::WaitForSeconds(0.5f);

    petStat->ePetState = PetState::Idle;
    if (anim) anim->SetBool("Action", false);
    bIsAttacking = false;
    if (PetSkillData::IsHealingSkill(eType) && petStat->petSkillData) {
        // Healing uses the record's fSkillDamage cut to a whole number, without the
        // fAddSkillDamage bonus.
        const int amount = static_cast<int>(petStat->petSkillData->fSkillDamage);
        if (playerScanner)
            for (Pet* pet : playerScanner->GetPleyerLayer(kHealScanRange)) pet->Heal(amount, false);
        Heal(amount, false);
    }
}

// Called by SetPet for each kind of passive, and by CoAttack when a DoubleAttack roll succeeds.
// Support pets get none.
void Pet::UsePassiveSkill() {
    if (bIsSuportPet || !petStat || !petStat->petPassiveSkillData) return;
    const PassiveSkillType eType = petStat->petPassiveSkillData->eSkillType;
    PoolManager* pool = Hub() ? Hub()->poolManager : nullptr;
    switch (eType) {
        case PassiveSkillType::RushAttack:
        case PassiveSkillType::BulletFire: {
            engine::GameObject* obj = pool ? pool->GetPetAllSkill(static_cast<int>(eType)) : nullptr;
            if (!obj) return;
            if (Player::instance) obj->transform()->SetPosition(Player::instance->transform()->position());
            if (auto* skill = obj->GetComponent<Skill>())
                skill->SetData(petStat->fAtk, petStat->fCriPer, petStat->fIgnoreDef, petStat->ePetProperty, "PetSkill");
            if (auto* body = obj->GetComponent<engine::Rigidbody2D>()) {
                // A pooled body may still carry speed from its last use; zeroing it gives each
                // shot the same start to the right.
                body->SetVelocity({0, 0});
                body->AddForce({5, 0}, engine::ForceMode2D::Impulse);
            }
            break;
        }
        case PassiveSkillType::DoubleAttack: {
            // DoubleAttack repeats the pet's own skill on the target, so it needs both a target
            // and a skill record.
            if (!objectTarget || !pool || !petStat->petSkillData) return;
            engine::GameObject* obj = pool->GetPetSkill(static_cast<int>(petStat->petSkillData->eSkillType));
            if (!obj) return;
            obj->transform()->SetPosition(objectTarget->transform()->position());
            // The extra cast deals half damage: 300 becomes 150. It leaves the skill cooldown
            // untouched.
            if (auto* skill = obj->GetComponent<Skill>())
                skill->SetData(SkillDamage() * 0.5f, petStat->fCriPer, petStat->fIgnoreDef, petStat->ePetProperty,
                               "PetSkill");
            PlayPetSkillSound(*petStat);
            break;
        }
        case PassiveSkillType::Shield:
        case PassiveSkillType::Berserker:
        case PassiveSkillType::SpeedUp: StartCoroutine(CoApplyPassiveSkill()); break;
        case PassiveSkillType::None: break;
    }
}

engine::Routine Pet::CoApplyPassiveSkill() {
    const PassiveSkillType eType = petStat->petPassiveSkillData->eSkillType;
    const float fTime = petStat->petPassiveSkillData->fSkillMaintainTime;
    // A passive still running is taken back first, so bonuses never stack and the new ones are
    // computed from the plain stats.
    EndPassive();
    engine::Vector3 at{0, 0, 0};
    switch (eType) {
        case PassiveSkillType::SpeedUp:
            // The amount added is stored, not the factor, so that EndPassive can subtract exactly
            // it: 50 gains 15 and returns from 65 to 50.
            fEnhanceAtkSpd_ = petStat->fAtkSpd * 0.3f;
            fEnhanceMoveSpd_ = petStat->fMoveSpd * 0.3f;
            petStat->fAtkSpd += fEnhanceAtkSpd_;
            petStat->fMoveSpd += fEnhanceMoveSpd_;
            break;
        case PassiveSkillType::Berserker:
            fEnhanceAtk_ = petStat->fAtk * 0.3f;
            fEnhanceSkillDmg_ = petStat->petSkillData ? petStat->petSkillData->fSkillDamage * 0.15f : 0.0f;
            petStat->fAtk += fEnhanceAtk_;
            if (petStat->petSkillData) petStat->petSkillData->fSkillDamage += fEnhanceSkillDmg_;
            break;
        case PassiveSkillType::Shield:
            bIsInvincibility = true;
            at = {0, 1, 0};
            break;
        default: co_return;
    }
    // Set before the effect object is fetched, so the bonus is taken back even when the pool gives
    // none.
    bPassiveActive_ = true;
    if (Hub() && Hub()->poolManager) objectSkill_ = Hub()->poolManager->GetPetAllSkill(static_cast<int>(eType));
    if (objectSkill_) {
        objectSkill_->transform()->SetParent(transform(), false);
        objectSkill_->transform()->SetLocalPosition(at);
    }
    co_await engine::WaitForSeconds(fTime);
    EndPassive();
}

// Takes back exactly what the running timed passive added and hides its effect. Called when the
// effect's time is over and whenever the pet stops before that (death, a new set-up, the body
// switched off by the pool), so a shared skill record never keeps a Berserker bonus.
void Pet::EndPassive() {
    // The flag makes repeated calls harmless, such as OnDisable following Dead: the second finds
    // it down and subtracts nothing.
    if (!bPassiveActive_ || !petStat) return;
    bPassiveActive_ = false;
    petStat->fAtkSpd -= fEnhanceAtkSpd_;
    petStat->fMoveSpd -= fEnhanceMoveSpd_;
    petStat->fAtk -= fEnhanceAtk_;
    if (petStat->petSkillData) petStat->petSkillData->fSkillDamage -= fEnhanceSkillDmg_;
    // Each passive fills only its own amounts, so leftovers from another kind would be subtracted
    // at the next end.
    fEnhanceAtkSpd_ = fEnhanceMoveSpd_ = fEnhanceAtk_ = fEnhanceSkillDmg_ = 0;
    bIsInvincibility = false;
    SetActiveIf(objectSkill_, false);
    objectSkill_ = nullptr;
}

void Pet::OnDisable() { EndPassive(); }

float Pet::CheckProperty(PropertyType eProperty) const { return battle::PropertyFactor(eProperty, petStat ? petStat->ePetProperty : PropertyType::None); }

void Pet::Hit(float fDamage, float fCriPer, PropertyType eProperty) {
    if (!StageRunning() || !petStat || petStat->ePetState == PetState::Dead) return;
    FloatingText* ft = Hub() ? Hub()->floatingText : nullptr;
    // Tested before the critical roll and any damage, so a shielded pet shows "Miss" and keeps its
    // health.
    if (bIsInvincibility) {
        if (ft) ft->Floating(transform()->position(), "Miss");
        return;
    }
    float damage = fDamage;
    const bool bIsCritical = battle::IsCritical(fCriPer, engine::Random::Range(0.0f, 100.0f));
    if (bIsCritical) damage *= 1.5f;
    // The critical factor and the element come first, defence last: a critical hit of 100 enters
    // the element step as 150.
    damage = battle::AfterDefence(damage * CheckProperty(eProperty), petStat->fDef);
    if (ft) {
        const std::string shown = engine::ToStringF(damage, 0);
        if (bIsCritical) ft->FloatingCritical(transform()->position(), shown + "!");
        else ft->Floating(transform()->position(), shown);
    }
    // Health stays between 0 and nHp, so a heavy hit leaves exactly 0.
    petStat->nCurHp = std::clamp(battle::HpAfterHit(petStat->nCurHp, damage), 0, petStat->nHp);
    if (petStat->nCurHp <= 0) Dead();
    else StartCoroutine(CoHit());
}

// Half transparent for 0.1 seconds; bIsHit stays up for another 0.1 after the colour is back.
engine::Routine Pet::CoHit() {
    bIsHit = true;
    if (spriter) spriter->color = engine::Color{1, 1, 1, 0.5f};
    co_await engine::WaitForSeconds(0.1f);
    if (spriter) spriter->color = engine::Color::White();
    co_await engine::WaitForSeconds(0.1f);
    bIsHit = false;
}

void Pet::Heal(int nValue, bool) {
    if (!petStat) return;
    SetActiveIf(particleHeal, true);
    // Health is capped at nHp: 90 of 100 healed by 30 ends at 100, while the floating text still
    // shows 30.
    petStat->nCurHp = std::min(petStat->nCurHp + nValue, petStat->nHp);
    if (Hub() && Hub()->floatingText) Hub()->floatingText->FloatingHeal(transform()->position(), std::to_string(nValue));
}

void Pet::Dead() {
    if (!petStat) return;
    // Must come before CoDead is started, or it would stop that as well. It also cuts off
    // CoApplyPassiveSkill before its own clean-up, which is why EndPassive is called below.
    StopAllCoroutines();
    if (boxCollider) boxCollider->SetEnabled(false);
    bIsHit = false;
    petStat->ePetState = PetState::Dead;
    objectTarget = nullptr;
    if (agent) agent->SetEnabled(false);
    EndPassive();
    StartCoroutine(CoDead());
}

engine::Routine Pet::CoDead() {
    // An attack stopped halfway may have left the hit box out. The body then stays for half a
    // second, while FixedUpdate raises the Dead flag for the animation.
    if (colAttackBox) colAttackBox->gameObject()->SetActive(false);
    PlayPetDeadSound(*petStat);
    co_await engine::WaitForSeconds(0.5f);
    gameObject()->SetActive(false);
}

// The hit box holds copies, so later changes to the pet's stats reach it only through another
// SetData.
void PetAttack::SetData(float fDamageIn, float fCriPerIn, float fIgDefIn, PropertyType ePropertyIn) {
    fDamage = fDamageIn;
    fCriPer = fCriPerIn;
    fIgDef = fIgDefIn;
    eProperty = ePropertyIn;
}

void PetAttack::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* o = other->gameObject();
    if (o->tag != "Monster") return;
    if (auto* monster = o->GetComponent<Monster>()) monster->Hit(fDamage, fCriPer, eProperty, fIgDef);
}
