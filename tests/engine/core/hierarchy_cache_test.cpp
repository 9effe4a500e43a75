// activeInHierarchy and the world map are kept between changes; these tests hold them to what a
// fresh walk up the parents gives, after every kind of change and inside the callbacks that a
// change triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// The definitions, walked afresh.
bool WalkedActive(const GameObject* g) {
    // One object on the way up that is switched off or destroyed settles the answer for whatever
    // lies below it. Reaching the top without one means active.
    for (const Transform* t = g->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf() || t->gameObject()->IsDestroyed()) return false;
    return true;
}

// Depth simply adds up along the parents, untouched by their scale or rotation: local z 1 under a
// root at z 2 gives 3.
float WalkedZ(const Transform* t) { return t->localPosition().z + (t->parent() ? WalkedZ(t->parent()) : 0.0f); }

Affine2D WalkedWorld(const Transform* t) {
    // The parent's map stands on the left, so the local one is applied first. The tests compare
    // results exactly, so the grouping of the products matters as well: another grouping could
    // round differently.
    Vector3 p = t->localPosition(), s = t->localScale();
    Affine2D local = Affine2D::Local({p.x, p.y}, t->localRotation(), {s.x, s.y});
    return t->parent() ? WalkedWorld(t->parent()) * local : local;
}

// Notes what its object answers while it hears its callbacks.
class ActiveProbe : public Component {
public:
    // Null until the test sets it, which it can do only after AddComponent. Callbacks heard before
    // that are left out.
    std::vector<std::string>* log = nullptr;
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const char* what) {
        // The question is asked inside the callback, so an answer not yet refreshed when the
        // callback runs would show in the text.
        if (log) log->push_back(gameObject()->name + "." + what + (gameObject()->activeInHierarchy() ? " active" : " inactive"));
    }
};

struct HierarchyCache : ::testing::Test {
    // Objects are created in the current engine, so this has to exist first. A new one for each
    // test starts with an empty world.
    Engine eng;
};

}  // namespace

TEST_F(HierarchyCache, ActiveInHierarchyFollowsEveryChangeAboveIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* hidden = GameObject::Create("hidden", nullptr, false);
    GameObject* other = GameObject::Create("other");
    // The expected answer for the leaf is written by hand, so it does not rest on WalkedActive
    // alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool leafActive;
    };
    // The steps build on one another and cannot be reordered. In the third, for example, the root
    // is shown again but the leaf stays inactive, because its own switch went off in the second.
    const std::vector<Step> steps = {
        {"root hidden", [&] { root->SetActive(false); }, false},
        {"leaf hidden under a hidden root", [&] { leaf->SetActive(false); }, false},
        {"root shown, leaf still hidden", [&] { root->SetActive(true); }, false},
        {"leaf shown", [&] { leaf->SetActive(true); }, true},
        {"mid moved under a hidden object", [&] { mid->transform()->SetParent(hidden->transform()); }, false},
        {"that object shown", [&] { hidden->SetActive(true); }, true},
        {"mid moved back", [&] { mid->transform()->SetParent(root->transform(), false); }, true},
        {"mid made a root", [&] { mid->transform()->SetParent(nullptr); }, true},
        {"mid under other, other hidden", [&] {
             mid->transform()->SetParent(other->transform());
             other->SetActive(false);
         }, false},
        {"other shown", [&] { other->SetActive(true); }, true},
        {"other destroyed (before the frame ends)", [&] { GameObject::Destroy(other); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive) << s.what;
        // The objects that a step did not touch are checked too. After the last step `other` can
        // still be read, since no frame runs here to remove it.
        for (GameObject* g : {root, mid, leaf, hidden, other}) EXPECT_EQ(g->activeInHierarchy(), WalkedActive(g)) << s.what << ": " << g->name;
    }
}

