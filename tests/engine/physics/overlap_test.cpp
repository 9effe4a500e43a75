/*
 * Asks Physics2D which colliders overlap a circle, a box or a point, and compares the names of the
 * hits with what geometry says. SetUp lays out one fixed field of colliders for all tests,
 * including three over the origin that must never be reported. Lists are compared in order, and
 * the expected order is that of creation. No test advances the engine, so the queries have to work
 * from the current transforms without a physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;
// Layer numbers; a query mask has the bit 1 << layer set for each layer it should see.
constexpr int kPlayer = 6, kMonster = 7;

// Keeps the order and any repeats of the hits, so a wrong order or a collider listed twice fails
// the comparison.
Strings Names(const std::vector<Collider2D*>& hits) {
    Strings out;
    for (auto* c : hits) out.push_back(c->gameObject()->name);
    return out;
}

// A small field of colliders, made inactive and switched on in reverse order, so that a query
// that listed them by registration would come out backwards.
struct OverlapFixture : ::testing::Test {
    Engine eng;
    std::vector<GameObject*> made;

    GameObject* Circle(const std::string& name, Vector2 at, float r, int layer, bool trigger = false) {
        GameObject* g = GameObject::Create(name, nullptr, false);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->layer = layer;
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = r;
        c->isTrigger = trigger;
        made.push_back(g);
        return g;
    }
    // Place and angle are local: relative to the parent when there is one, otherwise the same as
    // in the world.
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, float angle, int layer,
                    Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent, false);
        g->transform()->SetLocalPosition({at.x, at.y, 0});
        g->transform()->SetLocalRotation(angle);
        g->layer = layer;
        g->AddComponent<BoxCollider2D>()->size = size;
        made.push_back(g);
        return g;
    }

    void SetUp() override {
        Circle("a", {0, 0}, 0.5f, kMonster);
        Box("b", {3, 0}, {1, 1}, 0, kMonster);
        Box("c", {0, 3}, {2, 1}, 90, kPlayer);  // turned: x +-0.5, y 2 to 4
        Circle("d", {4.9f, 4.9f}, 0.01f, kMonster);
        // A trigger; queries are expected to list it just like a solid collider.
        Circle("e", {-3, 0}, 1, kMonster, true);
        // A boss at scale 2: its 1 x 1 box reaches 1 unit from the centre.
        GameObject* boss = GameObject::Create("boss", nullptr, false);
        boss->transform()->SetPosition({6.5f, 0, 0});
        boss->transform()->SetLocalScale({2, 2, 0});
        made.push_back(boss);
        // Ends up at x 5.5 to 7.5. A circle of radius 0.1 at 5.45 reaches 5.55 and finds it, while
        // one at 5.35 stops at 5.45 and misses.
        Box("f", {0, 0}, {1, 1}, 0, kMonster, boss->transform());
        // This and q lie on opposite diagonals. The thin box turned by 45 degrees goes
        // counter-clockwise, so its long side runs through this one; turned the wrong way it would
        // list d and q instead.
        Circle("p", {-6, 6}, 0.01f, kMonster);
        Circle("q", {6, 6}, 0.01f, kMonster);
        // Never seen: an inactive object, a disabled collider, a body that is not simulated.
        Circle("hidden", {0, 0}, 1, kMonster);
        Circle("off", {0, 0}, 1, kMonster)->GetComponent<CircleCollider2D>()->SetEnabled(false);
        GameObject* ghost = Circle("ghost", {0, 0}, 1, kMonster);
        auto* rb = ghost->AddComponent<Rigidbody2D>();
        rb->SetSimulated(false);
        // Parents come before their children in the list, so here the child is switched on first
        // and becomes active only with its boss.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if ((*it)->name != "hidden") (*it)->SetActive(true);
    }
};

}  // namespace

TEST_F(OverlapFixture, CircleAndBoxQueriesAgainstATable) {
    struct Case {
        const char* what;
        bool box;
        Vector2 center;
        Vector2 size;  // box size, or (radius, -) for a circle
        float angle;
        int mask;
        Strings expected;
    };
    const int all = Physics2D::AllLayers, monster = 1 << kMonster;
    // A unit square turned by 45 degrees reaches 0.707 from its centre. Centred at x = 1.2 its tip
    // is at 0.493, just past c's side at 0.5; at 1.25 it is at 0.543 and misses. In the corner
    // case c's corner (0.5, 4) is 0.85 from the centre along the square's normal, beyond its half
    // side of 0.5, although the bounding boxes overlap. A test of bounds alone would get that row
    // wrong.
    const Case cases[] = {
        {"circle, every layer", false, {0, 0}, {4.99f, 0}, 0, all, {"a", "b", "c", "e"}},
        {"circle, monsters only", false, {0, 0}, {4.99f, 0}, 0, monster, {"a", "b", "e"}},
        {"circle misses (4.9, 4.9), 6.93 away", false, {0, 0}, {5, 0}, 0, monster, {"a", "b", "e"}},
        {"square of side 10 finds (4.9, 4.9)", true, {0, 0}, {10, 10}, 0, monster, {"a", "b", "d", "e"}},
        {"the scaled child", false, {5.45f, 0}, {0.1f, 0}, 0, all, {"f"}},
        {"beside the scaled child", false, {5.35f, 0}, {0.1f, 0}, 0, all, {}},
        {"long box lying flat", true, {0, 0}, {1, 8}, 90, all, {"a", "b", "e"}},
        {"long box standing", true, {0, 0}, {1, 8}, 0, all, {"a", "c"}},
        {"thin box turned 45 degrees", true, {0, 0}, {0.2f, 20}, 45, all, {"a", "p"}},
        {"turned square touching c's side", true, {1.2f, 3}, {1, 1}, 45, all, {"c"}},
        {"turned square beside c's side", true, {1.25f, 3}, {1, 1}, 45, all, {}},
        {"turned square off c's corner (bounds overlap)", true, {1.1f, 4.6f}, {1, 1}, 45, all, {}},
        {"no layer at all", false, {0, 0}, {100, 0}, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // For a circle only size.x is read, as the radius.
        auto hits = k.box ? Physics2D::OverlapBoxAll(k.center, k.size, k.angle, k.mask)
                          : Physics2D::OverlapCircleAll(k.center, k.size.x, k.mask);
        EXPECT_EQ(Names(hits), k.expected);
    }
}

TEST_F(OverlapFixture, PointQueriesSeeTurnedColliders) {
    struct Case {
        Vector2 p;
        const char* expected;  // null: nothing
    };
    // The point (0.4, 3.9) is inside c only because c is turned: unturned it would reach no higher
    // than y = 3.5. The point (7.4, 0) is inside f only because of the boss's scale.
    const Case cases[] = {
        {{3, 0.4f}, "b"},     {{3, 0.6f}, nullptr}, {{0.4f, 3.9f}, "c"},
        {{0.6f, 3}, nullptr},  // inside c if it were not turned
        {{0, 0}, "a"},        {{-3.9f, 0}, "e"},    {{7.4f, 0}, "f"},
    };
    for (const Case& k : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(k.p);
        SCOPED_TRACE(std::to_string(k.p.x) + "," + std::to_string(k.p.y));
        if (!k.expected) {
            EXPECT_EQ(hit, nullptr);
        } else {
            // Stops the test before the null hit would be dereferenced below.
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->gameObject()->name, k.expected);
        }
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << kPlayer), nullptr) << "filtered by the mask";
}

TEST_F(OverlapFixture, QueriesFollowTransformsAtOnceAndIgnoreTheCollisionMatrix) {
    // The matrix decides which pairs of colliders meet; a query is filtered by its mask alone, so
    // both layers must still be found.
    Physics2D::IgnoreLayerCollision(kPlayer, kMonster);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 3}, 0.1f)), (Strings{"c"}));
    // Moved by game code between steps: the query sees the new place right away.
    GameObject::Find("b")->transform()->SetPosition({0, 3, 0});
    // b comes first although c was already there: the order follows creation, not arrival.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 3}, 0.1f)), (Strings{"b", "c"}));
    GameObject::Find("c")->SetActive(false);
    // Deactivating takes effect at once too, with no step in between.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 3}, 0.1f)), (Strings{"b"}));
}
