/*
 * Feeds hand-made SDL events into SDL's queue, runs the engine for a frame or two and checks what
 * comes out of Input and the engine's quit flag. The fixture owns the engine and opens the window
 * before each test. Tests push first and advance afterwards, because an event is picked up at the
 * end of one frame and reported in the next. Input is reached through static calls, so it is
 * cleared before and after each test to keep events from leaking between them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"

using namespace engine;

namespace {

// Runs on SDL's "dummy" video driver (set by ctest), which opens windows that show nothing.
class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Clear();
        rs = &eng.GetSystem<RenderSystem>();
        // A skip here also skips the test body, but TearDown still runs.
        if (!rs->UseWindow("test", 390, 185)) GTEST_SKIP() << "no video driver for a window";
    }
    void TearDown() override { Input::Clear(); }
    static void PushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    Engine eng;
    RenderSystem* rs = nullptr;
};

TEST_F(WindowDriver, ForwardsPointerKeysTextAndResizeToInput) {
    EXPECT_EQ(rs->DriverKind(), RenderDriverKind::Window);
    EXPECT_EQ(rs->ScreenWidth(), 390);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    PushButton(SDL_MOUSEBUTTONUP, 101, 52);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_a);  // not a key the game reads: no event
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the event; this character takes three UTF-8 bytes
    // plus the terminator, which fits.
    std::strcpy(t.text.text, "한");
    SDL_PushEvent(&t);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // Both the whole and the fractional wheel amounts are set, so the check does not depend on
    // which one is read.
    w.wheel.y = 1;
    w.wheel.preciseY = 1;
    SDL_PushEvent(&w);
    eng.AdvanceFrames(2);  // pumped after the first frame's drawing, read by the second frame
    const auto& ev = Input::FrameEvents();
    std::vector<InputEventType> types;
    for (auto& e : ev) types.push_back(e.type);
    // An ASSERT, because the checks below index the list up to 5.
    ASSERT_EQ(types, (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerUp,
                                                  InputEventType::KeyDown, InputEventType::KeyDown,
                                                  InputEventType::Text, InputEventType::Wheel}));
    EXPECT_EQ(ev[0].position, (Vector2{100, 50}));
    EXPECT_EQ(ev[1].position, (Vector2{101, 52}));
    EXPECT_EQ(ev[2].key, Key::Escape);  // the device back key
    EXPECT_TRUE(Input::KeyPressedThisFrame(Key::Escape));
    EXPECT_EQ(ev[3].key, Key::Backspace);
    EXPECT_EQ(ev[4].text, "한");
    EXPECT_GT(ev[5].wheel.y, 0);
}

TEST_F(WindowDriver, CloseButtonQuitsTheEngine) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    eng.AdvanceFrames(1);
    EXPECT_TRUE(eng.QuitRequested());
    // The request is visible after one frame, but the Quit event is listed only in the frame that
    // follows.
    eng.Frame(1.0 / 60);
    bool sawQuit = false;
    for (auto& e : Input::FrameEvents()) sawQuit |= e.type == InputEventType::Quit;
    EXPECT_TRUE(sawQuit);
}

}  // namespace
