#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Records every trigger callback with the partner's name and the physics step it came in.
struct TriggerLog : Component {
    struct Event {
        std::string what;
        long step;
    };
    std::vector<Event> events;
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back({"enter:" + other->gameObject()->name, Engine::Get().physicsSteps()});
    }
    void OnTriggerExit2D(Collider2D* other) override {
        events.push_back({"exit:" + other->gameObject()->name, Engine::Get().physicsSteps()});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.what);
        return out;
    }
};

// Moves its object by the frame's game time, with no body at all.
struct Walker : Component {
    Vector2 velocity;
    void Update() override {
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x + velocity.x * Time::DeltaTime(), p.y + velocity.y * Time::DeltaTime(), p.z});
    }
};

using Strings = std::vector<std::string>;

struct TriggerFixture : ::testing::Test {
    Engine eng;

    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->layer = layer;
        auto* b = g->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return g;
    }
    // A kinematic trigger box at x = -3 moving right at 5 units per second: 0.1 per step.
    GameObject* KinematicMover(int layer = 0) {
        GameObject* g = Box("mover", {-3, 0}, {1, 1}, true, layer);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({5, 0});
        return g;
    }
};

}  // namespace

// The still box spans x 0.05 +- 0.5, the mover x +- 0.5: they touch while the mover's x lies in
// [-0.95, 1.05], i.e. from step 21 (x = -0.9) to step 40 (x = 1.0).
TEST_F(TriggerFixture, KinematicTriggerPassingAStillColliderEntersOnceAndExitsOnce) {
    GameObject* mover = KinematicMover();
    auto* moverLog = mover->AddComponent<TriggerLog>();
    GameObject* wall = Box("wall", {0.05f, 0}, {1, 1}, false);
    auto* wallLog = wall->AddComponent<TriggerLog>();

    eng.Advance(1.5);

    ASSERT_EQ(moverLog->Names(), (Strings{"enter:wall", "exit:wall"}));
    EXPECT_EQ(moverLog->events[0].step, 21);
    EXPECT_EQ(moverLog->events[1].step, 41);
    EXPECT_EQ(wallLog->Names(), (Strings{"enter:mover", "exit:mover"})) << "both objects hear it";
    EXPECT_NEAR(mover->transform()->position().x, -3 + 5 * 0.02f * eng.physicsSteps(), 1e-3)
        << "a kinematic body writes its motion back to the transform";
}

TEST_F(TriggerFixture, ColliderMovedByItsTransformWithoutABodyFollowsIt) {
    GameObject* mover = Box("mover", {-3, 0}, {1, 1}, false);
    mover->AddComponent<Walker>()->velocity = {5, 0};
    auto* log = mover->AddComponent<TriggerLog>();
    GameObject* zone = GameObject::Create("zone");
    auto* circle = zone->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    circle->isTrigger = true;

    // Look at the mover's position at each physics step, where triggers are decided.
    float enterX = 0, exitX = 0;
    struct Probe : Component {
        std::function<void()> fn;
        void OnTriggerEnter2D(Collider2D*) override { fn(); }
        void OnTriggerExit2D(Collider2D*) override { fn(); }
    };
    int calls = 0;
    mover->AddComponent<Probe>()->fn = [&] {
        (calls++ == 0 ? enterX : exitX) = mover->transform()->position().x;
    };
    eng.Advance(1.5);
    ASSERT_EQ(log->Names(), (Strings{"enter:zone", "exit:zone"}));
    EXPECT_GE(enterX, -1.0f);
    EXPECT_LT(enterX, -1.0f + 5 * 0.04f) << "entered within a step or two of touching";
    EXPECT_GT(exitX, 1.0f);
    EXPECT_LT(exitX, 1.0f + 5 * 0.04f);
}

TEST_F(TriggerFixture, TwoStillCollidersWithoutBodiesAndTwoSolidsFollowTheirRules) {
    // A trigger laid over a still collider reports once, although neither has a body.
    auto* a = Box("a", {0, 0}, {1, 1}, true)->AddComponent<TriggerLog>();
    Box("b", {0.5f, 0}, {1, 1}, false);
    // Two solid colliders overlap without any trigger: no callbacks.
    auto* c = Box("c", {10, 0}, {1, 1}, false)->AddComponent<TriggerLog>();
    Box("d", {10.5f, 0}, {1, 1}, false);
    eng.Advance(0.5);
    EXPECT_EQ(a->Names(), (Strings{"enter:b"}));
    EXPECT_TRUE(c->events.empty());
}

