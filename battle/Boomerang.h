#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
}  // namespace engine

// The throw-and-return motion of the Boomerang skill (its hits are the PlayerSkill beside it):
// thrown with an impulse toward its target, pulled back every physics step, it ends when it
// touches the hero, or at the latest after kMaxLifeTime seconds of game time, so that one that
// misses the hero on its way back does not fly for ever.
class Boomerang : public engine::Component {
public:
    static constexpr float kThrowImpulse = 20.0f;  // impulse (mass × world units per second)
    static constexpr float kPullImpulse = 0.5f;    // impulse back, once a physics step
    static constexpr float kMaxLifeTime = 5.0f;    // seconds of game time

    Boomerang() = default;
    Boomerang(const Boomerang& other) : engine::Component(other) {}

    engine::Rigidbody2D* rigid = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::Vector2 vecDir{};      // world units, from the hero to the target
    float fPower = kThrowImpulse;  // impulse of the throw

    void Awake() override;
    void SetData(engine::Transform* transformTarget);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine CoShoot();
    engine::Routine CoLifeTime();
};
