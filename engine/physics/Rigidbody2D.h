#pragma once
#include <optional>

#include "engine/core/Object.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyInterpolation2D { None, Interpolate };

// A 2D body simulated by the engine's physics (Box2D) in fixed steps of game time.
//
// Dynamic bodies move by velocity, forces, gravity and contacts and write their position and
// rotation back to the transform after each step. Kinematic bodies move only by their velocity
// or MovePosition and are not pushed. Static bodies stand still. A body of any type follows its
// transform when game code moves it (the next step takes it from there, keeping its velocity).
// Kinematic and static bodies make no contacts with each other; triggers see every pair anyway.
//
// While the object is inactive there is no body: it starts again from rest when re-activated.
// A disabled component counts as not simulated.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);

    // Units per second; degrees per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A force acts during the next step; an impulse changes the velocity at once (by impulse / mass).
    // Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    float mass() const { return mass_; }
    void SetMass(float mass);  // above 0
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated neither moves nor touches, and its colliders are left out of
    // triggers and queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Interpolate: between steps the transform shows the body between its last two step positions
    // (one step behind), so motion looks smooth at any frame rate. The body itself is unaffected.
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    // The body's position and rotation (degrees); they follow the transform when it was moved.
    Vector2 position() const;
    void SetPosition(Vector2 p);  // teleports the body and its transform
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body to p during the next physics step, as if by velocity (dynamic bodies meet
    // contacts on the way; kinematic ones arrive exactly). The velocity is left as it was.
    // The last call before a step wins.
    void MovePosition(Vector2 p);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;

    // While there is no body.
    Vector2 storedVelocity_{};
    float storedAngularVelocity_ = 0;  // degrees per second

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    bool massDirty_ = true;
    // The transform values last written or seen, to tell when game code moved the object.
    mutable Vector2 syncedPosition_{};
    mutable float syncedRotation_ = 0;
    std::optional<Vector2> pendingMove_;
    Vector2 velocityBeforeMove_{};
    bool moving_ = false;
    // Forces of this step for a body that Box2D does not move (no solid shape).
    Vector2 pendingForce_{};
    // Body poses before and after the last step (interpolation).
    mutable Vector2 prevPose_{}, currPose_{};
    mutable float prevAngle_ = 0, currAngle_ = 0;  // radians
};

}  // namespace engine