TEST_F(TriggerFixture, LayerMatrixAndSameBodyKeepPairsApart) {
    Physics2D::IgnoreLayerCollision(6, 7);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 6)) << "the matrix is symmetric";
    auto* ignored = Box("pet", {0, 0}, {1, 1}, true, 6)->AddComponent<TriggerLog>();
    Box("monster", {0.2f, 0}, {1, 1}, false, 7);
    Box("other", {0.4f, 0}, {1, 1}, false, 8);

    // A body with two colliders: its own and a trigger child. They never pair with each other, and
    // the body's object hears what its child collider meets.
    GameObject* body = Box("body", {20, 0}, {1, 1}, false);
    body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* bodyLog = body->AddComponent<TriggerLog>();
    GameObject* hitBox = GameObject::Create("hitBox", body->transform());
    hitBox->transform()->SetLocalPosition({0.3f, 0, 0});
    hitBox->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* hitLog = hitBox->AddComponent<TriggerLog>();
    Box("target", {21.1f, 0}, {1, 1}, false);

    eng.Advance(0.2);
    EXPECT_EQ(ignored->Names(), (Strings{"enter:other"})) << "layers 6 and 7 were told to ignore each other";
    EXPECT_EQ(hitLog->Names(), (Strings{"enter:target"}));
    EXPECT_EQ(bodyLog->Names(), (Strings{"enter:target"}));

    Physics2D::IgnoreLayerCollision(6, 7, false);
    eng.Advance(0.1);
    EXPECT_EQ(ignored->Names(), (Strings{"enter:other", "enter:monster"}));
}

// The pair search copies each collider's trigger mark and its layer's row of the matrix once a
// step: a change between two steps counts from the next one.
TEST_F(TriggerFixture, ATriggerMarkOrLayerRuleChangedBetweenStepsCountsFromTheNextStep) {
    GameObject* a = Box("a", {0, 0}, {1, 1}, false, 6);
    auto* log = a->AddComponent<TriggerLog>();
    Box("b", {0.5f, 0}, {1, 1}, false, 7);
    eng.Advance(0.1);
    EXPECT_TRUE(log->events.empty()) << "two solids";
    a->GetComponent<BoxCollider2D>()->isTrigger = true;
    eng.Advance(0.1);
    EXPECT_EQ(log->Names(), (Strings{"enter:b"}));
    Physics2D::IgnoreLayerCollision(7, 6);
    eng.Advance(0.1);
    EXPECT_EQ(log->Names(), (Strings{"enter:b", "exit:b"}));
    Physics2D::IgnoreLayerCollision(6, 7, false);
    a->layer = 40;  // no such layer: it meets nothing
    eng.Advance(0.1);
    EXPECT_EQ(log->Names(), (Strings{"enter:b", "exit:b"}));
    a->layer = 6;
    eng.Advance(0.1);
    EXPECT_EQ(log->Names(), (Strings{"enter:b", "exit:b", "enter:b"}));
}

// Each way of taking a collider away ends its pair; only the side still active hears the exit.
TEST_F(TriggerFixture, DisablingDeactivatingOrDestroyingGivesTheExit) {
    enum class Way { DisableCollider, DeactivateObject, DestroyObject };
    for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameObject* zone = Box("zone", {0, 0}, {2, 2}, true);
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        GameObject* guest = Box("guest", {0.5f, 0}, {1, 1}, false);
        auto* guestLog = guest->AddComponent<TriggerLog>();
        eng.Advance(0.1);
        ASSERT_EQ(zoneLog->Names(), (Strings{"enter:guest"}));

        switch (way) {
            case Way::DisableCollider: guest->GetComponent<BoxCollider2D>()->SetEnabled(false); break;
            case Way::DeactivateObject: guest->SetActive(false); break;
            case Way::DestroyObject: GameObject::Destroy(guest); break;
        }
        eng.Advance(0.1);
        EXPECT_EQ(zoneLog->Names(), (Strings{"enter:guest", "exit:guest"}));
        if (way == Way::DisableCollider) {
            EXPECT_EQ(guestLog->Names(), (Strings{"enter:zone", "exit:zone"})) << "its object is still active";
            guest->GetComponent<BoxCollider2D>()->SetEnabled(true);
        } else if (way == Way::DeactivateObject) {
            EXPECT_EQ(guestLog->Names(), (Strings{"enter:zone"}));
            guest->SetActive(true);
        }
        // Back on: a fresh enter.
        eng.Advance(0.1);
        if (way == Way::DestroyObject) {
            EXPECT_EQ(zoneLog->events.size(), 2u);
        } else {
            EXPECT_EQ(zoneLog->events.back().what, "enter:guest");
            GameObject::Destroy(guest);
        }
        GameObject::Destroy(zone);
        eng.AdvanceFrames(1);
    }
}

TEST_F(TriggerFixture, OffAndOnBetweenTwoStepsExitsAndEntersAgain) {
    auto* zoneLog = Box("zone", {0, 0}, {2, 2}, true)->AddComponent<TriggerLog>();
    GameObject* guest = Box("guest", {0, 0}, {1, 1}, false);
    eng.Advance(0.1);
    // Within one frame, before any step: a switched-off-and-on collider counts as a new contact.
    guest->SetActive(false);
    guest->SetActive(true);
    eng.AdvanceFrames(2);
    EXPECT_EQ(zoneLog->Names(), (Strings{"enter:guest", "exit:guest", "enter:guest"}));
}

