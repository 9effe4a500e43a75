#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace engine {

// The physics of one engine: a Box2D world for bodies and solid contacts, plus our own exact
// overlap tests for triggers and queries.
//
// Box2D makes no contact between two non-dynamic bodies, and its sensors would miss
// kinematic-static and kinematic-kinematic pairs, while the game moves monsters and pets by
// navigation and expects their triggers against still colliders. So triggers never enter Box2D:
// after each step every enabled collider's shape is taken from its transform and each pair with a
// trigger in it is tested directly (circles and oriented boxes, touching counts).
//
// Each step: bodies follow transforms that game code moved, colliders' fixtures follow their
// shapes, Box2D steps, bodies write back to transforms, then trigger exits and enters are
// delivered (exits first, then enters, each in order of the colliders' creation).
//
// A body without a solid shape (only triggers, or none) has nothing to touch in Box2D: it is kept
// there switched off, as a store of its state, and moved here with Box2D's own integration
// (gravity, forces, damping, the same per-step speed limits), so that Box2D's islands hold only
// bodies that can collide. A battle's projectiles and monsters are all of that kind.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnFrameBegin() override { ++stamp_; }
    void OnPhysicsStep(float dt) override;
    void OnLateFrame(float dt, float unscaledDt) override;

    std::vector<Collider2D*> Query(const Shape2D& shape, int layerMask);
    Collider2D* QueryPoint(Vector2 p, int layerMask);

    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // Pairs now touching (for tests and diagnostics), by creation ids.
    size_t TouchingPairCount() const { return pairs_.size(); }

    // Registration, called by the components.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void ColliderDestroyed(Collider2D* c);
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    // Teleports the body when game code moved its transform since the last look.
    void SyncFromTransform(const Rigidbody2D* rb);
    // Puts the body and its transform at that pose now.
    void Teleport(Rigidbody2D* rb, Vector2 p, float angleRad);

private:
    struct Entry {
        Collider2D* collider;
        Rigidbody2D* rb;
        Shape2D shape;
        const void* bodyKey;  // colliders with the same key never pair
        int layer;
        // Copied from the collider: the pair search reads them for every close pair.
        uint64_t id = 0;
        uint32_t layerMask = 0;  // the layers this one's layer collides with
        bool trigger = false;
    };
    // What the sweep reads of every close entry, packed (the entries are four times the size):
    // the bounds, and the filters that turn most close pairs away before their shapes are read.
    struct SweepKey {
        float minX, maxX, minY, maxY;
        uint32_t layerBit;   // 1 << layer; 0 for a layer out of range, which collides with nothing
        uint32_t layerMask;  // the layers this one's layer collides with
        const void* bodyKey;
        bool trigger;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // creation ids, lower first
    struct PairRecord {
        PairKey key;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        uint32_t serialA = 0, serialB = 0;
        uint64_t pass = 0;  // the last trigger pass that found the pair touching
    };

    // The body a collider moves with, looked up once per frame and physics step (a body added or
    // removed meanwhile renews every answer).
    Rigidbody2D* BodyOf(const Collider2D* c) const;
    bool IsLive(const Collider2D* c) const;
    bool IsLive(const Collider2D* c, const Rigidbody2D* rb) const;
    void IntegrateLightBodies(float dt);
    std::optional<Entry> MakeEntry(Collider2D* c) const;
    void SyncBodies(float dt);
    void SyncFixtures();
    void SyncFixture(Collider2D* c);
    void DropFixture(Collider2D* c);
    void WriteBack();
    void UpdateTriggers();
    void Deliver(Collider2D* self, Rigidbody2D* selfBody, Collider2D* other, bool enter);
    void WriteTransform(const Rigidbody2D* rb, Vector2 p, float angleRad, bool rotationToo);
    void ApplyPendingMasses();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<class LayerContactFilter> filter_;
    uint32_t layerMasks_[Physics2D::LayerCount];
    std::vector<Collider2D*> colliders_;  // registered, by creation id
    std::vector<Rigidbody2D*> bodies_;    // with a Box2D body, in registration order
    std::unordered_set<Collider2D*> known_;  // every collider whose system_ is this
    PairTable<PairRecord> pairs_;  // touching now
    std::vector<Collider2D*> sweepOrder_;  // registered colliders, by their last left edge
    std::vector<Entry> entries_;           // scratch of the trigger pass
    std::vector<SweepKey> keys_;           // scratch of the trigger pass: entries_'s, in its order
    std::vector<PairRecord> now_;          // scratch of the trigger pass
    std::vector<Collider2D*> rest_;        // scratch of the trigger pass
    uint64_t stamp_ = 1;                   // renews the colliders' body look-ups
    uint64_t triggerPass_ = 0;             // counts the trigger passes
    bool stepping_ = false;
};

}  // namespace engine
