#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/Animator.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

using Mode = AnimatorConditionMode;

// Writes down every clip call it handles, with the frame it came in.
struct CallLog : Component, AnimationEventReceiver {
    std::vector<std::string> handled{"AttackSound", "Hit", "End"};
    std::vector<std::string> calls;
    std::vector<std::string> strings;  // the string parameter of each call
    std::vector<long> frames;
    int lastInt = 0;
    std::string lastString;
    float lastFloat = 0;
    bool hideOnEnd = false;

    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (std::find(handled.begin(), handled.end(), e.function) == handled.end()) return false;
        calls.push_back(e.function);
        strings.push_back(e.stringParameter);
        frames.push_back(Time::FrameCount());
        lastInt = e.intParameter;
        lastString = e.stringParameter;
        lastFloat = e.floatParameter;
        if (e.function == "End" && hideOnEnd) gameObject()->SetActive(false);
        return true;
    }
};

// A looping walk of 0.5 s that calls "Hit" at its start and half-way, and an attack of 0.5 s that
// plays once, calls "AttackSound" (with the species as its number) at 0.6 and "End" at 1, then
// goes back to the walk.
AnimatorControllerRef WalkAndAttack() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack");
    c->AddState({"Walk", 0.5f, true, "", {}});
    c->AddState({"Attack", 0.5f, false, "", {}});
    c->AddTransition({"Walk", "Attack", {{"Attack", Mode::Trigger}}});
    c->AddTransition({"Attack", "Walk", {}, true, 1.0f});
    c->AddEvent("Walk", {0.5f, "Hit", "half", 0, 0.5f});
    c->AddEvent("Walk", {0.0f, "Hit", "start", 0, 0.0f});
    c->AddEvent("Attack", {1.0f, "End"});
    c->AddEvent("Attack", {0.6f, "AttackSound", "", 17, 0});
    return c;
}

struct AnimatorEvents : ::testing::Test {
    void SetUp() override {
        body = GameObject::Create("Monster");
        anim = body->AddComponent<Animator>();
        log = body->AddComponent<CallLog>();
        anim->SetController(WalkAndAttack());
    }
    void TearDown() override { Time::SetTimeScale(1); }
    Engine eng;
    GameObject* body = nullptr;
    Animator* anim = nullptr;
    CallLog* log = nullptr;
};

}  // namespace

// The walk's calls come at 0 and 0.25 s of every loop: frames 1 (the first tick of the state),
// 15, 30, 45, 60 at speed 1; the frames follow the game speed and the animator's own speed.
TEST_F(AnimatorEvents, LoopingClipCallsAtItsTimesEveryLoop) {
    struct Case {
        float timeScale, speed;
        int frames;
        std::vector<long> expected;
    };
    const Case cases[] = {
        {1, 1, 60, {1, 15, 30, 45, 60}},
        {2, 1, 30, {1, 8, 15, 23, 30}},    // 1/30 s a frame: 0.25 s after frame 7.5
        {1, 0.5f, 60, {1, 30, 60}},        // half speed
        {1.5f, 2, 20, {1, 5, 10, 15, 20}}, // 0.05 s of clip a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << ", speed " << c.speed);
        Time::SetTimeScale(c.timeScale);
        anim->speed = c.speed;
        anim->Rebind();
        log->frames.clear();
        log->calls.clear();
        const long start = Time::FrameCount();
        eng.AdvanceFrames(c.frames);
        std::vector<long> got;
        for (long f : log->frames) got.push_back(f - start);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(log->lastString, "start");  // the last call was the start of a loop
}

TEST_F(AnimatorEvents, FrozenAnimatorMakesNoCallsAndLongFramesMakeEveryCallInOrder) {
    eng.AdvanceFrames(1);  // the start call
    anim->speed = 0;       // frozen, as a freezing debuff does
    eng.AdvanceFrames(120);
    EXPECT_EQ(log->calls.size(), 1u);
    // One tick over two whole loops: every call passed is made, in time order.
    anim->speed = 1;
    log->strings.clear();
    anim->Tick(1.0f);
    // 0.25 s, 0.5 s (the second loop's start), 0.75 s, 1 s.
    EXPECT_EQ(log->strings, (std::vector<std::string>{"half", "start", "half", "start"}));
    EXPECT_FLOAT_EQ(log->lastFloat, 0);
    log->strings.clear();
    anim->Tick(0.25f);
    EXPECT_EQ(log->strings, std::vector<std::string>{"half"});
    EXPECT_FLOAT_EQ(log->lastFloat, 0.5f);
}

TEST_F(AnimatorEvents, ClipThatPlaysOnceCallsOncePerPlayWithItsParameters) {
    eng.AdvanceFrames(1);
    log->calls.clear();
    log->frames.clear();
    anim->SetTrigger("Attack");
    const long start = Time::FrameCount();
    eng.AdvanceFrames(40);
    // Attack entered in frame 1; 0.6 of 0.5 s is 0.3 s: frame 19; "End" at 0.5 s: frame 31, the
    // frame that goes back to the walk, whose start call comes in the same frame.
    ASSERT_EQ(log->calls, (std::vector<std::string>{"AttackSound", "End", "Hit"}));
    EXPECT_EQ(log->frames[0] - start, 19);
    EXPECT_EQ(log->frames[1] - start, 31);
    EXPECT_EQ(log->frames[2] - start, 31);
    EXPECT_EQ(anim->GetCurrentStateInfo().name, "Walk");
    log->calls.clear();
    anim->SetTrigger("Attack");
    eng.AdvanceFrames(40);
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), "AttackSound"), 1);
    EXPECT_EQ(log->lastInt, 0);  // the walk's calls came after it
    anim->Play("Attack", 0.7f);  // past the sound: it is not made again
    log->calls.clear();
    eng.AdvanceFrames(10);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"End", "Hit"}));
}