TEST_F(TriggerFixture, ACallbackThatSwitchesItsObjectOffStopsLaterEnters) {
    // An arrow of one pierce: it vanishes at its first monster, so the second never hears of it.
    struct Arrow : Component {
        std::vector<std::string> hits;
        void OnTriggerEnter2D(Collider2D* other) override {
            hits.push_back(other->gameObject()->name);
            gameObject()->SetActive(false);
        }
    };
    GameObject* arrow = Box("arrow", {0, 0}, {2, 1}, true);
    auto* a = arrow->AddComponent<Arrow>();
    auto* m1 = Box("m1", {-0.5f, 0}, {0.5f, 0.5f}, false)->AddComponent<TriggerLog>();
    auto* m2 = Box("m2", {0.5f, 0}, {0.5f, 0.5f}, false)->AddComponent<TriggerLog>();
    eng.AdvanceFrames(2);  // one physics step
    ASSERT_EQ(eng.physicsSteps(), 1);
    EXPECT_EQ(a->hits, (Strings{"m1"})) << "pairs are delivered in creation order";
    EXPECT_EQ(m1->Names(), (Strings{"enter:arrow"})) << "the partner of the delivered pair still hears it";
    EXPECT_TRUE(m2->events.empty());
    eng.Advance(0.1);
    EXPECT_EQ(m1->Names(), (Strings{"enter:arrow", "exit:arrow"}));
    EXPECT_TRUE(m2->events.empty()) << "no exit for a pair that never entered";
}

TEST_F(TriggerFixture, NoTriggerWorkWhileTimeStands) {
    GameObject* mover = KinematicMover();
    auto* log = mover->AddComponent<TriggerLog>();
    Box("wall", {0.05f, 0}, {1, 1}, false);
    Time::SetTimeScale(0);
    eng.Advance(2);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(mover->transform()->position().x, -3.0f);
    Time::SetTimeScale(1);
    eng.Advance(1.5);
    EXPECT_EQ(log->Names(), (Strings{"enter:wall", "exit:wall"}));
}

namespace {

// Keeps the partners it is touching, by its enters and exits.
struct Touching : Component {
    std::multiset<std::string> partners;
    int doubled = 0;  // an enter for a partner already touching, or an exit for one not touching
    void OnTriggerEnter2D(Collider2D* other) override {
        doubled += partners.count(other->gameObject()->name) ? 1 : 0;
        partners.insert(other->gameObject()->name);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        auto it = partners.find(other->gameObject()->name);
        if (it == partners.end()) ++doubled;
        else partners.erase(it);
    }
};

}  // namespace

// Hundreds of pairs begin and end as a crowd of movers runs through a row of still boxes and
// through each other: at every step each object's enters and exits add up to exactly the partners
// a plain test of every pair finds, and the count of touching pairs agrees.
TEST_F(TriggerFixture, ACrowdOfPairsBeginsAndEndsExactlyOnce) {
    struct Body {
        GameObject* g;
        Touching* log;
        bool trigger;
    };
    std::vector<Body> all;
    for (int i = 0; i < 30; ++i) {
        GameObject* g = Box("still" + std::to_string(i), {0.7f * static_cast<float>(i), 0}, {0.5f, 0.5f}, false);
        all.push_back({g, g->AddComponent<Touching>(), false});
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* g = Box("mover" + std::to_string(i), {-4.0f - 0.37f * static_cast<float>(i), 0}, {0.5f, 0.5f}, true);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({3.0f + 0.173f * static_cast<float>(i % 13), 0});
        all.push_back({g, g->AddComponent<Touching>(), true});
    }
    PhysicsSystem& physics = eng.GetSystem<PhysicsSystem>();
    int checked = 0, mostPairs = 0;
    for (int frame = 0; frame < 400; ++frame) {
        eng.Frame(0.02);
        std::vector<std::multiset<std::string>> expected(all.size());
        size_t pairs = 0;
        bool tie = false;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (!all[i].trigger && !all[j].trigger) continue;
                const float gap = std::fabs(all[i].g->transform()->position().x - all[j].g->transform()->position().x) - 0.5f;
                tie = tie || std::fabs(gap) < 1e-3f;
                if (gap > 0) continue;
                expected[i].insert(all[j].g->name);
                expected[j].insert(all[i].g->name);
                ++pairs;
            }
        if (tie) continue;  // touching at an edge: rounding decides, not the bookkeeping
        ++checked;
        mostPairs = std::max(mostPairs, static_cast<int>(pairs));
        ASSERT_EQ(physics.TouchingPairCount(), pairs) << "frame " << frame;
        for (size_t i = 0; i < all.size(); ++i) {
            ASSERT_EQ(all[i].log->partners, expected[i]) << all[i].g->name << ", frame " << frame;
            ASSERT_EQ(all[i].log->doubled, 0) << all[i].g->name << ", frame " << frame;
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_GT(mostPairs, 40) << "the crowd must be dense enough to matter";
}
