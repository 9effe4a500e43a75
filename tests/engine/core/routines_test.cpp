#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A component whose routines write what they did into a shared log.
class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    WaitForSeconds sharedWait{1.0f};

    Routine Wait(std::string tag, float seconds) {
        log->push_back(tag + ":start");
        co_await WaitForSeconds(seconds);
        log->push_back(tag + ":end");
    }
    Routine WaitReal(std::string tag, float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log->push_back(tag + ":end");
    }
    Routine WaitShared(std::string tag) {
        co_await sharedWait;
        log->push_back(tag + ":end");
    }
    Routine WaitFlag(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log->push_back("flag:end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log->push_back("frame");
        }
    }
    Routine Steps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitForFixedUpdate();
            log->push_back("step");
        }
    }
    Routine Parent() {
        log->push_back("parent:start");
        co_await StartCoroutine(Wait("child", 0.5f));
        log->push_back("parent:end");
    }
    Routine ThrowsAfter(float seconds) {
        co_await WaitForSeconds(seconds);
        throw std::runtime_error("out of arrows");
    }
    Routine StopsAllFromInside() {
        log->push_back("stopper:start");
        co_await WaitForSeconds(0.1f);
        StopAllCoroutines();
        log->push_back("stopper:after-stop");  // still runs up to the next wait
        co_await NextFrame();
        log->push_back("stopper:never");
    }
};

struct RoutineFixture : ::testing::Test {
    Engine eng;
    std::vector<std::string> log;
    Recorder* rec = nullptr;
    void SetUp() override {
        auto* go = GameObject::Create("rec");
        rec = go->AddComponent<Recorder>();
        rec->log = &log;
    }
    bool Has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideTheStartCall) {
    auto h = rec->StartCoroutine(rec->Wait("a", 1.0f));
    ASSERT_EQ(log, std::vector<std::string>{"a:start"});
    EXPECT_TRUE(h.IsRunning());
}