TEST_F(AnimatorEvents, HandlerThatHidesItsObjectEndsTheCallsAndReenablingStartsOver) {
    log->hideOnEnd = true;
    eng.AdvanceFrames(1);
    anim->SetTrigger("Attack");
    eng.AdvanceFrames(40);
    EXPECT_FALSE(body->activeSelf());
    // Hidden in "End": the walk's start call of that frame never came.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit", "AttackSound", "End"}));
    log->calls.clear();
    body->SetActive(true);  // taken again from a pool
    EXPECT_EQ(anim->GetCurrentStateInfo().name, "Walk");
    eng.AdvanceFrames(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit"}));
    EXPECT_EQ(log->lastString, "start");
}

TEST_F(AnimatorEvents, CallsGoToEnabledReceiversOfTheClonedObjectAndMissingHandlersAreLogged) {
    auto* second = body->AddComponent<CallLog>();
    second->handled = {"Hit"};
    GameObject* clone = GameObject::Instantiate(body, nullptr);
    log->SetEnabled(false);
    eng.AdvanceFrames(1);
    EXPECT_TRUE(log->calls.empty());  // disabled
    EXPECT_EQ(second->calls, (std::vector<std::string>{"Hit"}));
    auto logs = clone->GetComponents<CallLog>();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]->calls, (std::vector<std::string>{"Hit"}));  // its own, not the template's
    EXPECT_EQ(logs[1]->calls, (std::vector<std::string>{"Hit"}));

    LogCapture capture;
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"Idle", 1.0f, true, "", {}});
    c->AddEvent("Idle", {0.1f, "Aniwa", "Thunder"});
    c->AddEvent("Idle", {1.5f, "Late"});  // refused: beyond the clip
    anim->SetController(c);
    eng.AdvanceFrames(7);
    EXPECT_TRUE(capture.Contains("Late"));
    EXPECT_TRUE(capture.Contains("no handler for the clip's call \"Aniwa\""));
}

