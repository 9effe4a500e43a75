#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/physics/Shape2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

// Friction and bounce of a solid collider's contacts (mixed as the square root of the product and
// the larger of the two).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// A 2D shape on an object. It belongs to the Rigidbody2D on its object or on the nearest parent
// that has one; without one it stands still where its transform puts it.
//
// Sizes follow the transform's world scale; the offset is in the object's local space.
// A trigger collider makes no contacts; it reports OnTriggerEnter2D / OnTriggerExit2D to the
// components of both objects (and of the objects carrying their bodies) after each physics step,
// for every pair of overlapping colliders of which at least one is a trigger, whatever the bodies'
// types. Colliders of the same body never pair. Every component of an active object hears the
// callbacks, enabled or not (a disabled behaviour may want to wake up on contact). Disabling a
// collider, deactivating or destroying its object ends its pairs with an exit for the side that is
// still active: at the next step, or at once when the collider is destroyed first.
class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    Vector2 offset{};
    bool isTrigger = false;
    PhysicsMaterial2D material{};

    // The body this collider moves with, or null.
    Rigidbody2D* attachedRigidbody() const;
    // Ever increasing across all colliders; the order of query results.
    uint64_t creationId() const { return creationId_; }
    // The shape in world space where the transform is now; empty when the shape has no area.
    std::optional<Shape2D> WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in world space under the object's world transform m.
    virtual std::optional<Shape2D> ShapeUnder(const Affine2D& m) const = 0;

private:
    friend class PhysicsSystem;
    uint64_t creationId_;
    PhysicsSystem* system_ = nullptr;  // the system that knows this collider (registered or still paired)
    bool registered_ = false;          // enabled on an active object
    uint32_t serial_ = 0;              // counts enables, so that off-and-on between steps re-enters

    // Box2D side of a solid collider.
    b2Fixture* fixture_ = nullptr;
    b2Body* fixtureBody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    struct FixtureKey {
        Shape2D::Kind kind;
        float cx, cy, hx, hy, ux, uy, radius;
        int layer;
        PhysicsMaterial2D material;
    };
    FixtureKey fixtureKey_{};
    // The body found at the system's stamp rbStamp_ (see PhysicsSystem::BodyOf).
    mutable Rigidbody2D* rbCache_ = nullptr;
    mutable uint64_t rbStamp_ = 0;
    uint64_t sweepStamp_ = 0;  // the trigger pass that placed it last
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    std::optional<Shape2D> ShapeUnder(const Affine2D& m) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    std::optional<Shape2D> ShapeUnder(const Affine2D& m) const override;
};

}  // namespace engine
