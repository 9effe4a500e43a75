/*
 * Ties a collider's life to the PhysicsSystem and turns box and circle sizes into world shapes.
 * Enabling registers it and disabling unregisters it, while its trigger pairs wait for the next
 * step; destruction ends them at once.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
uint64_t g_nextColliderId = 1;
}  // namespace

Collider2D::Collider2D() : creationId_(g_nextColliderId++) {}

// A copy is a new collider: its own creation id, no registration, no fixture.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      material(other.material),
      creationId_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    // Does nothing if OnDestroy ran, since ColliderDestroyed clears system_.
    if (system_) system_->ColliderDestroyed(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    GameObject* g = gameObject();
    return g ? g->GetComponentInParent<Rigidbody2D>() : nullptr;
}

std::optional<Shape2D> Collider2D::WorldShape() const {
    if (!gameObject()) return std::nullopt;
    return ShapeUnder(Affine2D::World(transform()));
}

void Collider2D::OnEnable() {
    serial_++;
    Engine::Get().GetSystem<PhysicsSystem>().Register(this);
}

void Collider2D::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Collider2D::OnDestroy() {
    if (system_) system_->ColliderDestroyed(this);
}

std::optional<Shape2D> BoxCollider2D::ShapeUnder(const Affine2D& m) const {
    Vector2 c0 = m.Column0(), c1 = m.Column1();
    float sx = c0.Magnitude(), sy = c1.Magnitude();
    Vector2 half{std::fabs(size.x) * 0.5f * sx, std::fabs(size.y) * 0.5f * sy};
    // Written as !(x > 0) so that NaN is refused too; past this line sx is above zero and can
    // divide c0.
    if (!(half.x > 0) || !(half.y > 0)) return std::nullopt;
    return Shape2D::BoxFromAxes(m.Apply(offset), half, c0 / sx);
}

std::optional<Shape2D> CircleCollider2D::ShapeUnder(const Affine2D& m) const {
    // The larger axis scale wins, as the shape must stay a circle: radius 0.5 under scale (2, 3)
    // becomes 1.5.
    float s = std::max(m.Column0().Magnitude(), m.Column1().Magnitude());
    float r = std::fabs(radius) * s;
    if (!(r > 0)) return std::nullopt;
    return Shape2D::Circle(m.Apply(offset), r);
}

}  // namespace engine