// A routine that throws ends alone, and the log names the object it ran on (at the time it threw).
TEST_F(RoutineFixture, AnExceptionEndsTheRoutineAndNamesItsObject) {
    LogCapture capture;
    auto h = rec->StartCoroutine(rec->ThrowsAfter(0.1f));
    auto other = rec->StartCoroutine(rec->Wait("other", 1.0f));
    rec->gameObject()->name = "archer";
    eng.Advance(0.2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_TRUE(capture.Contains("routine of 'archer' ended by an exception: out of arrows"));
}

// Game-time waits follow the time scale; real-time and condition waits do not.
struct ScaleCase {
    float scale;
    double secondsBeforeEnd;  // a game-time wait of 1 s finishes after this much real time (or never)
};

class GameWaitByScale : public RoutineFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameWaitByScale, GameSecondsFollowScaleRealSecondsDoNot) {
    auto c = GetParam();
    Time::SetTimeScale(c.scale);
    bool flag = false;
    rec->StartCoroutine(rec->Wait("game", 1.0f));
    rec->StartCoroutine(rec->WaitReal("real", 1.0f));
    rec->StartCoroutine(rec->WaitFlag(&flag));
    eng.Advance(0.95);
    EXPECT_FALSE(Has("real:end"));
    flag = true;
    eng.AdvanceFrames(1);
    EXPECT_TRUE(Has("flag:end")) << "a condition is polled every frame, even at scale 0";
    eng.Advance(0.1);
    EXPECT_TRUE(Has("real:end"));
    if (c.secondsBeforeEnd < 0) {
        eng.Advance(5);
        EXPECT_FALSE(Has("game:end"));
    } else {
        eng.Advance(c.secondsBeforeEnd);
        EXPECT_TRUE(Has("game:end"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, GameWaitByScale,
                         ::testing::Values(ScaleCase{0.0f, -1}, ScaleCase{1.0f, 1.0}, ScaleCase{2.0f, 0.5}));

TEST_F(RoutineFixture, GameSecondsEndAfterScaledTime) {
    struct Case {
        float scale;
        int framesBefore;  // at 60 fps, last frame at which the wait of 1 s is still running
    } cases[] = {{1.0f, 59}, {2.0f, 29}, {1.5f, 39}};
    for (auto c : cases) {
        Engine e;
        std::vector<std::string> l;
        auto* r = GameObject::Create("r")->AddComponent<Recorder>();
        r->log = &l;
        Time::SetTimeScale(c.scale);
        r->StartCoroutine(r->Wait("w", 1.0f));
        e.AdvanceFrames(c.framesBefore);
        EXPECT_EQ(l.size(), 1u) << "scale " << c.scale;
        e.AdvanceFrames(2);
        EXPECT_EQ(l.size(), 2u) << "scale " << c.scale;
    }
}

TEST_F(RoutineFixture, OneWaitObjectServesManyRoutines) {
    rec->StartCoroutine(rec->WaitShared("x"));
    eng.Advance(0.5);
    rec->StartCoroutine(rec->WaitShared("y"));
    eng.Advance(0.55);
    EXPECT_TRUE(Has("x:end"));
    EXPECT_FALSE(Has("y:end"));
    eng.Advance(0.5);
    EXPECT_TRUE(Has("y:end"));
}

TEST_F(RoutineFixture, NextFrameResumesOnTheFollowingFrameOnly) {
    rec->StartCoroutine(rec->Frames(3));
    EXPECT_TRUE(log.empty());
    eng.AdvanceFrames(1);
    EXPECT_EQ(log.size(), 1u);
    eng.AdvanceFrames(2);
    EXPECT_EQ(log.size(), 3u);
    Time::SetTimeScale(0);
    rec->StartCoroutine(rec->Frames(1));
    eng.AdvanceFrames(1);
    EXPECT_EQ(log.size(), 4u) << "frames pass at time scale 0";
}

TEST_F(RoutineFixture, PhysicsStepWaitsNeedSteps) {
    rec->StartCoroutine(rec->Steps(50));
    eng.Advance(1.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "step"), 50);
    Time::SetTimeScale(0);
    eng.Advance(1.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "step"), 50) << "no physics step at time scale 0";
}

TEST_F(RoutineFixture, WaitingForAnotherRoutine) {
    rec->StartCoroutine(rec->Parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
    eng.Advance(0.45);
    EXPECT_FALSE(Has("parent:end"));
    eng.Advance(0.1);
    EXPECT_TRUE(Has("child:end"));
    EXPECT_TRUE(Has("parent:end"));
}

TEST_F(RoutineFixture, StopByHandleAndStopAllFromInside) {
    auto a = rec->StartCoroutine(rec->Wait("a", 1.0f));
    rec->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    rec->StartCoroutine(rec->Wait("b", 1.0f));
    rec->StartCoroutine(rec->StopsAllFromInside());
    eng.Advance(2.0);
    EXPECT_FALSE(Has("a:end"));
    EXPECT_FALSE(Has("b:end")) << "stopping from inside stops the owner's other routines";
    EXPECT_TRUE(Has("stopper:after-stop"));
    EXPECT_FALSE(Has("stopper:never"));
    EXPECT_EQ(eng.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, DeactivationEndsRoutinesAndInactiveObjectsRefuseNewOnes) {
    auto h = rec->StartCoroutine(rec->Wait("a", 1.0f));
    rec->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    eng.Advance(2.0);
    EXPECT_FALSE(Has("a:end"));
    auto refused = rec->StartCoroutine(rec->Wait("b", 1.0f));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(Has("b:start"));
    rec->gameObject()->SetActive(true);
    rec->StartCoroutine(rec->Wait("c", 0.1f));
    eng.Advance(0.2);
    EXPECT_TRUE(Has("c:end"));
}

TEST_F(RoutineFixture, ParentDeactivationEndsChildObjectRoutines) {
    auto* parent = GameObject::Create("parent");
    rec->transform()->SetParent(parent->transform());
    auto h = rec->StartCoroutine(rec->Wait("a", 1.0f));
    parent->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, DestroyingTheOwnerEndsItsRoutines) {
    auto h = rec->StartCoroutine(rec->Wait("a", 1.0f));
    GameObject::Destroy(rec->gameObject());
    eng.AdvanceFrames(1);
    EXPECT_FALSE(h.IsRunning());
    eng.Advance(2);
    EXPECT_FALSE(Has("a:end"));
}

// Float seconds lie a little off the frame grid (0.1f is 0.1000000015): each wait still ends on
// the frame that reaches it, never one later.
TEST_F(RoutineFixture, FloatSecondWaitsEndOnTheirFrame) {
    const struct {
        float seconds;
        int frame;
    } cases[] = {{0.1f, 6}, {0.2f, 12}, {0.3f, 18}, {0.7f, 42}, {1.0f, 60}, {2.5f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        log.clear();
        rec->StartCoroutine(rec->Wait("w", c.seconds));
        int frames = 0;
        while (!Has("w:end") && frames < 1000) {
            eng.AdvanceFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frame);
    }
}

namespace {

// Routines that change the list of routines while a pass walks it.
class Meddler : public Component {
public:
    std::vector<std::string>* log = nullptr;
    RoutineHandle victim;
    Engine* nestedIn = nullptr;

    Routine Ticker(std::string tag, int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            log->push_back(tag + std::to_string(i));
        }
    }
    Routine Meddle() {
        co_await NextFrame();
        log->push_back("meddle");
        StopCoroutine(victim);
        victim = {};  // nothing holds the stopped routine any more
        StartCoroutine(Ticker("new", 1));
        if (nestedIn) nestedIn->Frame(0.0);  // a frame inside a routine's step: its pass is nested
        log->push_back("meddle:end");
    }
};

}  // namespace

// A routine's step may stop one that comes later in the same pass, start new ones and even run a
// frame; a stopped routine never runs again, a new one from the next pass on, and the routines that
// the nested frame finished stay readable to the pass around it.
TEST_F(RoutineFixture, RoutinesChangedDuringAPass) {
    struct Case {
        bool nested;
        std::vector<std::string> firstFrame, threeFrames;
    };
    const std::vector<Case> cases = {
        {false,
         {"before0", "meddle", "meddle:end", "after0"},
         {"before0", "meddle", "meddle:end", "after0", "before1", "after1", "new0"}},
        // The nested frame runs the others' next steps ("before" again) before the outer pass
        // reaches "after", which it then leaves alone.
        {true,
         {"before0", "meddle", "before1", "after0", "new0", "meddle:end"},
         {"before0", "meddle", "before1", "after0", "new0", "meddle:end", "after1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        auto* m = GameObject::Create(c.nested ? "nested" : "flat")->AddComponent<Meddler>();
        m->log = &log;
        m->nestedIn = c.nested ? &eng : nullptr;
        m->StartCoroutine(m->Ticker("before", 2));
        m->StartCoroutine(m->Meddle());
        m->victim = m->StartCoroutine(m->Ticker("victim", 3));
        m->StartCoroutine(m->Ticker("after", 2));
        eng.AdvanceFrames(1);
        EXPECT_EQ(log, c.firstFrame) << (c.nested ? "nested" : "flat");
        eng.AdvanceFrames(2);
        EXPECT_EQ(log, c.threeFrames) << (c.nested ? "nested" : "flat");
        EXPECT_EQ(eng.RoutineCount(), 0u);
    }
}
