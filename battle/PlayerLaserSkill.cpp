/*
 * Keeps a beam stretched from the hero to a monster and deals damage along it at fixed intervals.
 * SetData arms the beam and starts its coroutines, one to switch it off after the hold time and
 * one to deal the damage. Meanwhile FixedUpdate picks the target and fits length and angle to it.
 * The two sides meet in target and bIsActive: each damage tick strikes whatever target the physics
 * step last chose.
 */
#include "battle/PlayerLaserSkill.h"

#include <cfloat>
#include <cmath>

#include "battle/Monster.h"
#include "battle/Player.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

void PlayerLaserSkill::OnCloned(const engine::CloneMap& map) { laserCollider = map.Remap(laserCollider); }

void PlayerLaserSkill::SetData(float damage, float criPer, float fScale, PropertyType property, float holdTime) {
    bIsActive = true;
    fDamage = damage;
    fCriPer = criPer;
    eProperty = property;
    fHoldTime = holdTime;
    transform()->SetLocalScale({fScale, fScale, 0});
    if (!player && GameManager::instance) player = GameManager::instance->player;
    // Clears routines left from an earlier use of the same object; otherwise two damage loops
    // would run side by side.
    StopAllCoroutines();
    // A hold time of 0 or less starts no timer, so the beam does not end by itself.
    if (fHoldTime > 0) StartCoroutine(CoActiveCount());
    StartCoroutine(CoApplyLaserDamage());
}

bool PlayerLaserSkill::TargetAlive() const { return target && target->gameObject()->activeInHierarchy(); }

void PlayerLaserSkill::FixedUpdate() {
    if (!bIsActive) return;
    // A target is kept while it stays active, even if another monster comes nearer.
    if (!TargetAlive()) FindNextTarget();
    if (target) UpdateLaser();
}

void PlayerLaserSkill::FindNextTarget() {
    const engine::Vector3 p = transform()->position();
    engine::Transform* best = nullptr;
    float bestDistance = FLT_MAX;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, searchRadius, targetLayer)) {
        if (!c->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 q = c->transform()->position();
        const float d = std::hypot(q.x - p.x, q.y - p.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = c->transform();
        }
    }
    target = best;
}

void PlayerLaserSkill::UpdateLaser() {
    engine::Transform* start = player && player->transformBulletStartPos ? player->transformBulletStartPos : transform();
    const engine::Vector3 s = start->position();
    const engine::Vector3 t = target->position();
    const engine::Vector3 scale = transform()->localScale();
    // A target 14 units away gives a scale of 14 / 7 = 2.
    transform()->SetLocalScale({scale.x, std::hypot(s.x - t.x, s.y - t.y) / kLengthPerScale, 0});
    // The picture points up at angle 0, hence the 90 degrees taken off: a target straight to the
    // right needs -90.
    transform()->SetRotation(std::atan2(t.y - s.y, t.x - s.x) * engine::kRad2Deg - 90.0f);
}

engine::Routine PlayerLaserSkill::CoActiveCount() {
    co_await engine::WaitForSeconds(fHoldTime);
    bIsActive = false;
    gameObject()->SetActive(false);  // ends the damage routine too
}

// The first tick comes without a wait. With fDamage 20 and attack 30 the target takes 20 + 10 =
// 30, and others under the beam 10.
engine::Routine PlayerLaserSkill::CoApplyLaserDamage() {
    while (bIsActive) {
        if (TargetAlive()) {
            const float A = player ? player->fAtk : 0.0f;
            const float H = fDamage + A / 3.0f;
            engine::Transform* hit = target;
            if (auto* monster = hit->gameObject()->GetComponent<Monster>()) monster->Hit(H, fCriPer, eProperty, 0);
            // The side hits: a rectangle from the beam's root to the target, as wide as the beam.
            const engine::Vector3 p = transform()->position();
            const engine::Vector3 t = hit->position();
            const float b = std::hypot(t.x - p.x, t.y - p.y);
            const float deg = transform()->rotation();
            const float rad = deg * engine::kDeg2Rad;
            // The beam's up axis turned by its angle: (0, b/2) rotated.
            const engine::Vector2 centre{p.x - std::sin(rad) * b / 2.0f, p.y + std::cos(rad) * b / 2.0f};
            const float width = (laserCollider ? laserCollider->size.x : 1.0f) * transform()->lossyScale().x;
            for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(centre, {width, b}, deg, targetLayer)) {
                // The main target lies in the rectangle too and must not be hit twice.
                if (c->transform() == hit) continue;
                if (auto* monster = c->gameObject()->GetComponent<Monster>()) monster->Hit(H / 3.0f, fCriPer, eProperty, 0);
            }
        }
        co_await engine::WaitForSeconds(kHitInterval);
    }
}
