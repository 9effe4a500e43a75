/*
 * Passes the damage values last stored by SetData to each Monster that enters its trigger. SetData
 * has to run on every reuse, since it replaces those values and restarts the lifetime.
 */
#include "battle/Bullet.h"

#include "battle/Monster.h"
#include "engine/physics/Collider2D.h"

void Bullet::SetData(float damage, float criPer, float fScale, PropertyType property, float holdTime) {
    fDamage = damage;
    fCriPer = criPer;
    eProperty = property;
    fHoldTime = holdTime;
    transform()->SetLocalScale({fScale, fScale, 0});
    StopAllCoroutines();  // a reused area forgets the lifetime of its last use
    if (fHoldTime > 0) StartCoroutine(CoActiveCount());
}

engine::Routine Bullet::CoActiveCount() {
    co_await engine::WaitForSeconds(fHoldTime);
    gameObject()->SetActive(false);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    // The tag is tested first, so the component lookup is spared for walls, the hero and other
    // areas.
    if (other->gameObject()->tag != "Monster") return;
    if (auto* monster = other->gameObject()->GetComponent<Monster>()) monster->Hit(fDamage, fCriPer, eProperty, 0);
}
