#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Counts the frames until its wait ends.
class Waiter : public Component {
public:
    bool done = false;
    Routine Game(float seconds) {
        co_await WaitForSeconds(seconds);
        done = true;
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        done = true;
    }
};

// A wait of float seconds ends on the frame whose time reaches it at 60 frames a second, also
// for durations that floats round up (0.1f lies just above a tenth).
TEST(WaitDeadline, EndsOnTheFrameThatReachesIt) {
    struct Case {
        float seconds;
        bool realTime;
        int frame;
    };
    const Case cases[] = {{0.1f, false, 6}, {0.2f, false, 12}, {0.3f, false, 18}, {0.7f, false, 42},
                          {1.0f, false, 60}, {0.1f, true, 6},   {0.5f, true, 30}};
    for (const Case& c : cases) {
        Engine eng;
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartCoroutine(c.realTime ? w->Real(c.seconds) : w->Game(c.seconds));
        int frames = 0;
        while (!w->done && frames < 1000) {
            eng.AdvanceFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frame) << c.seconds << (c.realTime ? " s real" : " s game");
    }
}

}  // namespace
