/*
 * Drives a pooled skill object from arming to its end. SetData stores the record, fixes the damage
 * of the flight and starts a time cap for the straight projectiles; OnTriggerEnter2D then spends
 * the record's pierce count on monsters and deactivates the object when it runs out. Lightning
 * also ends by itself in FixedUpdate once its animation has played. Because objects are reused,
 * SetData has to run before each use to clear what the last one left behind.
 */
#include "battle/PlayerSkill.h"

#include "battle/Boomerang.h"
#include "battle/Bullet.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/gfx/Animator.h"
#include "engine/physics/Collider2D.h"

// With attack 100 and skill damage 20, a Sword hit deals 100 * 0.5 + 20 = 70, while an Arrow deals
// 95.
float PlayerSkill::AttackShare(PlayerSkillType eType) {
    switch (eType) {
        case PlayerSkillType::Sword:
        case PlayerSkillType::Earthquake:
        case PlayerSkillType::Boomerang:
        case PlayerSkillType::DarkBurnFlame: return 0.5f;
        case PlayerSkillType::EnergyBall: return 1.0f / 5.0f;
        default: return 0.75f;
    }
}

void PlayerSkill::Start() { anim = gameObject()->GetComponent<engine::Animator>(); }

void PlayerSkill::SetData(std::shared_ptr<PlayerSkillData> d) {
    if (!player && GameManager::instance) player = GameManager::instance->player;
    // Otherwise a reused object would ignore colliders it struck in its last flight.
    triggeredObjects.clear();
    playerSkillData = std::move(d);
    if (!playerSkillData) return;
    const PlayerSkillData& s = *playerSkillData;
    transform()->SetLocalScale({s.fSkillScale, s.fSkillScale, 0});
    const float A = player ? player->fAtk : 0.0f;
    // Damage is fixed at arming, so a later change of the hero's attack does not alter this sum;
    // only the explosion and burn extras read the attack at the moment of impact.
    fTotalDamage = A * AttackShare(s.ePlayerSkillType) + s.fCurSkillDamage;
    StopAllCoroutines();  // a pooled projectile forgets the cap of its last flight
    switch (s.ePlayerSkillType) {
        case PlayerSkillType::Arrow:
        case PlayerSkillType::Bullet:
        case PlayerSkillType::Sword:
            // A coroutine needs an active object, so the body has to be activated before SetData
            // for the cap to apply.
            if (gameObject()->activeInHierarchy()) StartCoroutine(CoFlightCap());
            break;
        default: break;
    }
}

engine::Routine PlayerSkill::CoFlightCap() {
    co_await engine::WaitForSeconds(Boomerang::kMaxLifeTime);
    gameObject()->SetActive(false);
}

void PlayerSkill::FixedUpdate() {
    if (!playerSkillData || playerSkillData->ePlayerSkillType != PlayerSkillType::Lightning) return;
    if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
    // A normalized time above 1 means the state has played through once. With no animator the
    // strike ends on its first physics step.
    if (anim && anim->GetCurrentStateInfo(0).normalizedTime <= 1.0f) return;
    const PlayerSkillData& d = *playerSkillData;
    if (d.bIsMagneticField && GameManager::instance && GameManager::instance->poolManager) {
        if (engine::GameObject* field = GameManager::instance->poolManager->GetPlayerSkillSubEffect(1)) {
            // The field is left where the strike landed and takes its own damage, scale and hold
            // time from the record.
            field->transform()->SetPosition(transform()->position());
            if (auto* bullet = field->GetComponent<Bullet>())
                bullet->SetData(d.fMagneticDamage, player ? player->fCriPer : 0.0f, d.fMagneticFieldScale,
                                PropertyType::Lightning, d.fHoldTime);
        }
    }
    gameObject()->SetActive(false);
}

void PlayerSkill::OnTriggerEnter2D(engine::Collider2D* c) {
    if (!playerSkillData) return;
    PlayerSkillData& d = *playerSkillData;
    engine::GameObject* o = c->gameObject();
    const PlayerSkillType type = d.ePlayerSkillType;
    if (o->tag == "Wall" && type != PlayerSkillType::Boomerang) gameObject()->SetActive(false);
    // A record can arrive already spent, since DarkBurnFlame shares one across casts; such an
    // object disappears without hitting.
    if (d.nSkillThroughCount <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Types up to Lightning in enum order hit a collider once per arming; the later ones may hit
    // it again when it re-enters.
    if (static_cast<int>(type) <= static_cast<int>(PlayerSkillType::Lightning) && triggeredObjects.count(c)) return;
    triggeredObjects.insert(c);

    if (o->tag == "Monster") {
        // Only monsters use up pierce: with a count of 2 the second monster is still hit, and the
        // object goes off at the end of this call.
        d.nSkillThroughCount -= 1;
        auto* monster = o->GetComponent<Monster>();
        const float A = player ? player->fAtk : 0.0f;
        const float cri = player ? player->fCriPer : 0.0f;
        if (monster) monster->Hit(fTotalDamage, cri, d.eProperty, 0);
        // The explosion comes on top of the direct hit and adds a fifth of the hero's attack to
        // its own damage.
        if (type == PlayerSkillType::Bullet && d.bIsBoom) {
            PoolManager* pool = GameManager::instance ? GameManager::instance->poolManager : nullptr;
            if (engine::GameObject* boom = pool ? pool->GetPlayerSkillSubEffect(0) : nullptr) {
                boom->transform()->SetPosition(o->transform()->position());
                if (auto* bullet = boom->GetComponent<Bullet>())
                    bullet->SetData(d.fBoomDamage + A / 5.0f, cri, d.fBoomScale, PropertyType::Fire, 0);
            }
        } else if (monster) {
            switch (type) {
                case PlayerSkillType::Lightning: monster->AddDebuff(DebuffType::Stun, d.fLightningStunTime, 0); break;
                case PlayerSkillType::Earthquake: monster->AddKnockBack(d.fKnockBackPower); break;
                case PlayerSkillType::ChainGlacier: monster->AddDebuff(DebuffType::Freezing, 1.5f, 0); break;
                case PlayerSkillType::DarkBurnFlame:
                    monster->AddDebuff(DebuffType::Burn, 0, d.fFlameDotDamage + A / 5.0f);
                    break;
                default: break;
            }
        }
    }
    if (d.nSkillThroughCount <= 0) gameObject()->SetActive(false);
}
