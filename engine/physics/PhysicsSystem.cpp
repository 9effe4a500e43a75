/*
 * Runs Box2D for solid contacts and a sweep of its own for triggers, and keeps bodies and
 * transforms in step. OnPhysicsStep works in a fixed order: transforms and pending moves go into
 * the bodies, changed fixtures are rebuilt, Box2D steps, bodies without a solid shape are
 * integrated here, poses go back to the transforms, and last the trigger pairs are compared with
 * those of the step before. OnLateFrame then blends interpolated bodies between their last two
 * poses. stamp_ rises with each step and each body made or destroyed, which outdates the cached
 * collider-to-body links.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// Solid contacts obey the layer collision matrix.
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const PhysicsSystem* s) : system_(s) {}
    // Replaces Box2D's own test of category and mask bits, so the layer matrix alone decides
    // between two colliders. Fixtures without a collider or object to ask about collide.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
        if (!ca || !cb || !ca->gameObject() || !cb->gameObject()) return true;
        return system_->LayersCollide(ca->gameObject()->layer, cb->gameObject()->layer);
    }

private:
    const PhysicsSystem* system_;
};

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    // Static lands here, and so would a value outside the enum.
    return b2_staticBody;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount; }

bool InMask(int layer, int mask) {
    // The cast to unsigned makes AllLayers (-1) a mask of 32 set bits. With mask 8, layer 3 passes
    // because 8 >> 3 is 1; a layer outside 0 to 31 is refused before the shift.
    return ValidLayer(layer) && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

// The tolerance is absolute up to 1 and relative above it: 0.0001 around 0.5, but 0.005 around 50.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

// Counter-clockwise, angle in radians. SyncFixture passes the negated body angle to bring world
// directions into the body's frame.
Vector2 Rotate(Vector2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<LayerContactFilter>(this)) {
    // Every body is stepped every step: a sleeping body would not notice a still collider that
    // game code moves into it.
    world_->SetAllowSleeping(false);
    // The world keeps just a pointer to the filter, so filter_ has to live longer than world_.
    world_->SetContactFilter(filter_.get());
    // Bit b of layerMasks_[a] says whether layers a and b collide; all bits set lets every pair
    // touch.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system. With system_ cleared, their own teardown no longer calls
    // into it, and no pointer into the freed world is left behind. known_ also holds colliders
    // that are unregistered but may still be paired.
    for (Collider2D* c : known_) {
        c->system_ = nullptr;
        c->registered_ = false;
        c->fixture_ = nullptr;
        c->fixtureBody_ = nullptr;
        c->ownBody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->system_ = nullptr;
        rb->body_ = nullptr;
    }
    world_.reset();
}

// ---- settings ----

void PhysicsSystem::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of row 2
    // and bit 2 of row 5. UpdateTriggers relies on this when it tests one side of a pair.
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((layerMasks_[a] >> b) & 1u) != 0;
}

Vector2 PhysicsSystem::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 g) { world_->SetGravity({g.x, g.y}); }

// ---- registration ----

void PhysicsSystem::Register(Collider2D* c) {
    c->system_ = this;
    c->registered_ = true;
    known_.insert(c);
    // colliders_ stays sorted by creation id, which gives the queries their oldest-first order and
    // lets Unregister find an entry by binary search.
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, [](const Collider2D* x, const Collider2D* y) {
        return x->creationId() < y->creationId();
    });
    // Registering a listed collider again adds nothing. A new one joins the end of sweepOrder_,
    // and the next trigger pass moves it to its place.
    if (it == colliders_.end() || *it != c) {
        colliders_.insert(it, c);
        sweepOrder_.push_back(c);
    }
    // Outdates the cached body, since the collider may have been put under another parent while it
    // was off.
    c->rbStamp_ = 0;
}

// Takes the collider out of queries and out of Box2D. It stays in known_ with system_ set, so that
// its destruction still reaches ColliderDestroyed.
void PhysicsSystem::Unregister(Collider2D* c) {
    c->registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, [](const Collider2D* x, const Collider2D* y) {
        return x->creationId() < y->creationId();
    });
    if (it != colliders_.end() && *it == c) {
        colliders_.erase(it);
        sweepOrder_.erase(std::find(sweepOrder_.begin(), sweepOrder_.end(), c));
    }
    DropFixture(c);
    // Its pairs stay: the next step reports their exits.
}

void PhysicsSystem::ColliderDestroyed(Collider2D* c) {
    if (c->system_ != this) return;
    if (c->registered_) Unregister(c);
    // The collider is about to go: its partners hear the exit now, while it still exists, in
    // the order of the pairs' creation ids.
    std::vector<PairRecord> gone;
    // The records are copied out and erased first, so that no callback runs while EraseIf is
    // walking the table.
    pairs_.EraseIf([&](const PairRecord& r) {
        if (r.a != c && r.b != c) return false;
        gone.push_back(r);
        return true;
    });
    std::sort(gone.begin(), gone.end(), [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    for (const PairRecord& r : gone) {
        Collider2D* p = r.a == c ? r.b : r.a;
        // Just the partner is told; the collider being destroyed hears nothing.
        Deliver(p, BodyOf(p), c, false);
    }
    known_.erase(c);
    c->system_ = nullptr;
}

// Builds the Box2D body from the values stored on the component and the transform's present pose.
// Does nothing when there is a body already.
void PhysicsSystem::CreateBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    float rot = t->rotation();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.position.Set(p.x, p.y);
    // Transforms and stored spin are in degrees, Box2D in radians: 90 becomes about 1.571.
    def.angle = rot * kDeg2Rad;
    def.linearVelocity.Set(rb->storedVelocity_.x, rb->storedVelocity_.y);
    def.angularVelocity = rb->storedAngularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->linearDamping_;
    def.angularDamping = rb->angularDamping_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->system_ = this;
    // Recording the starting pose as synced keeps the next SyncFromTransform from taking it for a
    // jump; equal previous and current poses give the interpolation no motion to blend.
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedRotation_ = rot;
    rb->prevPose_ = rb->currPose_ = {p.x, p.y};
    rb->prevAngle_ = rb->currAngle_ = def.angle;
    rb->massDirty_ = true;
    rb->ApplyMass();
    rb->pendingForce_ = {};
    bodies_.push_back(rb);
    // A new body may now be the nearest one above some colliders, so every cached BodyOf result is
    // outdated.
    ++stamp_;
}

void PhysicsSystem::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Box2D frees the body's fixtures with it; each fixture names its collider.
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer)) {
            // The collider itself stays registered. Without these pointers the next SyncFixture
            // starts afresh, and DropFixture will not free a fixture that went with the body.
            c->fixture_ = nullptr;
            c->fixtureBody_ = nullptr;
        }
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->storedVelocity_ = {};
    rb->storedAngularVelocity_ = 0;
    rb->pendingMove_.reset();
    rb->moving_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    ++stamp_;
}

void PhysicsSystem::SyncFromTransform(const Rigidbody2D* rb) {
    if (!rb->body_ || !rb->gameObject()) return;
    const Transform* t = rb->transform();
    Vector3 p = t->position();
    float rot = t->rotation();
    // An exact comparison works because the synced values are read back from the transform after
    // each write. A difference therefore means that something else moved the object.
    if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && rot == rb->syncedRotation_) return;
    float angle = rot * kDeg2Rad;
    rb->body_->SetTransform({p.x, p.y}, angle);
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedRotation_ = rot;
    // A jump is not smoothed.
    rb->prevPose_ = rb->currPose_ = {p.x, p.y};
    rb->prevAngle_ = rb->currAngle_ = angle;
}

// Moves body and transform at once. Both smoothing poses are set to the new place, so OnLateFrame
// does not slide the object there.
void PhysicsSystem::Teleport(Rigidbody2D* rb, Vector2 p, float angleRad) {
    if (!rb->body_) return;
    float oldAngle = rb->body_->GetAngle();
    rb->body_->SetTransform({p.x, p.y}, angleRad);
    WriteTransform(rb, p, angleRad, angleRad != oldAngle);
    rb->prevPose_ = rb->currPose_ = p;
    rb->prevAngle_ = rb->currAngle_ = angleRad;
}

void PhysicsSystem::WriteTransform(const Rigidbody2D* rb, Vector2 p, float angleRad, bool rotationToo) {
    Transform* t = rb->transform();
    Vector3 old = t->position();
    if (old.x != p.x || old.y != p.y) t->SetPosition({p.x, p.y, old.z});
    if (rotationToo) t->SetRotation(angleRad * kRad2Deg);
    // Read back instead of copied from p: a transform under a parent may return slightly rounded
    // values, and SyncFromTransform would take the difference for a move by game code.
    Vector3 now = t->position();
    rb->syncedPosition_ = {now.x, now.y};
    rb->syncedRotation_ = t->rotation();
}

// ---- liveness and shapes ----

Rigidbody2D* PhysicsSystem::BodyOf(const Collider2D* c) const {
    // The search up the parents runs at most once per collider and stamp, so a change of parent
    // between steps is noticed at the next step at the latest.
    if (c->rbStamp_ != stamp_) {
        c->rbCache_ = c->attachedRigidbody();
        c->rbStamp_ = stamp_;
    }
    return c->rbCache_;
}

bool PhysicsSystem::IsLive(const Collider2D* c, const Rigidbody2D* rb) const {
    if (c->system_ != this || !c->registered_ || !c->isActiveAndEnabled()) return false;
    // A body that is missing, not simulated or disabled takes its colliders out of queries,
    // triggers and contacts. A collider without a Rigidbody2D passes with rb null.
    if (rb && (!rb->body_ || !rb->simulated_ || !rb->isActiveAndEnabled())) return false;
    return true;
}

bool PhysicsSystem::IsLive(const Collider2D* c) const {
    if (c->system_ != this || !c->registered_) return false;
    return IsLive(c, BodyOf(c));
}

std::optional<PhysicsSystem::Entry> PhysicsSystem::MakeEntry(Collider2D* c) const {
    if (c->system_ != this || !c->registered_) return std::nullopt;
    Rigidbody2D* rb = BodyOf(c);
    if (!IsLive(c, rb)) return std::nullopt;
    auto shape = c->WorldShape();
    if (!shape) return std::nullopt;
    // Colliders with equal keys never pair. Those on one body share its address; without a body,
    // colliders on the same object share the object's.
    const void* key = rb ? static_cast<const void*>(rb) : static_cast<const void*>(c->gameObject());
    const int layer = c->gameObject()->layer;
    return Entry{c, rb, *shape, key, layer, c->creationId(), ValidLayer(layer) ? layerMasks_[layer] : 0u,
                 c->isTrigger};
}

// ---- queries ----

std::vector<Collider2D*> PhysicsSystem::Query(const Shape2D& shape, int layerMask) {
    std::vector<Collider2D*> out;
    // Box2D is not asked, because triggers have no fixtures there. The cheap layer test comes
    // first, and the shape is built last.
    for (Collider2D* c : colliders_) {
        if (!InMask(c->gameObject()->layer, layerMask) || !IsLive(c)) continue;
        auto s = c->WorldShape();
        if (s && s->Overlaps(shape)) out.push_back(c);
    }
    return out;
}

Collider2D* PhysicsSystem::QueryPoint(Vector2 p, int layerMask) {
    for (Collider2D* c : colliders_) {
        if (!InMask(c->gameObject()->layer, layerMask) || !IsLive(c)) continue;
        auto s = c->WorldShape();
        if (s && s->Contains(p)) return c;
    }
    return nullptr;
}

// ---- the step ----

void PhysicsSystem::OnPhysicsStep(float dt) {
    if (dt <= 0) return;
    // Forces each collider's body to be looked up anew in this step.
    ++stamp_;
    stepping_ = true;
    SyncBodies(dt);
    SyncFixtures();
    // Only bodies with a solid shape take part in Box2D's step.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        const bool solid = body->GetFixtureList() != nullptr;
        // Bodies without a fixture are disabled in Box2D, and by that mark IntegrateLightBodies
        // knows which ones to move itself.
        const bool inBox2D = rb->simulated_ && solid;
        if (body->IsEnabled() != inBox2D) body->SetEnabled(inBox2D);
    }
    // Eight velocity and three position iterations of Box2D's solver.
    world_->Step(dt, 8, 3);
    IntegrateLightBodies(dt);
    WriteBack();
    // Cleared before UpdateTriggers, so game code in the trigger callbacks runs with the flag off.
    stepping_ = false;
    UpdateTriggers();
}

void PhysicsSystem::SyncBodies(float dt) {
    Vector2 g = gravity();
    std::vector<Rigidbody2D*> list = bodies_;
    for (Rigidbody2D* rb : list) {
        if (!rb->body_) continue;
        SyncFromTransform(rb);
        b2Body* body = rb->body_;
        // The pose at the start of the step: WriteBack compares against it to see what moved, and
        // OnLateFrame blends from it.
        rb->prevPose_ = {body->GetPosition().x, body->GetPosition().y};
        rb->prevAngle_ = body->GetAngle();
        if (!rb->pendingMove_) continue;
        Vector2 target = *rb->pendingMove_;
        // The step does not move such a body, so its pending move is carried out as a jump.
        if (rb->bodyType_ == RigidbodyType2D::Static || !rb->simulated_) {
            rb->pendingMove_.reset();
            Teleport(rb, target, body->GetAngle());
            continue;
        }
        b2Vec2 v = body->GetLinearVelocity();
        rb->velocityBeforeMove_ = {v.x, v.y};
        // The velocity that covers the way in one step: from x = 1 to x = 2 in 0.02 s takes 50
        // units per second. The body's own velocity was saved above, and WriteBack restores it.
        Vector2 need = (target - rb->prevPose_) / dt;
        // For example, with gravity -9.81, scale 1, no damping and a step of 0.02 s, y starts
        // 0.1962 higher, which is just what the solver takes away.
        if (rb->bodyType_ == RigidbodyType2D::Dynamic) {
            // The solver adds gravity and then damps before it moves the body: start from the
            // velocity that ends up as the one needed.
            need = need * (1.0f + dt * rb->linearDamping_) - g * (dt * rb->gravityScale_);
        }
        body->SetLinearVelocity({need.x, need.y});
        rb->moving_ = true;
    }
}

// Box2D's own integration (b2Island::Solve) for a body that has no solid shape and so no
// contacts: gravity and forces, damping, the per-step limits on travel and turn.
void PhysicsSystem::IntegrateLightBodies(float h) {
    const b2Vec2 gravity = world_->GetGravity();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        const Vector2 force = rb->pendingForce_;
        // Cleared for every body, also those skipped below, so that a force never carries over
        // into a later step.
        rb->pendingForce_ = {};
        // An enabled body was already moved by world_->Step; integrating it here would move it
        // twice.
        if (b->IsEnabled() || !rb->simulated_ || b->GetType() == b2_staticBody) continue;
        b2Vec2 c = b->GetPosition();
        float a = b->GetAngle();
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (b->GetType() == b2_dynamicBody) {
            const float mass = b->GetMass();
            const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
            const b2Vec2 f{force.x, force.y};
            v += h * invMass * (b->GetGravityScale() * mass * gravity + f);
            // Damping divides and so cannot reverse the motion: damping 2 over 0.02 s scales the
            // velocity by 1 / 1.04, about 0.96.
            v *= 1.0f / (1.0f + h * b->GetLinearDamping());
            w *= 1.0f / (1.0f + h * b->GetAngularDamping());
        }
        if (b->IsFixedRotation()) w = 0;
        const b2Vec2 translation = h * v;
        // Shortens the velocity to the longest travel Box2D allows in a step and keeps its
        // direction; the turn below is limited the same way.
        if (b2Dot(translation, translation) > b2_maxTranslation * b2_maxTranslation) v *= b2_maxTranslation / translation.Length();
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotation * b2_maxRotation) w *= b2_maxRotation / b2Abs(rotation);
        c += h * v;
        a += h * w;
        b->SetTransform(c, a);
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
    }
}

void PhysicsSystem::SyncFixtures() {
    // By index: fixtures and bodies change here, the collider list does not.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncFixture(colliders_[i]);
    // Left until all fixtures are in place, so a body with several changed colliders has its mass
    // applied once.
    ApplyPendingMasses();
}

void PhysicsSystem::ApplyPendingMasses() {
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMass();
}

// Removes all that the collider has in Box2D. It can be called when there is nothing to remove,
// since each part is checked first.
void PhysicsSystem::DropFixture(Collider2D* c) {
    if (c->fixture_ && c->fixtureBody_) {
        c->fixtureBody_->DestroyFixture(c->fixture_);
        // Box2D has just reset the body's mass from what is left; game code may push it before
        // the next step.
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(c->fixtureBody_->GetUserData().pointer)) rb->ApplyMass();
    }
    c->fixture_ = nullptr;
    c->fixtureBody_ = nullptr;
    // The static body serves this collider alone and goes with its fixture; SyncFixture makes
    // another when one is needed.
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
}

// Brings the Box2D side of one collider up to date. It picks the body that should carry the shape,
// describes the shape in that body's frame, and rebuilds the fixture just when this description or
// the body has changed. Triggers, colliders that are not live and shapes without area end up with
// no fixture.
void PhysicsSystem::SyncFixture(Collider2D* c) {
    std::optional<Shape2D> shape;
    if (!c->isTrigger && IsLive(c)) shape = c->WorldShape();
    if (!shape && !c->fixture_ && !c->ownBody_) return;  // a trigger: nothing in Box2D to drop
    if (!shape) {
        DropFixture(c);
        return;
    }
    Rigidbody2D* rb = BodyOf(c);
    b2Body* target = nullptr;
    if (rb) {
        // The collider has come under a Rigidbody2D since the last step, so the static body it
        // stood on goes.
        if (c->ownBody_) DropFixture(c);
        target = rb->body_;
    } else {
        // A collider without a body stands on a static body of its own, at its object's pose.
        const Transform* t = c->transform();
        Vector3 p = t->position();
        float angle = t->rotation() * kDeg2Rad;
        if (!c->ownBody_) {
            // The opposite change: the fixture still sits on the Rigidbody2D the collider used to
            // belong to.
            if (c->fixture_) DropFixture(c);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = angle;
            c->ownBody_ = world_->CreateBody(&def);
        } else if (c->ownBody_->GetPosition().x != p.x || c->ownBody_->GetPosition().y != p.y ||
                   c->ownBody_->GetAngle() != angle) {
            // Moving the static body keeps the fixture, whose description is relative to that
            // body.
            c->ownBody_->SetTransform({p.x, p.y}, angle);
        }
        target = c->ownBody_;
    }

    // The shape in the body's frame.
    b2Vec2 bp = target->GetPosition();
    float ba = target->GetAngle();
    // With the body at (1, 2) turned by 90 degrees, a shape centred at (3, 2) is offset by (2, 0)
    // in the world and by (0, -2) in the body's frame.
    Vector2 local = Rotate(shape->center - Vector2{bp.x, bp.y}, -ba);
    Collider2D::FixtureKey key{};
    key.kind = shape->kind;
    key.cx = local.x;
    key.cy = local.y;
    // The layer is part of the key because Box2D asks the contact filter when a contact begins; a
    // new fixture makes it ask again under the new layer.
    key.layer = c->gameObject()->layer;
    key.material = c->material;
    if (shape->kind == Shape2D::Kind::Box) {
        Vector2 u = Rotate(shape->axisX, -ba);
        key.ux = u.x;
        key.uy = u.y;
        key.hx = shape->half.x;
        key.hy = shape->half.y;
    } else {
        key.radius = shape->radius;
    }
    const Collider2D::FixtureKey& old = c->fixtureKey_;
    // The local values are recomputed from world poses at each step and pick up rounding errors.
    // The tolerance of Near keeps these from rebuilding the fixture, which would throw away its
    // contacts.
    if (c->fixture_ && c->fixtureBody_ == target && old.kind == key.kind && old.layer == key.layer &&
        old.material == key.material && Near(old.cx, key.cx) && Near(old.cy, key.cy) && Near(old.hx, key.hx) &&
        Near(old.hy, key.hy) && Near(old.ux, key.ux) && Near(old.uy, key.uy) && Near(old.radius, key.radius))
        return;

    if (c->fixture_ && c->fixtureBody_) {
        // The old owner may be another body than the new target, so it is marked here and the new
        // one after the fixture is made.
        if (auto* owner = reinterpret_cast<Rigidbody2D*>(c->fixtureBody_->GetUserData().pointer))
            owner->massDirty_ = true;
        c->fixtureBody_->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (key.kind == Shape2D::Kind::Box) {
        // SetAsBox takes half sizes and an angle, so the box's local x axis is turned back into
        // radians.
        box.SetAsBox(key.hx, key.hy, {key.cx, key.cy}, std::atan2(key.uy, key.ux));
        fd.shape = &box;
    } else {
        circle.m_p.Set(key.cx, key.cy);
        circle.m_radius = key.radius;
        fd.shape = &circle;
    }
    fd.density = 1.0f;
    fd.friction = c->material.friction;
    fd.restitution = c->material.bounciness;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = target->CreateFixture(&fd);
    c->fixtureBody_ = target;
    c->fixtureKey_ = key;
    if (rb) rb->massDirty_ = true;
}

void PhysicsSystem::WriteBack() {
    std::vector<Rigidbody2D*> list = bodies_;
    for (Rigidbody2D* rb : list) {
        b2Body* body = rb->body_;
        if (!body) continue;
        b2Vec2 bpos = body->GetPosition();
        Vector2 pos{bpos.x, bpos.y};
        float angle = body->GetAngle();
        if (rb->moving_) {
            // The velocity set by SyncBodies was just the means of reaching the target. The one
            // from before the move comes back, so the body does not fly on.
            body->SetLinearVelocity({rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y});
            // A kinematic body is put exactly on its target, free of rounding. A dynamic one keeps
            // the solver's result, as a contact may have stopped it short.
            if (rb->bodyType_ == RigidbodyType2D::Kinematic) {
                pos = *rb->pendingMove_;
                body->SetTransform({pos.x, pos.y}, angle);
            }
            rb->moving_ = false;
            rb->pendingMove_.reset();
        }
        rb->currPose_ = pos;
        rb->currAngle_ = angle;
        bool moved = pos.x != rb->prevPose_.x || pos.y != rb->prevPose_.y;
        bool turned = angle != rb->prevAngle_;
        bool interpolated = rb->interpolation_ == RigidbodyInterpolation2D::Interpolate;
        // A body that stood still needs no write, unless it is interpolated: OnLateFrame may have
        // left its transform at a blended pose, and the true one must be back before the trigger
        // shapes are measured.
        if (moved || turned || interpolated) WriteTransform(rb, pos, angle, turned);
    }
}

void PhysicsSystem::OnLateFrame(float, float) {
    Engine* e = Engine::Current();
    if (!e) return;
    float fixedDt = e->options().fixedDeltaTime;
    // The share of a fixed step gone by since the last one: game time 1.03, fixed time 1.02 and a
    // step of 0.02 give 0.5, halfway between the two poses. The picture thus trails the simulation
    // by up to one step.
    float alpha = fixedDt > 0 ? static_cast<float>((e->gameTime() - e->fixedTime()) / fixedDt) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    std::vector<Rigidbody2D*> list = bodies_;
    for (Rigidbody2D* rb : list) {
        if (!rb->body_ || rb->interpolation_ != RigidbodyInterpolation2D::Interpolate ||
            rb->bodyType_ == RigidbodyType2D::Static)
            continue;
        SyncFromTransform(rb);  // a jump by game code ends the smoothing
        Vector2 p = Vector2::Lerp(rb->prevPose_, rb->currPose_, alpha);
        // Box2D angles do not wrap at a full turn, so a plain blend follows the real rotation.
        float a = rb->prevAngle_ + (rb->currAngle_ - rb->prevAngle_) * alpha;
        // This also records the blended pose as synced; otherwise the next SyncFromTransform would
        // push it into the body as a jump.
        WriteTransform(rb, p, a, rb->currAngle_ != rb->prevAngle_);
    }
}

// ---- triggers ----

void PhysicsSystem::UpdateTriggers() {
    // The shapes, in the order of their left edges at the last step: after a step of motion the
    // order is nearly right, and an insertion sort puts it right at little cost.
    entries_.clear();
    entries_.reserve(sweepOrder_.size());
    for (Collider2D* c : sweepOrder_)
        if (auto e = MakeEntry(c)) entries_.push_back(*e);
    auto before = [](const Entry& x, const Entry& y) {
        if (x.shape.minX != y.shape.minX) return x.shape.minX < y.shape.minX;
        // Equal left edges are ordered by creation id, so that the result does not depend on the
        // earlier order.
        return x.id < y.id;
    };
    for (size_t i = 1; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        size_t j = i;
        for (; j > 0 && before(e, entries_[j - 1]); --j) entries_[j] = entries_[j - 1];
        entries_[j] = e;
    }
    {
        // The colliders without a shape now keep their places behind the sorted ones.
        size_t k = 0;
        // Marks the colliders that have an entry in this pass; the loop below collects the
        // unmarked ones.
        for (const Entry& e : entries_) e.collider->sweepStamp_ = stamp_;
        rest_.clear();
        for (Collider2D* c : sweepOrder_)
            if (c->sweepStamp_ != stamp_) rest_.push_back(c);
        for (const Entry& e : entries_) sweepOrder_[k++] = e.collider;
        for (Collider2D* c : rest_) sweepOrder_[k++] = c;
    }

    // The sweep compares many neighbours, so the fields it needs are packed into small keys at the
    // same indices as entries_.
    keys_.clear();
    keys_.reserve(entries_.size());
    for (const Entry& e : entries_)
        keys_.push_back(SweepKey{e.shape.minX, e.shape.maxX, e.shape.minY, e.shape.maxY,
                                 ValidLayer(e.layer) ? 1u << e.layer : 0u, e.layerMask, e.bodyKey, e.trigger});
    now_.clear();
    const size_t count = keys_.size();
    for (size_t i = 0; i < count; ++i) {
        const SweepKey& p = keys_[i];
        // The keys are sorted by left edge, so the first one that starts beyond p's right edge
        // ends the search. A p reaching from 0 to 2 meets shapes that start at 1 or 2 and stops at
        // 2.5.
        for (size_t j = i + 1; j < count && keys_[j].minX <= p.maxX; ++j) {
            const SweepKey& q = keys_[j];
            if (!p.trigger && !q.trigger) continue;
            // LayersCollide: a layer out of range collides with nothing, and its mask is 0.
            if (p.bodyKey == q.bodyKey || (p.layerMask & q.layerBit) == 0) continue;
            // Shape2D::BoundsOverlap on the packed bounds.
            if (!(p.minX <= q.maxX && q.minX <= p.maxX && p.minY <= q.maxY && q.minY <= p.maxY)) continue;
            // The exact test costs most and runs last, on pairs whose bounds already overlap.
            if (!entries_[i].shape.Overlaps(entries_[j].shape)) continue;
            const Entry* a = &entries_[i];
            const Entry* b = &entries_[j];
            // The smaller id goes first, so ids 7 and 3 give the key (3, 7) whichever lies further
            // left. Without this one pair could be stored under two keys.
            if (a->id > b->id) std::swap(a, b);
            now_.push_back(PairRecord{{a->id, b->id}, a->collider, b->collider, a->collider->serial_, b->collider->serial_});
        }
    }

    // The touching pairs are updated in place, so that a step allocates only for pairs that
    // begin: each pair found now is marked with this pass, the unmarked ones left are the exits.
    // Only the changes are sorted, for the order of delivery.
    const uint64_t pass = ++triggerPass_;
    std::vector<PairRecord> exits, enters;
    for (const PairRecord& r : now_) {
        auto [kept, added] = pairs_.TryEmplace(r.key, r);
        if (added) {
            enters.push_back(r);
        } else if (kept->serialA != r.serialA || kept->serialB != r.serialB) {
            // Still touching, but one of the two was enabled again since the record was made. The
            // old contact ends and a new one begins, although no step saw them apart.
            exits.push_back(*kept);
            enters.push_back(r);
            *kept = r;
        }
        // kept points into the table's array and holds until the next insertion, so the mark is
        // set before the loop goes on.
        kept->pass = pass;
    }
    pairs_.EraseIf([&](const PairRecord& r) {
        if (r.pass == pass) return false;
        exits.push_back(r);
        return true;
    });
    auto byKey = [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; };
    // The table's own order depends on hashing and removals; sorting by creation ids gives the
    // same scene the same order of callbacks.
    std::sort(exits.begin(), exits.end(), byKey);
    std::sort(enters.begin(), enters.end(), byKey);

    // Exits go out before enters, without a check that the colliders are live: one that was just
    // disabled still gets its exit, and Deliver passes over inactive objects.
    for (const PairRecord& r : exits) {
        Deliver(r.a, BodyOf(r.a), r.b, false);
        Deliver(r.b, BodyOf(r.b), r.a, false);
    }
    for (const PairRecord& r : enters) {
        // An earlier callback of this pass may have switched one of the two off.
        if (!IsLive(r.a) || !IsLive(r.b) || r.a->serial_ != r.serialA || r.b->serial_ != r.serialB) {
            PairRecord* kept = pairs_.Find(r.key);
            // An enter that was not delivered must not stay recorded, or the next step would count
            // the pair as known and never report it. The serials make sure that just this
            // contact's record is erased.
            if (kept && kept->serialA == r.serialA && kept->serialB == r.serialB) pairs_.Erase(kept);
            continue;
        }
        Deliver(r.a, BodyOf(r.a), r.b, true);
        Deliver(r.b, BodyOf(r.b), r.a, true);
    }
}

// To every component of the collider's object and, when its body sits on another object, of that
// one too; enabled or not, as long as the object is active (a disabled behaviour may want to wake
// up on contact).
void PhysicsSystem::Deliver(Collider2D* self, Rigidbody2D* rb, Collider2D* other, bool enter) {
    GameObject* g = self->gameObject();
    if (!g) return;
    // The body's object is a second target just when it differs from the collider's, so no
    // component is called twice.
    GameObject* targets[2] = {g, rb && rb->gameObject() && rb->gameObject() != g ? rb->gameObject() : nullptr};
    for (GameObject* obj : targets) {
        if (!obj || !obj->activeInHierarchy()) continue;
        // The count is read again in each round and empty places are skipped, because a callback
        // may change the object's components.
        for (size_t i = 0; i < obj->ComponentCount(); ++i) {
            Component* comp = obj->ComponentAt(i);
            if (!comp) continue;
            if (enter) comp->OnTriggerEnter2D(other);
            else comp->OnTriggerExit2D(other);
            // A callback that deactivates the object ends the delivery to its remaining
            // components.
            if (!obj->activeInHierarchy()) break;
        }
    }
}

// ---- Physics2D ----

namespace {
PhysicsSystem& Sys() { return Engine::Get().GetSystem<PhysicsSystem>(); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    // A negative radius counts as zero.
    return Sys().Query(Shape2D::Circle(center, std::max(0.0f, radius)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
    return Sys().Query(Shape2D::Box(center, size, angleDegrees * kDeg2Rad), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) { return Sys().QueryPoint(point, layerMask); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Sys().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

// LayersCollide refuses layers outside 0 to 31, so they are reported here as ignored.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !Sys().LayersCollide(layer1, layer2); }

Vector2 Physics2D::gravity() { return Sys().gravity(); }

void Physics2D::SetGravity(Vector2 g) { Sys().SetGravity(g); }

}  // namespace engine
