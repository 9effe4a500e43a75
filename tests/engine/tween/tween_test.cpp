/*
 * Runs tweens on an engine whose time the tests move by hand, and checks what they have written at
 * known moments. A test creates a tween, sets it up by chained calls, advances the engine and then
 * reads the value or transform the tween drives. Running tweens are counted by
 * Tweens::ActiveCount, which should be back at zero once they have finished, been killed or lost
 * their object. Getters, setters and callbacks capture locals or the fixture by reference, so
 * these have to outlive each Advance that may call them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/text/Random.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
// googletest builds a new fixture for each test, so each one starts with its own Engine and with
// value at 0.
struct TweenFixture : ::testing::Test {
    Engine eng;
    float value = 0;
    // Takes no start value: the tween gets it through the getter, so it begins from what value
    // holds.
    Tween FloatTo(float end, float duration) {
        return Tweens::To(std::function<float()>([this] { return value; }),
                          std::function<void(float)>([this](float v) { value = v; }), end, duration);
    }
};
}  // namespace

TEST(Ease, KnownValues) {
    // Expected values follow from the curves. InOutQuad is 2t² in the first half, so 0.25 gives
    // 0.125, and mirrored in the second, so 0.75 gives 1 - 2 · 0.0625 = 0.875. OutSine at 1/3 is
    // the sine of 30 degrees, 0.5.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::OutBounce, 1.0f, 1.0f},   {Ease::InBack, 0.0f, 0.0f},       {Ease::OutBack, 1.0f, 1.0f},
    };
    for (auto c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back overshoots below the start";
    EXPECT_EQ(EaseFromName("InOutQuad"), Ease::InOutQuad);
    // An unknown name gives an empty optional, not a default curve.
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

TEST_F(TweenFixture, ValueAtKnownTimesAndCompletion) {
    int completed = 0;
    FloatTo(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed++; });
    eng.Advance(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-3);
    eng.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // Runs on past the end to show that OnComplete doesn't fire a second time.
    eng.Advance(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, GameTimeTweenStopsAtScaleZeroRealTimeOneDoesNot) {
    float other = 0;
    FloatTo(1, 1.0f).SetEase(Ease::Linear);
    Tweens::To(std::function<float()>([&] { return other; }), std::function<void(float)>([&](float v) { other = v; }),
               1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Scale zero stops only the first tween; SetUpdate(true) puts the second on real time.
    Time::SetTimeScale(0);
    eng.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(other, 0.5f, 1e-3);
    Time::SetTimeScale(2);
    // A quarter second at scale 2 is half a second of game time, hence 0.5 for a one-second tween
    // that had stood still until now.
    eng.Advance(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-3);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndDelay) {
    // Each direction counts as one loop, and the delay comes once, before the first. The value
    // waits until 0.5 s, rises to 1 at 1.0 s and is back at 0 at 1.5 s.
    FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetDelay(0.5f);
    eng.Advance(0.5);
    EXPECT_NEAR(value, 0.0f, 1e-3) << "still in its delay";
    eng.Advance(0.5);
    EXPECT_NEAR(value, 1.0f, 1e-3);
    eng.Advance(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-2) << "coming back";
    eng.Advance(0.25);
    EXPECT_NEAR(value, 0.0f, 1e-3);
}

TEST_F(TweenFixture, KillByTargetAndByDestroyedObject) {
    auto* go = GameObject::Create("moving");
    Tweens::DOLocalMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    eng.Advance(0.5);
    // Kill returns how many tweens it stopped. Without the second argument it leaves the object
    // where it is, which the unchanged x confirms after more time has passed.
    EXPECT_EQ(Tweens::Kill(go->transform()), 1);
    float x = go->transform()->localPosition().x;
    eng.Advance(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);

    int completed = 0;
    Tweens::DOScale(go->transform(), 2.0f, 1.0f).OnComplete([&] { completed++; });
    // Completing happens inside the call: the callback has run and the scale is final before the
    // engine advances again.
    Tweens::Kill(go->transform(), true);
    EXPECT_EQ(completed, 1) << "kill with complete jumps to the end";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);

    Tweens::DOLocalRotate(go->transform(), 720, 1.0f);
    GameObject::Destroy(go);
    eng.Advance(1.0);  // must not touch the freed transform
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, RotationBeyondOneTurn) {
    auto* go = GameObject::Create("spinner");
    // The angle has to be treated as a plain number. Wrapped to one turn, 720 would equal 0 and
    // nothing would move.
    Tweens::DOLocalRotate(go->transform(), 720, 1.0f).SetEase(Ease::Linear);
    eng.Advance(0.5);
    EXPECT_NEAR(go->transform()->localRotation(), 360, 0.5);
    eng.Advance(0.5);
    EXPECT_FLOAT_EQ(go->transform()->localRotation(), 720);
}

TEST_F(TweenFixture, PunchAndShakeReturnToRest) {
    // Seeds the shared generator so that random draws taken from it are the same on each run.
    Random::InitState(7);
    auto* go = GameObject::Create("hit");
    go->transform()->SetLocalPosition({1, 2, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    Tweens::DOPunchScale(go->transform(), {0.015f, 0.015f, 0}, 0.1f, 1, 5);
    Tweens::DOShakePosition(go->transform(), 0.5f, 20, 10, 90, true);
    // Halfway through the 0.1 s punch and a tenth into the 0.5 s shake, so both are still away
    // from rest.
    eng.Advance(0.05);
    EXPECT_NE(go->transform()->localScale().x, 1.0f) << "the punch moves the scale";
    EXPECT_NE(go->transform()->localPosition(), Vector3(1, 2, 0)) << "the shake moves the position";
    // Brings the total to 0.55 s, past the end of both, where they must have put the starting
    // values back.
    eng.Advance(0.5);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 0));
}

// The transform punches (a hit's body and number) swing exactly as the general punch does.
TEST_F(TweenFixture, TransformPunchesMatchTheGeneralPunchFrameByFrame) {
    // Two objects with the same starting pose: one is moved by the transform functions, the other
    // by the general punch with equal numbers, so a difference can come only from the code that
    // computes the swing.
    auto* punched = GameObject::Create("punched");
    auto* mirror = GameObject::Create("mirror");
    for (auto* go : {punched, mirror}) {
        go->transform()->SetLocalPosition({1.3f, -0.7f, 0});
        go->transform()->SetLocalScale({0.9f, 1.1f, 1});
        go->transform()->SetLocalRotation(12.5f);
    }
    Transform* m = mirror->transform();
    Tweens::DOPunchPosition(punched->transform(), {-0.125f, 0, 0}, 0.1f, 10, 1.0f);
    Tweens::Punch([m] { return m->localPosition(); }, [m](Vector3 v) { m->SetLocalPosition(v); }, {-0.125f, 0, 0}, 0.1f,
                  10, 1.0f);
    Tweens::DOPunchScale(punched->transform(), {0.015f, 0.015f, 0}, 0.1f, 1, 5);
    Tweens::Punch([m] { return m->localScale(); }, [m](Vector3 v) { m->SetLocalScale(v); }, {0.015f, 0.015f, 0}, 0.1f, 1,
                  5);
    Tweens::DOPunchRotation(punched->transform(), 30, 0.2f, 4, 0.5f);
    // The general punch works on Vector3, so the angle travels in x and the setter ignores the
    // rest.
    Tweens::Punch([m] { return Vector3{m->localRotation(), 0, 0}; }, [m](Vector3 v) { m->SetLocalRotation(v.x); },
                  {30, 0, 0}, 0.2f, 4, 0.5f);
    for (int frame = 0; frame < 20; ++frame) {
        eng.AdvanceFrames(1);
        // Compared without a tolerance. ASSERT stops at the first frame that differs, as later
        // ones would most likely differ too.
        ASSERT_EQ(punched->transform()->localPosition(), m->localPosition()) << "frame " << frame;
        ASSERT_EQ(punched->transform()->localScale(), m->localScale()) << "frame " << frame;
        ASSERT_EQ(punched->transform()->localRotation(), m->localRotation()) << "frame " << frame;
    }
    EXPECT_EQ(punched->transform()->localPosition(), Vector3(1.3f, -0.7f, 0));
    // Twenty frames have to be enough for the longest punch, 0.2 s, to end as well.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A tween taken into a sequence by an earlier tween's callback is still stepped by that frame's
// pass (which steps every tween there was when it began), then by its sequence alone.
TEST_F(TweenFixture, ATweenTakenIntoASequenceMidFrameIsSteppedByItAfterwards) {
    float a = 0;
    Sequence seq;
    Tween moved;
    // This tween is created first, so it is stepped before the other one in a pass. The lambda
    // captures moved by reference because it gets its tween only below, before the first Advance
    // can run the callback.
    FloatTo(1, 0.1f).OnComplete([&] {
        seq = Tweens::NewSequence();
        seq.Append(moved);
    });
    moved = Tweens::To(std::function<float()>([&] { return a; }), std::function<void(float)>([&](float v) { a = v; }),
                       1.0f, 1.0f)
                .SetEase(Ease::Linear);
    eng.Advance(0.1);
    EXPECT_GT(a, 0.0f) << "the pass that took it still stepped it";
    // Longer than the whole one-second tween, so the sequence must have finished it and itself.
    eng.Advance(1.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(seq.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, RepeatedShakesRestartFromRest) {
    auto* go = GameObject::Create("shield");
    Vector3 rest{5, 5, 0};
    go->transform()->SetLocalPosition(rest);
    for (int i = 0; i < 10; ++i) {
        // Each round breaks off a shake that is still swinging, and a plain Kill leaves the object
        // off its rest position. Setting the position back before the next shake matters, because
        // a shake returns to where it began; otherwise the offsets could add up over the ten
        // rounds.
        Tweens::Kill(go->transform());
        go->transform()->SetLocalPosition(rest);
        Tweens::DOShakePosition(go->transform(), 0.5f, 20, 10, 90, true);
        eng.AdvanceFrames(2);
    }
    eng.Advance(1.0);
    EXPECT_EQ(go->transform()->localPosition(), rest);
}

TEST_F(TweenFixture, SequenceAppendJoinIntervalCallbackAndLoops) {
    // Scale up, back, wait: one beat of 0.75 s, looping.
    auto* go = GameObject::Create("heart");
    std::vector<float> marks;
    int beats = 0;
    // Append places a step after the previous ones, so the callback comes at the end of the beat,
    // after 0.25 + 0.25 + 0.25 s.
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::DOScale(go->transform(), 1.1f, 0.25f).SetEase(Ease::InOutQuad))
        .Append(Tweens::DOScale(go->transform(), 1.0f, 0.25f).SetEase(Ease::InOutQuad))
        .AppendInterval(0.25f)
        .AppendCallback([&] { beats++; });
    // -1 loops without end, so this sequence runs until the Kill below.
    seq.SetLoops(-1);
    eng.Advance(0.25);
    EXPECT_NEAR(go->transform()->localScale().x, 1.1f, 1e-3);
    eng.Advance(0.25);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3);
    // Total time is now 1.6 s. Beats end at 0.75 s and 1.5 s, so the callback has run twice and
    // the third beat is under way.
    eng.Advance(0.25 + 0.75 + 0.1);
    EXPECT_EQ(beats, 2);
    EXPECT_TRUE(seq.IsPlaying());
    seq.Kill();
    // Killing the sequence must take its inner tweens with it.
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    float a = 0, b = 0;
    auto s2 = Tweens::NewSequence();
    // Join starts its tween together with the one appended before it. At 0.5 s the first is
    // halfway and the shorter one has ended at 2; had it been queued instead, b would still be 0.
    s2.Append(Tweens::To(std::function<float()>([&] { return a; }), std::function<void(float)>([&](float v) { a = v; }),
                         1.0f, 1.0f)
                  .SetEase(Ease::Linear))
        .Join(Tweens::To(std::function<float()>([&] { return b; }),
                         std::function<void(float)>([&](float v) { b = v; }), 2.0f, 0.5f)
                  .SetEase(Ease::Linear));
    eng.Advance(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 2.0f, 1e-3) << "joined tweens run together";
}

TEST_F(TweenFixture, CounterCountsInWholeNumbers) {
    std::vector<int> seen;
    Tweens::Counter(0, 100, 1.0f, [&](int v) { seen.push_back(v); });
    eng.Advance(1.0);
    // ASSERT rather than EXPECT, since back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // Equal neighbours count as sorted, so a number may be reported twice, but the count may never
    // step back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}