TEST_F(HierarchyCache, CallbacksOfAChangeSeeTheNewAnswer) {
    std::vector<std::string> log;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    child->AddComponent<ActiveProbe>()->log = &log;
    GameObject* holder = GameObject::Create("holder", nullptr, false);
    // From here on the log holds only the calls caused by the five changes below, one call for
    // each.
    log.clear();
    root->SetActive(false);
    root->SetActive(true);
    child->transform()->SetParent(holder->transform());
    child->transform()->SetParent(nullptr);
    // OnDisable comes from within this call, with no frame in between. The object turns inactive
    // only after that, as the check at the end shows.
    GameObject::Destroy(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable inactive", "child.OnEnable active",
                                             "child.OnDisable inactive", "child.OnEnable active",
                                             "child.OnDisable active"}))
        << "a destroyed object hears OnDisable while it still counts as active, as before";
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(HierarchyCache, ClonesOfATemplateUnderAHiddenHolder) {
    // The template's own switch is on and only this holder hides it. A clone placed under a
    // visible parent is therefore active at once, with nobody switching it on.
    GameObject* holder = GameObject::Create("holder", nullptr, false);
    GameObject* tmpl = GameObject::Create("template", holder->transform());
    GameObject::Create("shown", tmpl->transform());
    GameObject::Create("off", tmpl->transform(), false);
    GameObject* pool = GameObject::Create("pool");
    GameObject* clone = GameObject::Instantiate(tmpl, pool->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_TRUE(clone->transform()->Find("shown")->gameObject()->activeInHierarchy());
    // The copy keeps each object's own switch, so the child that was off in the template is off in
    // the clone.
    EXPECT_FALSE(clone->transform()->Find("off")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "the template stays hidden by its holder";
}

TEST_F(HierarchyCache, WorldPoseFollowsEveryMoveAbove) {
    GameObject* top = GameObject::Create("top");
    GameObject* arm = GameObject::Create("arm", top->transform());
    GameObject* hand = GameObject::Create("hand", arm->transform());
    GameObject* elsewhere = GameObject::Create("elsewhere");
    // Moved and turned, so that a change of parent really changes the maps below it and cannot
    // pass by chance.
    elsewhere->transform()->SetLocalPosition({-3, 4, 0});
    elsewhere->transform()->SetLocalRotation(30);
    hand->transform()->SetLocalPosition({1, 0, 0});
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"top moved", [&] { top->transform()->SetLocalPosition({5, 1, 0}); }},
        {"top turned", [&] { top->transform()->SetLocalRotation(90); }},
        {"top scaled", [&] { top->transform()->SetLocalScale({2, 3, 1}); }},
        {"arm placed in the world", [&] { arm->transform()->SetPosition({-1, -2, 0}); }},
        {"arm turned in the world", [&] { arm->transform()->SetRotation(45); }},
        {"hand read, then top moved again", [&] {
             (void)hand->transform()->position();
             top->transform()->SetLocalPosition({0, 7, 0});
         }},
        {"arm moved to another parent, world pose kept", [&] { arm->transform()->SetParent(elsewhere->transform()); }},
        {"arm moved back, local pose kept", [&] { arm->transform()->SetParent(top->transform(), false); }},
        {"elsewhere moved (no longer above)", [&] { elsewhere->transform()->SetLocalPosition({9, 9, 0}); }},
    };
    for (const Step& s : steps) {
        s.act();
        for (GameObject* g : {top, arm, hand, elsewhere}) {
            // Compared exactly, not within a tolerance: a kept map should come from the same
            // products as the fresh walk, so a difference in the last bit already counts as wrong.
            const Affine2D m = g->transform()->worldMatrix(), w = WalkedWorld(g->transform());
            EXPECT_EQ(m.a, w.a) << s.what << ": " << g->name;
            EXPECT_EQ(m.b, w.b) << s.what << ": " << g->name;
            EXPECT_EQ(m.c, w.c) << s.what << ": " << g->name;
            EXPECT_EQ(m.d, w.d) << s.what << ": " << g->name;
            EXPECT_EQ(m.tx, w.tx) << s.what << ": " << g->name;
            EXPECT_EQ(m.ty, w.ty) << s.what << ": " << g->name;
        }
    }
}

TEST_F(HierarchyCache, OverlapQueriesFindAColliderWhereItsParentMovedIt) {
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* box = GameObject::Create("box", carrier->transform());
    box->AddComponent<BoxCollider2D>()->isTrigger = true;
    // The mask ~0 has all bits set, so no layer is left out.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}, ~0), nullptr);
    // No frame runs between this move and the queries, so they have to pick up the parent's change
    // by themselves.
    carrier->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0), nullptr) << "the old place is empty";
    EXPECT_NE(Physics2D::OverlapPoint({10, 0}, ~0), nullptr);
    carrier->transform()->SetLocalScale({4, 4, 1});
    // The point lies 1.5 from the centre at 10, which at scale 4 is only 0.375 in the box's own
    // units.
    EXPECT_NE(Physics2D::OverlapPoint({11.5f, 1.5f}, ~0), nullptr) << "grown with its parent's scale";
}

