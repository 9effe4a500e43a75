/*
 * Moves a small pet sprite about its home spot with a state machine that runs in the physics step:
 * rest, walk to a random point, rest again. SetData puts the pet at home, dresses it and starts
 * the cycle. FixedUpdate then hands each step to the handler of eState, and the handlers pass
 * control on by changing eState, idleTimer and targetPosition. Leaving the boundary trigger breaks
 * into the cycle and sends the pet home.
 */
#include "pets/PetIdleMovement.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "data/PetDatabase.h"

// Reached from both Start and SetData, whichever comes first. started_ lets it run once, because a
// second run would take the spot the pet has wandered to as its home.
void PetIdleMovement::Init() {
    if (started_) return;
    started_ = true;
    if (!rb2D) rb2D = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (rb2D) {
        rb2D->SetMass(1);
        rb2D->SetLinearDamping(5);
        rb2D->SetAngularDamping(10);
        rb2D->SetGravityScale(0);
        rb2D->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    }
    if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
    if (!spriter)
        if (engine::Transform* body = transform()->Find("Body")) spriter = body->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (spriter) {
        spriter->sortingLayerName = "Above";
        spriter->spriteSortPoint = engine::SpriteSortPoint::Pivot;
    }
    vecOriginPos = transform()->position();
    targetPosition = vecOriginPos;
    eState = State::Idle;
}

void PetIdleMovement::Start() { Init(); }

void PetIdleMovement::SetData(PetType eType) {
    Init();  // the home spot is known even when the pet was never shown
    if (rb2D) rb2D->SetPosition({vecOriginPos.x, vecOriginPos.y});
    transform()->SetPosition(vecOriginPos);
    gameObject()->SetActive(true);
    bIsStop = false;
    isReturningToOrigin = false;
    if (!changeBody && spriter) changeBody = spriter->gameObject()->GetComponent<engine::SpriteLibrary>();
    if (const PetStat* row = PetDatabase::Get().GetPetInfo(eType)) {
        if (changeBody) changeBody->SetAsset(row->spriteLibraryData);
        if (spriter && changeBody) spriter->sprite = changeBody->GetSprite("Idle", "0");
    }
    eState = State::Idle;
    idleTimer = idleTime;
}

// FixedUpdate holds the velocity at zero for as long as bIsStop is set; SetData clears it.
void PetIdleMovement::StopIdle() {
    bIsStop = true;
    if (rb2D) rb2D->SetVelocity({0, 0});
}

void PetIdleMovement::FixedUpdate() {
    if (!rb2D) return;
    if (bIsStop || !gameObject()->activeInHierarchy()) {
        rb2D->SetVelocity({0, 0});
        return;
    }
    const float speed = rb2D->velocity().Magnitude();
    // Walking sets a speed of moveSpeed, so the small slack keeps float rounding from counting as
    // too fast. A walking state sets its velocity again further down in the same step.
    if (speed > moveSpeed + 1e-4f) {
        engine::Log::Warning("속도 초과 감지: " + engine::ToStringDefault(speed) + ", 초기화");
        rb2D->SetVelocity({0, 0});
    }
    switch (eState) {
        case State::Returning: ReturnToOrigin(); break;
        case State::Running: MoveToTarget(); break;
        case State::Idle: IdleBehavior(); break;
        case State::Dead: break;
    }
    UpdateAnimation();
}

void PetIdleMovement::IdleBehavior() {
    // With idleTime 2 and a step of 0.02 s, the rest lasts about 100 steps.
    idleTimer -= engine::Time::FixedDeltaTime();
    if (idleTimer <= 0) {
        SetRandomTarget();
        eState = State::Running;
    }
}

void PetIdleMovement::SetRandomTarget() {
    // The offset is taken from home, not from the present position, so walks don't drift away. An
    // area of 1 by 1 gives offsets from -0.5 to 0.5 on each axis.
    targetPosition = {vecOriginPos.x + engine::Random::Range(-moveAreaSize.x / 2, moveAreaSize.x / 2),
                      vecOriginPos.y + engine::Random::Range(-moveAreaSize.y / 2, moveAreaSize.y / 2), vecOriginPos.z};
    FaceTarget(targetPosition);
}

void PetIdleMovement::FaceTarget(engine::Vector3 vecTarget) {
    if (spriter) spriter->flipX = vecTarget.x < transform()->position().x;
}

void PetIdleMovement::MoveTowards(engine::Vector3 target, bool home) {
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 d{target.x - p.x, target.y - p.y};
    const float distance = d.Magnitude();
    // The limit is the arrival radius and also keeps the division below away from zero. Offset
    // {0.3, 0.4} has length 0.5, so with moveSpeed 0.5 the velocity is {0.3, 0.4}, of length 0.5.
    if (distance > 0.2f) {
        rb2D->SetVelocity(d * (moveSpeed / distance));
        return;
    }
    rb2D->SetVelocity({0, 0});
    eState = State::Idle;
    idleTimer = idleTime;
    if (home) isReturningToOrigin = false;
}

void PetIdleMovement::MoveToTarget() { MoveTowards(targetPosition, false); }
void PetIdleMovement::ReturnToOrigin() { MoveTowards(vecOriginPos, true); }

void PetIdleMovement::OnTriggerExit2D(engine::Collider2D* other) {
    // A pet already on its way home ignores further exits; the flag falls on arrival or in
    // SetData.
    if (!other || other->gameObject()->tag != "Boundary" || isReturningToOrigin) return;
    isReturningToOrigin = true;
    eState = State::Returning;
}

void PetIdleMovement::UpdateAnimation() {
    if (!anim) return;
    anim->SetBool("Running", eState == State::Running || eState == State::Returning);
    anim->SetBool("Idle", eState == State::Idle);
}

PetIdleMovement* BuildPetIdleMovement(engine::Transform* parent, const std::string& name, engine::Vector2 home) {
    engine::GameObject* pet = engine::GameObject::Create(name, parent, false);
    pet->transform()->SetPosition({home.x, home.y, 0});
    auto* rb = pet->AddComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    auto* col = pet->AddComponent<engine::CircleCollider2D>();
    col->isTrigger = true;
    col->radius = 0.3f;
    // Init finds the sprite renderer by this child's name, so the two must stay the same.
    engine::GameObject* body = engine::GameObject::Create("Body", pet->transform());
    body->transform()->SetLocalScale({1.4f, 1.4f, 1});
    body->AddComponent<engine::SpriteRenderer>();
    body->AddComponent<engine::SpriteLibrary>();
    auto* idle = pet->AddComponent<PetIdleMovement>();
    idle->rb2D = rb;
    return idle;
}
