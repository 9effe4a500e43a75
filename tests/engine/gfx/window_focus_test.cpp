#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/base/MainThread.h"
#include "engine/gfx/RenderSystem.h"

using namespace engine;

namespace {

struct Heard : Component {
    std::vector<std::pair<char, bool>> events;  // 'f' focus, 'p' pause
    void OnApplicationFocus(bool f) override { events.push_back({'f', f}); }
    void OnApplicationPause(bool p) override { events.push_back({'p', p}); }
};

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

}  // namespace

// Runs on SDL's "dummy" video driver (set by ctest), which opens windows that show nothing.
TEST(WindowDriverFocus, WindowEventsBecomeFocusAndPauseReports) {
    Engine eng;
    auto& rs = eng.GetSystem<RenderSystem>();
    if (!rs.UseWindow("test", 390, 185)) GTEST_SKIP() << "no video driver for a window";
    eng.AdvanceFrames(2);  // whatever the window said about itself when it opened
    Application::Reset();
    MainThreadQueue::Clear();
    auto* heard = GameObject::Create("hub")->AddComponent<Heard>();

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    eng.AdvanceFrames(2);  // pumped after the first frame's drawing, delivered in the second
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);  // still not paused: no second report
    eng.AdvanceFrames(2);
    EXPECT_EQ(heard->events, (std::vector<std::pair<char, bool>>{{'f', false}, {'p', true}, {'p', false}, {'f', true}}));
    Application::Reset();
}
