/*
 * Throws a body at a target and pulls it back with a small opposite impulse each physics step.
 * SetData fixes the direction once and starts two routines that run side by side, one for the
 * motion and one that caps the flight. Awake has to fetch the body and collider before SetData,
 * because CoShoot skips a null pointer without a word.
 */
#include "battle/Boomerang.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void Boomerang::Awake() {
    rigid = gameObject()->GetComponent<engine::Rigidbody2D>();
    boxCollider = gameObject()->GetComponent<engine::BoxCollider2D>();
}

void Boomerang::SetData(engine::Transform* transformTarget) {
    const engine::Vector3 target = transformTarget->position();
    const engine::Vector3 me = transform()->position();
    vecDir = {target.x - me.x, target.y - me.y};
    StartCoroutine(CoShoot());
    StartCoroutine(CoLifeTime());
}

engine::Routine Boomerang::CoShoot() {
    fPower = kThrowImpulse;
    const engine::Vector2 dir = vecDir.Normalized();
    if (rigid) {
        rigid->SetVelocity({0, 0});
        rigid->AddForce(dir * fPower, engine::ForceMode2D::Impulse);
    }
    // Off for the first 0.1 s, so that a throw starting at the hero does not touch the "Player"
    // tag and end at once.
    if (boxCollider) boxCollider->SetEnabled(false);
    co_await engine::WaitForSeconds(0.1f);
    if (boxCollider) boxCollider->SetEnabled(true);
    while (fPower >= 0) {
        // With mass 1 and no drag, 40 pulls of 0.5 use up the throw of 20; from then on the body
        // flies back.
        if (rigid) rigid->AddForce(dir * -kPullImpulse, engine::ForceMode2D::Impulse);
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine Boomerang::CoLifeTime() {
    co_await engine::WaitForSeconds(kMaxLifeTime);
    gameObject()->SetActive(false);
}

void Boomerang::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->tag == "Player") gameObject()->SetActive(false);
}
