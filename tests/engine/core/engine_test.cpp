#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

TEST(EngineCurrent, TheEngineMadeBeforeComesBackWhateverTheOrderOfDestruction) {
    // Three engines a, b, c made in that order; destroyed in the given order. After each
    // destruction the current engine is the newest one still alive (none at the end).
    struct Case {
        const char* name;
        int order[3];
    } cases[] = {
        {"creation order", {0, 1, 2}},
        {"reverse order", {2, 1, 0}},
        {"middle first", {1, 0, 2}},
        {"middle first, then newest", {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Engine::Current(), nullptr);
        std::unique_ptr<Engine> engines[3];
        for (auto& e : engines) e = std::make_unique<Engine>();
        EXPECT_EQ(Engine::Current(), engines[2].get());
        bool alive[3] = {true, true, true};
        for (int index : c.order) {
            engines[index].reset();
            alive[index] = false;
            Engine* expected = nullptr;
            for (int i = 2; i >= 0 && !expected; --i)
                if (alive[i]) expected = engines[i].get();
            EXPECT_EQ(Engine::Current(), expected) << "after destroying engine " << index;
        }
    }
}

// Remembers which engine was current when its object went away.
class TeardownProbe : public Component {
public:
    Engine** seen = nullptr;
    void OnDestroy() override { *seen = Engine::Current(); }
};

TEST(EngineCurrent, AnOlderEnginesObjectsGoAwayWithTheirOwnEngine) {
    Engine* seen = nullptr;
    auto older = std::make_unique<Engine>();
    GameObject::Create("probe")->AddComponent<TeardownProbe>()->seen = &seen;
    Engine* olderAddress = older.get();
    Engine newer;
    older.reset();
    EXPECT_EQ(seen, olderAddress);
    EXPECT_EQ(Engine::Current(), &newer);
}

TEST(EngineClock, TheTimeScaleNeverGoesBelowZero) {
    struct Case {
        float scale;
        float kept;
        double gameSecondsAfterOneRealSecond;
    } cases[] = {{2.5f, 2.5f, 2.5}, {1.0f, 1.0f, 1.0}, {0.0f, 0.0f, 0.0}, {-1.0f, 0.0f, 0.0}, {NAN, 0.0f, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Engine e;
        e.SetTimeScale(c.scale);
        EXPECT_EQ(e.timeScale(), c.kept);
        e.Advance(1.0);
        EXPECT_NEAR(e.gameTime(), c.gameSecondsAfterOneRealSecond, 1e-9);
        EXPECT_NEAR(e.realTime(), 1.0, 1e-9);
        EXPECT_EQ(e.frameCount(), 60);
        // Through the game-facing setter too.
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::TimeScale(), c.kept);
    }
}

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    Recorder* disableInUpdate = nullptr;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void FixedUpdate() override { g_calls.push_back(id + ".Fixed"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (disableInUpdate) disableInUpdate->SetEnabled(false);
    }
    void LateUpdate() override { g_calls.push_back(id + ".Late"); }
};

TEST(EngineFrame, StepsThenUpdatesThenLateUpdatesInCreationOrder) {
    Engine e;
    g_calls.clear();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    (void)b;
    e.AdvanceFrames(1);  // 1/60 s: no physics step yet
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "a.Late", "b.Late"}));
    g_calls.clear();
    e.AdvanceFrames(1);  // 2/60 s: the step of 0.02 s is due
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Update", "b.Update", "a.Late", "b.Late"}));
    EXPECT_EQ(e.physicsSteps(), 1);
    // A component switched off by an earlier one in the same pass is skipped at once.
    a->disableInUpdate = b;
    g_calls.clear();
    e.AdvanceFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Update", "a.Late"}));
}

// A group owner takes a component out of the physics pass; the others keep their creation order,
// and each call knows whose FixedUpdate is running.
class RunningWatcher : public Component {
public:
    std::vector<const Component*>* seen = nullptr;
    void FixedUpdate() override { seen->push_back(Engine::Get().world().FixedUpdateRunning()); }
};

TEST(EngineFrame, AComponentDroppedFromThePhysicsPassIsNoLongerCalled) {
    Engine e;
    g_calls.clear();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    auto* c = GameObject::Create("c")->AddComponent<Recorder>("c");
    std::vector<const Component*> seen;
    auto* w = GameObject::Create("w")->AddComponent<RunningWatcher>();
    w->seen = &seen;
    EXPECT_LT(a->creationOrder(), b->creationOrder());
    EXPECT_LT(b->creationOrder(), c->creationOrder());
    e.world().DropFixedUpdate(b);
    e.world().DropFixedUpdate(b);  // twice: nothing more
    e.AdvanceFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late",
                                                 "a.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update", "a.Late",
                                                 "b.Late", "c.Late"}))
        << "only its FixedUpdate goes";
    EXPECT_EQ(seen, (std::vector<const Component*>{w}));
    EXPECT_EQ(e.world().FixedUpdateRunning(), nullptr) << "outside the pass";
}

// A physics step of float seconds lies a little off the frame grid too (0.1f is 0.1000000015): the
// first step still comes on the frame that reaches it, and a second holds its whole count.
TEST(EngineFrame, FloatSecondStepsFallOnTheFrameThatReachesThem) {
    const struct {
        float fixedDeltaTime;
        int firstStepFrame;
        long stepsInOneSecond;
    } cases[] = {{0.02f, 2, 50}, {0.05f, 3, 20}, {0.1f, 6, 10}, {0.3f, 18, 3}, {0.5f, 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixedDeltaTime);
        EngineOptions options;
        options.fixedDeltaTime = c.fixedDeltaTime;
        Engine e(nullptr, options);
        int frames = 0;
        while (e.physicsSteps() == 0 && frames < 1000) {
            e.AdvanceFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.firstStepFrame);
        e.AdvanceFrames(60 - frames);
        EXPECT_EQ(e.physicsSteps(), c.stepsInOneSecond);
    }
}

}  // namespace
