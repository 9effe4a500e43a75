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
    return b2_staticBody;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount; }

bool InMask(int layer, int mask) {
    return ValidLayer(layer) && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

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
    world_->SetContactFilter(filter_.get());
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
}

PhysicsSystem::~PhysicsSystem() {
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
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, [](const Collider2D* x, const Collider2D* y) {
        return x->creationId() < y->creationId();
    });
    if (it == colliders_.end() || *it != c) colliders_.insert(it, c);
}

void PhysicsSystem::Unregister(Collider2D* c) {
    c->registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, [](const Collider2D* x, const Collider2D* y) {
        return x->creationId() < y->creationId();
    });
    if (it != colliders_.end() && *it == c) colliders_.erase(it);
    DropFixture(c);
    // Its pairs stay: the next step reports their exits.
}

void PhysicsSystem::ColliderDestroyed(Collider2D* c) {
    if (c->system_ != this) return;
    if (c->registered_) Unregister(c);
    // The collider is about to go: its partners hear the exit now, while it still exists.
    std::vector<Collider2D*> partners;
    for (const PairRecord& r : pairs_)
        if (r.a == c || r.b == c) partners.push_back(r.a == c ? r.b : r.a);
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [c](const PairRecord& r) { return r.a == c || r.b == c; }),
                 pairs_.end());
    for (Collider2D* p : partners) Deliver(p, c, false);
    known_.erase(c);
    c->system_ = nullptr;
}

void PhysicsSystem::CreateBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    float rot = t->rotation();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    def.position.Set(p.x, p.y);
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
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedRotation_ = rot;
    rb->prevPose_ = rb->currPose_ = {p.x, p.y};
    rb->prevAngle_ = rb->currAngle_ = def.angle;
    rb->massDirty_ = true;
    rb->ApplyMass();
    bodies_.push_back(rb);
}

void PhysicsSystem::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Box2D frees the body's fixtures with it.
    for (Collider2D* c : known_)
        if (c->fixtureBody_ == rb->body_) {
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
}

void PhysicsSystem::SyncFromTransform(const Rigidbody2D* rb) {
    if (!rb->body_ || !rb->gameObject()) return;
    const Transform* t = rb->transform();
    Vector3 p = t->position();
    float rot = t->rotation();
    if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && rot == rb->syncedRotation_) return;
    float angle = rot * kDeg2Rad;
    rb->body_->SetTransform({p.x, p.y}, angle);
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedRotation_ = rot;
    // A jump is not smoothed.
    rb->prevPose_ = rb->currPose_ = {p.x, p.y};
    rb->prevAngle_ = rb->currAngle_ = angle;
}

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
    Vector3 now = t->position();
    rb->syncedPosition_ = {now.x, now.y};
    rb->syncedRotation_ = t->rotation();
}

// ---- liveness and shapes ----

bool PhysicsSystem::IsLive(const Collider2D* c) const {
    if (c->system_ != this || !c->registered_ || !c->isActiveAndEnabled()) return false;
    Rigidbody2D* rb = c->attachedRigidbody();
    if (rb && (!rb->body_ || !rb->simulated_ || !rb->isActiveAndEnabled())) return false;
    return true;
}

std::optional<PhysicsSystem::Entry> PhysicsSystem::MakeEntry(Collider2D* c) const {
    if (!IsLive(c)) return std::nullopt;
    auto shape = c->WorldShape();
    if (!shape) return std::nullopt;
    Rigidbody2D* rb = c->attachedRigidbody();
    const void* key = rb ? static_cast<const void*>(rb) : static_cast<const void*>(c->gameObject());
    return Entry{c, *shape, key, c->gameObject()->layer};
}

// ---- queries ----

