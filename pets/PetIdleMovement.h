#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "data/PetEnums.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteLibrary;
class SpriteRenderer;
}  // namespace engine

// One pet of the home screen: rests, walks to a random point of a box around its home spot, and
// walks home when it leaves the "Boundary" area. Needs a 2D body, a trigger collider and a child
// "Body" with the sprite renderer and sprite library on its object.
class PetIdleMovement : public engine::Component {
public:
    enum class State { Idle = 0, Running = 1, Returning = 2, Dead = 3 };

    PetIdleMovement() = default;
    PetIdleMovement(const PetIdleMovement&) = delete;

    float moveSpeed = 0.5f;  // units per second
    float idleTime = 2.0f;   // seconds of rest before each walk
    engine::Vector2 moveAreaSize{1, 1};
    State eState = State::Idle;
    engine::SpriteRenderer* spriter = nullptr;
    engine::SpriteLibrary* changeBody = nullptr;  // holds the body's sprite library
    engine::Animator* anim = nullptr;
    engine::Rigidbody2D* rb2D = nullptr;
    engine::Vector3 targetPosition{};
    engine::Vector3 vecOriginPos{};
    float idleTimer = 0;
    bool isReturningToOrigin = false;
    bool bIsStop = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void SetData(PetType eType);
    void StopIdle();

private:
    void Init();
    void IdleBehavior();
    void MoveToTarget();
    void ReturnToOrigin();
    void SetRandomTarget();
    void FaceTarget(engine::Vector3 vecTarget);
    void UpdateAnimation();
    void MoveTowards(engine::Vector3 target, bool home);
    bool started_ = false;
};

// A home-screen pet at a home spot (world units) under the parent, hidden until SetData.
PetIdleMovement* BuildPetIdleMovement(engine::Transform* parent, const std::string& name, engine::Vector2 home);