namespace {

// Stands for the hit area's trigger collider: only its enabled flag matters here.
struct HitBox : Component {};

// A pet skill's hit area as the battle has it: each physics step it notices its box being
// switched on and may then hit every monster in it once more.
struct HitArea : Component {
    HitBox* box = nullptr;
    bool previous = false;
    int hits = 0;  // switchings-on seen by a physics step, with a monster standing inside
    void FixedUpdate() override {
        if (box->enabled() != previous) {
            if (box->enabled()) ++hits;
            previous = box->enabled();
        }
    }
};

struct SkillObject : ::testing::Test {
    // A skill object of 1 s that plays once: its hit area's box is on during [0.2, 0.4) and
    // [0.6, 0.8), its effect child shows during the first half.
    void SetUp() override {
        skill = GameObject::Create("Skill");
        anim = skill->AddComponent<Animator>();
        area = GameObject::Create("HitArea", skill->transform());
        auto* box = area->AddComponent<HitBox>();
        hit = area->AddComponent<HitArea>();
        hit->box = box;
        effect = GameObject::Create("Effect", skill->transform());
        auto c = std::make_shared<AnimatorController>();
        c->AddState({"Cast", 1.0f, false, "", {}});
        c->AddState({"Idle", 1.0f, true, "", {}});
        c->AddSpan("Cast", AnimatorSpan::EnabledComponent<HitBox>("HitArea", 0.2f, 0.4f));
        c->AddSpan("Cast", AnimatorSpan::EnabledComponent<HitBox>("HitArea", 0.6f, 0.8f));
        c->AddSpan("Cast", AnimatorSpan::ChildObject("Effect", 0.0f, 0.5f));
        anim->SetController(c);
    }
    void TearDown() override { Time::SetTimeScale(1); }
    bool BoxOn() const { return hit->box->enabled(); }
    // The frames (from now) after which the hit area's collider is on.
    std::vector<int> OnFrames(int frames) {
        std::vector<int> on;
        for (int f = 1; f <= frames; ++f) {
            eng.AdvanceFrames(1);
            if (BoxOn()) on.push_back(f);
        }
        return on;
    }
    Engine eng;
    GameObject* skill = nullptr;
    GameObject* area = nullptr;
    GameObject* effect = nullptr;
    Animator* anim = nullptr;
    HitArea* hit = nullptr;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

}  // namespace

TEST_F(SkillObject, SpansSwitchTheColliderAndTheChildOnTheirFrames) {
    EXPECT_FALSE(BoxOn());  // off from the start of the state, whatever the scene said
    EXPECT_TRUE(effect->activeSelf());
    std::vector<int> expected = Range(12, 23);  // 0.2 s to before 0.4 s
    for (int f : Range(36, 47)) expected.push_back(f);
    EXPECT_EQ(OnFrames(70), expected);
    EXPECT_FALSE(effect->activeSelf());  // hidden from frame 30 on
    EXPECT_EQ(hit->hits, 2);             // one hit per switching-on
}

TEST_F(SkillObject, EverySwitchingOnHitsOnceAtEveryGameSpeed) {
    for (float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        hit->hits = 0;
        skill->SetActive(false);
        skill->SetActive(true);  // re-armed from a pool: the clip starts over
        eng.Advance(1.2);
        EXPECT_EQ(hit->hits, 2);
        EXPECT_FALSE(BoxOn());
    }
}

TEST_F(SkillObject, ShortSpanCrossedWithinOneFrameStillHits) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"Cast", 1.0f, false, "", {}});
    c->AddSpan("Cast", AnimatorSpan::EnabledComponent<HitBox>("HitArea", 0.505f, 0.515f));
    anim->SetController(c);
    // 0.5 s after frame 30, 0.5167 s after frame 31: the span lies wholly between the two.
    EXPECT_EQ(OnFrames(40), std::vector<int>{31});
    EXPECT_EQ(hit->hits, 1);
}

TEST_F(SkillObject, LoopingStateSwitchesItsSpanInEveryLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"Burn", 0.5f, true, "", {}});  // a fire that bites twice a second
    c->AddSpan("Burn", AnimatorSpan::EnabledComponent<HitBox>("HitArea", 0.4f, 0.6f));
    anim->SetController(c);
    // 0.2 s to before 0.3 s of every 0.5 s loop.
    std::vector<int> expected = Range(12, 17);
    for (int f : Range(42, 47)) expected.push_back(f);
    for (int f : Range(72, 77)) expected.push_back(f);
    EXPECT_EQ(OnFrames(90), expected);
    EXPECT_EQ(hit->hits, 3);
}

TEST_F(SkillObject, LeavingTheStateOrHidingMidSpanSwitchesBack) {
    eng.AdvanceFrames(15);
    ASSERT_TRUE(BoxOn());
    anim->Play("Idle");  // Idle drives neither target
    EXPECT_FALSE(BoxOn());
    EXPECT_FALSE(effect->activeSelf());

    anim->Play("Cast", 0.3f);
    EXPECT_TRUE(BoxOn());
    skill->SetActive(false);  // back to the pool in the middle of a span
    skill->SetActive(true);
    EXPECT_EQ(anim->GetCurrentStateInfo().name, "Cast");
    EXPECT_FALSE(BoxOn());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->activeInHierarchy());
}

TEST(AnimatorSpans, BadSpansAreRefused) {
    Engine eng;
    LogCapture capture;
    AnimatorController c;
    c.AddSpan("Cast", AnimatorSpan::ChildObject("Effect", 0.5f, 0.5f));
    c.AddSpan("Cast", AnimatorSpan::ChildObject("Effect", 0.2f, 1.5f));
    c.AddSpan("Cast", AnimatorSpan::ChildObject("", 0.0f, 1.0f));  // would hide the animator itself
    EXPECT_EQ(c.FindTimeline("Cast"), nullptr);
    EXPECT_EQ(capture.Count("AnimatorController::AddSpan"), 3);
}