// Many random changes: after each, every object answers what the walk gives.
TEST_F(HierarchyCache, RandomChangesKeepBothAnswersRight) {
    // The fixed seed repeats the same changes in each run of a build, so the step number in a
    // failure message leads back to the same state.
    std::mt19937 rng(7);
    std::vector<GameObject*> objs;
    for (int i = 0; i < 24; ++i) {
        // The first object has to be a root, and the test for an empty list also avoids a
        // remainder by zero. Later ones are roots about one time in four, or else hang under an
        // earlier object, so no ring can form.
        Transform* parent = objs.empty() || rng() % 4 == 0 ? nullptr : objs[rng() % objs.size()]->transform();
        objs.push_back(GameObject::Create("o" + std::to_string(i), parent, rng() % 3 != 0));
    }
    auto pick = [&] { return objs[rng() % objs.size()]; };
    // Gives -10.0 to 9.9 in steps of 0.1: a remainder of 150 becomes 5.0. The cast to int comes
    // before the subtraction, because the generator's numbers are unsigned and would wrap below
    // zero.
    auto coord = [&] { return static_cast<float>(static_cast<int>(rng() % 200) - 100) / 10.0f; };
    for (int step = 0; step < 2000; ++step) {
        GameObject* g = pick();
        switch (rng() % 7) {
            case 0: g->SetActive(!g->activeSelf()); break;
            case 1: {
                GameObject* p = pick();
                // Moving g under one of its own descendants would close a ring, and the walks up
                // the parents would never end. In that case g becomes a root instead.
                const bool loop = p->transform()->IsChildOf(g->transform());
                g->transform()->SetParent(rng() % 5 == 0 || loop ? nullptr : p->transform(), rng() % 2 == 0);
                break;
            }
            case 2: g->transform()->SetLocalPosition({coord(), coord(), coord()}); break;
            case 3: g->transform()->SetLocalRotation(coord() * 10.0f); break;
            // The x scale is 0.5, 1.5, 2.5 or 3.5 and never zero. A zero would flatten the map of
            // a parent, and a world position could not be turned back into a local one.
            case 4: g->transform()->SetLocalScale({0.5f + static_cast<float>(rng() % 4), 1.0f, 1.0f}); break;
            case 5: g->transform()->SetPosition({coord(), coord(), coord()}); break;
            case 6: g->transform()->SetRotation(coord()); break;
        }
        if (step % 3 == 0) (void)pick()->transform()->position();  // some answers kept between changes
        for (GameObject* o : objs) {
            // ASSERT stops at the first difference. One stale answer would otherwise repeat
            // through up to 2000 steps of 24 objects and bury the step that caused it.
            ASSERT_EQ(o->activeInHierarchy(), WalkedActive(o)) << "step " << step << ": " << o->name;
            const Affine2D m = o->transform()->worldMatrix(), w = WalkedWorld(o->transform());
            ASSERT_TRUE(m.a == w.a && m.b == w.b && m.c == w.c && m.d == w.d && m.tx == w.tx && m.ty == w.ty)
                << "step " << step << ": " << o->name;
            // Depth is not part of the 2D map, so it needs a check of its own.
            ASSERT_EQ(o->transform()->position().z, WalkedZ(o->transform())) << "step " << step << ": " << o->name;
        }
    }
}

namespace {
// Empty types with a common base, so that a lookup by Shape has to match through inheritance while
// Round and Square ask for the exact type.
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
}  // namespace

TEST_F(HierarchyCache, GetComponentAnswersFollowAddedAndRemovedComponents) {
    GameObject* g = GameObject::Create("g");
    // The miss comes first on purpose. If the lookup keeps "none" as its answer, the AddComponent
    // below has to discard it.
    EXPECT_EQ(g->GetComponent<Shape>(), nullptr) << "asked before there is one";
    auto* square = g->AddComponent<Square>();
    EXPECT_EQ(g->GetComponent<Shape>(), square) << "an added component is found after a miss";
    auto* round = g->AddComponent<Round>();
    EXPECT_EQ(g->GetComponent<Shape>(), square) << "the first one stays first";
    EXPECT_EQ(g->GetComponent<Round>(), round);
    g->DestroyComponent(square);
    EXPECT_EQ(g->GetComponent<Shape>(), square) << "still there until the frame ends, as before";
    // Removal happens at the end of the frame. After this, `square` must be treated as gone, and
    // the answer for Shape has to pass on to the next match.
    eng.AdvanceFrames(1);
    EXPECT_EQ(g->GetComponent<Shape>(), round) << "the removed one is forgotten";
    EXPECT_EQ(g->GetComponent<Square>(), nullptr);
    g->DestroyComponent(round);
    eng.AdvanceFrames(1);
    EXPECT_EQ(g->GetComponent<Round>(), nullptr);
    // By now g has neither shape left. Adding one to the clone must change the clone's answers and
    // leave those of g at none.
    GameObject* clone = GameObject::Instantiate(g, nullptr);
    clone->AddComponent<Round>();
    EXPECT_NE(clone->GetComponent<Shape>(), nullptr) << "each object keeps its own answers";
    EXPECT_EQ(g->GetComponent<Shape>(), nullptr);
}

// An unturned transform skips the sine and cosine; its map must still be the one they give, bit
// for bit (a -0 rotation keeps the sign of its zero sine).
TEST(LocalMap, MatchesTheTrigonometryForEveryRotation) {
    // Both zeros compare equal, so a shortcut for "unturned" catches them alike, although their
    // sines differ in sign. 1e-30 is tiny but not zero and must keep its tiny sine.
    for (float degrees : {0.0f, -0.0f, 30.0f, -90.0f, 360.0f, 1e-30f}) {
        const Affine2D m = Affine2D::Local({1.5f, -2}, degrees, {2, -3});
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        // The x axis scaled by 2 and turned, the y axis scaled by -3 and turned, then the
        // position. For -0 degrees the sine is -0, so the second and third values are both -0; for
        // +0 degrees both are +0.
        const float want[] = {cs * 2, sn * 2, -sn * -3, cs * -3, 1.5f, -2};
        const float got[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(got[i], want[i]) << degrees << " degrees, field " << i;
            // EXPECT_EQ holds 0 and -0 to be equal, so the sign needs this second check.
            EXPECT_EQ(std::signbit(got[i]), std::signbit(want[i])) << degrees << " degrees, field " << i;
        }
    }
}
