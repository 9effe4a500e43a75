/*
 * Exercises the engine's object model through one recording component: lifecycle callbacks, active
 * and enabled state, the clock, the transform tree, component search, cloning and destruction.
 * Tests build objects with GameObject::Create, let frames run through the Engine, then compare
 * either the shared event log or a probe's counters with the expected result. Callbacks caused by
 * adding a component or switching an object show up in the log at once, while Start, updates and
 * the removal of destroyed objects need a frame. The log is global, so it has to be emptied before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// One list for all probes, so the order of callbacks across different objects can be compared too.
std::vector<std::string> g_events;

// Lifecycle callbacks go to g_events under the probe's id; Update and FixedUpdate only count, so
// that g_events.back() still names the latest lifecycle callback after many frames.
class Probe : public Component {
public:
    std::string id;
    Probe* buddy = nullptr;  // a reference that a template clone must re-point
    int updates = 0, fixedUpdates = 0;
    explicit Probe(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { updates++; }
    void FixedUpdate() override { fixedUpdates++; }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
    // Remap gives the clone's counterpart for a pointer into the template and returns a pointer to
    // anything else unchanged; the Instantiate test checks both.
    void OnCloned(const CloneMap& map) override { buddy = map.Remap(buddy); }
};

struct ObjectsFixture : ::testing::Test {
    Engine eng;
    void SetUp() override { g_events.clear(); }
};

}  // namespace

TEST_F(ObjectsFixture, LifecycleOrderOnAnActiveObject) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    eng.AdvanceFrames(1);
    // Start is held back until the first frame and runs there before that frame's Update, so
    // updates is already 1.
    EXPECT_EQ(g_events.back(), "a.Start");
    EXPECT_EQ(p->updates, 1);
    p->gameObject()->SetActive(false);
    eng.AdvanceFrames(3);
    EXPECT_EQ(p->updates, 1) << "an inactive object gets no updates";
    p->gameObject()->SetActive(true);
    eng.AdvanceFrames(1);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Start"), 1) << "Start runs once";
    GameObject::Destroy(p->gameObject());
    eng.AdvanceFrames(1);
    EXPECT_EQ(g_events.back(), "a.OnDestroy");
}

TEST_F(ObjectsFixture, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    auto* go = GameObject::Create("hidden", nullptr, false);
    go->AddComponent<Probe>("h");
    // Adding the component to an inactive object must log nothing; Awake and OnEnable then come
    // together inside SetActive(true).
    EXPECT_TRUE(g_events.empty());
    go->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(ObjectsFixture, OwnActiveAgainstHierarchyActive) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_events.back(), "c.OnDisable");
    // The child is now off twice, by its own mark and by its parent. Showing the parent clears
    // just one of these, so OnEnable has to wait for the child's own SetActive(true).
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy()) << "its own mark still hides it";
    child->SetActive(true);
    EXPECT_EQ(g_events.back(), "c.OnEnable");
}

TEST_F(ObjectsFixture, DisabledComponentSkipsUpdatesAndStartUntilEnabled) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>("a");
    // The object itself stays active, so Awake and OnEnable have already run; only Start and
    // Update are withheld.
    p->SetEnabled(false);
    eng.AdvanceFrames(2);
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Start"), 0);
    p->SetEnabled(true);
    eng.AdvanceFrames(1);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Start"), 1);
}

TEST_F(ObjectsFixture, PhysicsStepCountsFollowTheTimeScale) {
    struct Case {
        float scale;
        // Steps are scaled seconds divided by the fixed 0.02: at scale 1.5, one real second gives
        // 1.5 / 0.02 = 75. Update follows real frames and stays at 60, even at scale 0.
        int steps;  // in one second of real time at 60 frames per second
    } cases[] = {{1.0f, 50}, {1.5f, 75}, {2.0f, 100}, {0.0f, 0}};
    for (auto c : cases) {
        // The probe must belong to this engine rather than the fixture's, or e.Advance would not
        // update it; hence the engine is built before the object.
        Engine e;
        auto* p = GameObject::Create("p")->AddComponent<Probe>("p");
        Time::SetTimeScale(c.scale);
        e.Advance(1.0);
        EXPECT_EQ(p->fixedUpdates, c.steps) << "scale " << c.scale;
        EXPECT_EQ(p->updates, 60);
    }
}

TEST_F(ObjectsFixture, TimeValuesInsideAndOutsideSteps) {
    Time::SetTimeScale(2.0f);
    eng.Advance(1.0);
    EXPECT_NEAR(Time::GameTime(), 2.0f, 1e-4);
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4);
    // Outside a physics step DeltaTime is the scaled frame length, 2/60 here. FixedDeltaTime keeps
    // its 0.02, since a higher scale means more steps, not longer ones.
    EXPECT_NEAR(Time::DeltaTime(), 2.0f / 60, 1e-6);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60, 1e-6);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(ObjectsFixture, HierarchyOrderAndSiblingMoves) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* c = GameObject::Create("c", root->transform());
    // The order goes from a, b, c to c, a, b, and moving a to the end makes it c, b, a, which
    // leaves b at index 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(2), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->Find("b"), b->transform());
    auto* deep = GameObject::Create("deep", b->transform());
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("b/none"), nullptr);
}

TEST_F(ObjectsFixture, WorldPositionThroughParents) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 5, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then shifted by
    // (10, 5) to (10, 7).
    auto w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 7, 1e-4);
    child->transform()->SetPosition({0, 0, 0});
    auto back = child->transform()->position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Re-parenting keeps the world position.
    child->transform()->SetParent(nullptr);
    // Under the parent, world zero was local (-2.5, 5). Without a parent local equals world, so x
    // must now be 0; a kept local position would show -2.5.
    EXPECT_NEAR(child->transform()->localPosition().x, 0, 1e-4);
}

TEST_F(ObjectsFixture, FindingComponentsParentFirstDepthFirst) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* b = GameObject::Create("b", root->transform());
    // Probes are added in an order unlike the tree's, so a search that followed creation order
    // would fail.
    root->AddComponent<Probe>("root");
    a1->AddComponent<Probe>("a1");
    b->AddComponent<Probe>("b");
    a->AddComponent<Probe>("a");
    std::vector<std::string> order;
    for (auto* p : root->GetComponentsInChildren<Probe>()) order.push_back(p->id);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
    a->SetActive(false);
    order.clear();
    for (auto* p : root->GetComponentsInChildren<Probe>()) order.push_back(p->id);
    // a1 drops out as well, though its own mark is still on, because its parent is inactive.
    // Passing true brings both back.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "b"}));
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 4u);
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->id, "a1");
}

TEST_F(ObjectsFixture, InstantiateClonesTheSubtreeAndRepointsInnerReferences) {
    auto* tmpl = GameObject::Create("template");
    tmpl->transform()->SetLocalPosition({3, 4, 0});
    auto* part = GameObject::Create("part", tmpl->transform());
    auto* outside = GameObject::Create("outside")->AddComponent<Probe>("outside");
    auto* tp = tmpl->AddComponent<Probe>("t");
    auto* pp = part->AddComponent<Probe>("p");
    tp->buddy = pp;
    pp->buddy = outside;
    auto* hiddenPart = GameObject::Create("hidden", tmpl->transform(), false);
    hiddenPart->AddComponent<Probe>("hid");
    auto* parent = GameObject::Create("pool");
    // Clones copy the id, so the template's own "t.Awake" must be gone for the count of 1 below to
    // mean the clone's.
    g_events.clear();

    GameObject* clone = GameObject::Instantiate(tmpl, parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->transform()->localPosition(), Vector3(3, 4, 0));
    auto* ctp = clone->GetComponent<Probe>();
    auto* cpp = clone->transform()->Find("part")->gameObject()->GetComponent<Probe>();
    EXPECT_NE(ctp, tp);
    EXPECT_EQ(ctp->buddy, cpp) << "inside the template: points at the clone";
    EXPECT_EQ(cpp->buddy, outside) << "outside the template: kept";
    EXPECT_FALSE(clone->transform()->Find("hidden")->gameObject()->activeSelf());
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "hid.Awake"), 0) << "inactive clone parts stay asleep";
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "t.Awake"), 1);
}

TEST_F(ObjectsFixture, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    child->AddComponent<Probe>("c");
    // Compared as a difference, so the test does not depend on what else the world holds.
    size_t before = eng.world().ObjectCount();
    GameObject::Destroy(root);
    // Destroy marks the whole subtree at once, but the memory lasts until the frame ends. That is
    // why child may still be read here and is not touched after AdvanceFrames.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    eng.AdvanceFrames(1);
    EXPECT_EQ(eng.world().ObjectCount(), before - 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.OnDestroy"), 1);
}