std::vector<Collider2D*> PhysicsSystem::Query(const Shape2D& shape, int layerMask) {
    std::vector<Collider2D*> out;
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
    stepping_ = true;
    SyncBodies(dt);
    SyncFixtures();
    world_->Step(dt, 8, 3);
    WriteBack();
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
        rb->prevPose_ = {body->GetPosition().x, body->GetPosition().y};
        rb->prevAngle_ = body->GetAngle();
        if (!rb->pendingMove_) continue;
        Vector2 target = *rb->pendingMove_;
        if (rb->bodyType_ == RigidbodyType2D::Static || !rb->simulated_) {
            rb->pendingMove_.reset();
            Teleport(rb, target, body->GetAngle());
            continue;
        }
        b2Vec2 v = body->GetLinearVelocity();
        rb->velocityBeforeMove_ = {v.x, v.y};
        Vector2 need = (target - rb->prevPose_) / dt;
        if (rb->bodyType_ == RigidbodyType2D::Dynamic) {
            // The solver adds gravity and then damps before it moves the body: start from the
            // velocity that ends up as the one needed.
            need = need * (1.0f + dt * rb->linearDamping_) - g * (dt * rb->gravityScale_);
        }
        body->SetLinearVelocity({need.x, need.y});
        rb->moving_ = true;
    }
}

void PhysicsSystem::SyncFixtures() {
    std::vector<Collider2D*> list = colliders_;
    for (Collider2D* c : list) SyncFixture(c);
    ApplyPendingMasses();
}

void PhysicsSystem::ApplyPendingMasses() {
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMass();
}

void PhysicsSystem::DropFixture(Collider2D* c) {
    if (c->fixture_ && c->fixtureBody_) {
        c->fixtureBody_->DestroyFixture(c->fixture_);
        // Box2D has just reset the body's mass from what is left; game code may push it before
        // the next step.
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(c->fixtureBody_->GetUserData().pointer)) rb->ApplyMass();
    }
    c->fixture_ = nullptr;
    c->fixtureBody_ = nullptr;
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
}

