/*
 * Keeps a component's settings in its own fields and mirrors them into a Box2D body for as long as
 * one exists. Without a body, setters only record values, velocities go to stored fields and the
 * pose comes straight from the transform. With one, pose calls first let the physics system take
 * in any transform change, then read the body or teleport it. Angles are degrees here and radians
 * in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// A clone starts at rest with the same settings and gets its own body when it becomes active.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      mass_(o.mass_),
      linearDamping_(o.linearDamping_),
      angularDamping_(o.angularDamping_),
      gravityScale_(o.gravityScale_),
      freezeRotation_(o.freezeRotation_),
      simulated_(o.simulated_),
      interpolation_(o.interpolation_) {}

// Release goes through the system because its list of bodies points at this component and would
// otherwise keep a dangling pointer.
Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->DestroyBody(this);
}

void Rigidbody2D::OnEnable() { Engine::Get().GetSystem<PhysicsSystem>().CreateBody(this); }

void Rigidbody2D::OnDisable() {
    if (system_) system_->DestroyBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    switch (type) {
        case RigidbodyType2D::Dynamic: body_->SetType(b2_dynamicBody); break;
        case RigidbodyType2D::Kinematic: body_->SetType(b2_kinematicBody); break;
        case RigidbodyType2D::Static: body_->SetType(b2_staticBody); break;
    }
    // Box2D recomputes the mass from the fixtures on a type change, so the asked-for mass must be
    // put back.
    massDirty_ = true;
    ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return storedVelocity_;
    // While moving_ is set, the body's own velocity is left alone: reads, writes and impulses all
    // use velocityBeforeMove_.
    if (moving_) return velocityBeforeMove_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    if (!body_) {
        storedVelocity_ = v;
        return;
    }
    if (moving_) velocityBeforeMove_ = v;
    else body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : storedAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a body of fixed rotation by a velocity set directly.
    if (bodyType_ == RigidbodyType2D::Static || freezeRotation_) return;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else storedAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        if (body_) {
            // A continuous force needs a body; without one it is dropped, whereas an impulse is
            // kept as stored velocity.
            body_->ApplyForceToCenter({force.x, force.y}, true);
            pendingForce_ += force;
        }
        return;
    }
    if (!body_) {
        // An impulse changes velocity at once by force over mass: 6 at mass 2 adds 3.
        storedVelocity_ += force / mass_;
        return;
    }
    if (moving_) velocityBeforeMove_ += force / mass_;
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN fails too; a rejected value leaves the old mass in place.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D.SetMass: the mass must be above 0, got " + std::to_string(mass) + " ('" +
                   (gameObject() ? gameObject()->name : std::string("?")) + "')");
        return;
    }
    mass_ = mass;
    massDirty_ = true;
    ApplyMass();
}

// Box2D works the mass out from the fixtures' areas; we keep the distribution (centre, inertia)
// and scale it to the mass the game asked for.
void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    b2MassData md;
    if (!body_->GetFixtureList()) {
        md.mass = mass_;
        md.center.SetZero();
        md.I = 0;
        body_->SetMassData(&md);
        return;
    }
    body_->ResetMassData();
    body_->GetMassData(&md);
    float autoMass = md.mass;
    float c2 = b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin, so the centre's offset is taken out before
    // scaling and added back with the new mass. With mass 2, centre 1 away and inertia 5, the
    // central part is 3; for mass 4 it becomes 6, and 6 + 4 * 1 = 10 is set.
    float centralI = md.I - autoMass * c2;
    float scaledI = autoMass > 0 && centralI > 0 ? centralI * (mass_ / autoMass) : 0.0f;
    md.mass = mass_;
    md.I = scaledI > 0 ? scaledI + mass_ * c2 : 0.0f;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data to the fixtures' values.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) {
        if (!gameObject()) return {};
        Vector3 p = transform()->position();
        return {p.x, p.y};
    }
    system_->SyncFromTransform(this);
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!body_) {
        if (!gameObject()) return;
        Vector3 old = transform()->position();
        transform()->SetPosition({p.x, p.y, old.z});
        return;
    }
    // Sync first, or the angle passed on could be older than a rotation game code has just set on
    // the transform.
    system_->SyncFromTransform(this);
    system_->Teleport(this, p, body_->GetAngle());
}

float Rigidbody2D::rotation() const {
    if (!body_) return gameObject() ? transform()->rotation() : 0.0f;
    system_->SyncFromTransform(this);
    // Returns the degrees last synced, avoiding a round trip through the body's radians.
    return syncedRotation_;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!body_) {
        if (gameObject()) transform()->SetRotation(degrees);
        return;
    }
    system_->SyncFromTransform(this);
    b2Vec2 p = body_->GetPosition();
    system_->Teleport(this, {p.x, p.y}, degrees * kDeg2Rad);
    // Keep the exact degrees asked for on the transform.
    transform()->SetRotation(degrees);
    // Read back from the transform, so rotation() agrees with what the transform reports.
    syncedRotation_ = transform()->rotation();
}

// Only records the target: position() does not change here, and a later call replaces a target
// still waiting.
void Rigidbody2D::MovePosition(Vector2 p) { pendingMove_ = p; }

}  // namespace engine