void PhysicsSystem::SyncFixture(Collider2D* c) {
    std::optional<Shape2D> shape;
    if (IsLive(c) && !c->isTrigger) shape = c->WorldShape();
    if (!shape) {
        DropFixture(c);
        return;
    }
    Rigidbody2D* rb = c->attachedRigidbody();
    b2Body* target = nullptr;
    if (rb) {
        if (c->ownBody_) DropFixture(c);
        target = rb->body_;
    } else {
        // A collider without a body stands on a static body of its own, at its object's pose.
        const Transform* t = c->transform();
        Vector3 p = t->position();
        float angle = t->rotation() * kDeg2Rad;
        if (!c->ownBody_) {
            if (c->fixture_) DropFixture(c);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = angle;
            c->ownBody_ = world_->CreateBody(&def);
        } else if (c->ownBody_->GetPosition().x != p.x || c->ownBody_->GetPosition().y != p.y ||
                   c->ownBody_->GetAngle() != angle) {
            c->ownBody_->SetTransform({p.x, p.y}, angle);
        }
        target = c->ownBody_;
    }

    // The shape in the body's frame.
    b2Vec2 bp = target->GetPosition();
    float ba = target->GetAngle();
    Vector2 local = Rotate(shape->center - Vector2{bp.x, bp.y}, -ba);
    Collider2D::FixtureKey key{};
    key.kind = shape->kind;
    key.cx = local.x;
    key.cy = local.y;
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
    if (c->fixture_ && c->fixtureBody_ == target && old.kind == key.kind && old.layer == key.layer &&
        old.material == key.material && Near(old.cx, key.cx) && Near(old.cy, key.cy) && Near(old.hx, key.hx) &&
        Near(old.hy, key.hy) && Near(old.ux, key.ux) && Near(old.uy, key.uy) && Near(old.radius, key.radius))
        return;

    if (c->fixture_ && c->fixtureBody_) {
        if (auto* owner = reinterpret_cast<Rigidbody2D*>(c->fixtureBody_->GetUserData().pointer))
            owner->massDirty_ = true;
        c->fixtureBody_->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (key.kind == Shape2D::Kind::Box) {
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
            body->SetLinearVelocity({rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y});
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
        if (moved || turned || interpolated) WriteTransform(rb, pos, angle, turned);
    }
}

void PhysicsSystem::OnLateFrame(float, float) {
    Engine* e = Engine::Current();
    if (!e) return;
    float fixedDt = e->options().fixedDeltaTime;
    float alpha = fixedDt > 0 ? static_cast<float>((e->gameTime() - e->fixedTime()) / fixedDt) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    std::vector<Rigidbody2D*> list = bodies_;
    for (Rigidbody2D* rb : list) {
        if (!rb->body_ || rb->interpolation_ != RigidbodyInterpolation2D::Interpolate ||
            rb->bodyType_ == RigidbodyType2D::Static)
            continue;
        SyncFromTransform(rb);  // a jump by game code ends the smoothing
        Vector2 p = Vector2::Lerp(rb->prevPose_, rb->currPose_, alpha);
        float a = rb->prevAngle_ + (rb->currAngle_ - rb->prevAngle_) * alpha;
        WriteTransform(rb, p, a, rb->currAngle_ != rb->prevAngle_);
    }
}

// ---- triggers ----

void PhysicsSystem::UpdateTriggers() {
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (Collider2D* c : colliders_)
        if (auto e = MakeEntry(c)) entries.push_back(*e);
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        if (x.shape.minX != y.shape.minX) return x.shape.minX < y.shape.minX;
        return x.collider->creationId() < y.collider->creationId();
    });

    std::vector<PairRecord> now;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& p = entries[i];
        for (size_t j = i + 1; j < entries.size() && entries[j].shape.minX <= p.shape.maxX; ++j) {
            const Entry& q = entries[j];
            if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
            if (p.bodyKey == q.bodyKey || !LayersCollide(p.layer, q.layer)) continue;
            if (!p.shape.Overlaps(q.shape)) continue;
            Collider2D* a = p.collider;
            Collider2D* b = q.collider;
            if (a->creationId() > b->creationId()) std::swap(a, b);
            now.push_back(PairRecord{{a->creationId(), b->creationId()}, a, b, a->serial_, b->serial_});
        }
    }
    auto byKey = [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);

    // Walk the old and the new pairs side by side.
    std::vector<PairRecord> exits, enters;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && pairs_[i].key < now[j].key)) {
            exits.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || now[j].key < pairs_[i].key) {
            enters.push_back(now[j++]);
        } else {
            if (pairs_[i].serialA != now[j].serialA || pairs_[i].serialB != now[j].serialB) {
                exits.push_back(pairs_[i]);
                enters.push_back(now[j]);
            }
            ++i;
            ++j;
        }
    }
    pairs_ = std::move(now);

    for (const PairRecord& r : exits) {
        Deliver(r.a, r.b, false);
        Deliver(r.b, r.a, false);
    }
    for (const PairRecord& r : enters) {
        // An earlier callback of this pass may have switched one of the two off.
        if (!IsLive(r.a) || !IsLive(r.b) || r.a->serial_ != r.serialA || r.b->serial_ != r.serialB) {
            auto it = std::lower_bound(pairs_.begin(), pairs_.end(), r, byKey);
            if (it != pairs_.end() && it->key == r.key && it->serialA == r.serialA && it->serialB == r.serialB)
                pairs_.erase(it);
            continue;
        }
        Deliver(r.a, r.b, true);
        Deliver(r.b, r.a, true);
    }
}

// To every component of the collider's object and, when its body sits on another object, of that
// one too; enabled or not, as long as the object is active (a disabled behaviour may want to wake
// up on contact).
void PhysicsSystem::Deliver(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* g = self->gameObject();
    if (!g) return;
    Rigidbody2D* rb = self->attachedRigidbody();
    GameObject* targets[2] = {g, rb && rb->gameObject() != g ? rb->gameObject() : nullptr};
    for (GameObject* obj : targets) {
        if (!obj || !obj->activeInHierarchy()) continue;
        for (Component* comp : obj->AllComponents()) {
            if (!obj->activeInHierarchy()) break;
            if (enter) comp->OnTriggerEnter2D(other);
            else comp->OnTriggerExit2D(other);
        }
    }
}

// ---- Physics2D ----

namespace {
PhysicsSystem& Sys() { return Engine::Get().GetSystem<PhysicsSystem>(); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return Sys().Query(Shape2D::Circle(center, std::max(0.0f, radius)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
    return Sys().Query(Shape2D::Box(center, size, angleDegrees * kDeg2Rad), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) { return Sys().QueryPoint(point, layerMask); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Sys().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !Sys().LayersCollide(layer1, layer2); }

Vector2 Physics2D::gravity() { return Sys().gravity(); }

void Physics2D::SetGravity(Vector2 g) { Sys().SetGravity(g); }

}  // namespace engine
