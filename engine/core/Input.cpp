/*
 * Collects input events from any thread that calls Push and hands them over once a frame.
 * BeginFrame turns the pending list into the frame's list and folds it into the pointer position
 * and held flag; the readers answer from that, so an event pushed during a frame shows up in the
 * next one.
 */
#include "engine/core/Input.h"

#include <mutex>

namespace engine {

namespace {
struct State {
    std::mutex m;
    std::vector<InputEvent> pending;
    std::vector<InputEvent> frame;
    Vector2 pointer{};
    bool held = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::Push(const InputEvent& e) {
    std::lock_guard lock(S().m);
    S().pending.push_back(e);
}

void Input::BeginFrame() {
    State& s = S();
    std::lock_guard lock(s.m);
    // The swap leaves last frame's events in pending, so they must be cleared; both buffers keep
    // their capacity.
    s.frame.swap(s.pending);
    s.pending.clear();
    for (auto& e : s.frame) {
        if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerUp ||
            e.type == InputEventType::PointerMove)
            s.pointer = e.position;
        if (e.type == InputEventType::PointerDown) s.held = true;
        // A press and release within one frame end with held false, though both events stay in the
        // list.
        if (e.type == InputEventType::PointerUp) s.held = false;
    }
}

const std::vector<InputEvent>& Input::FrameEvents() { return S().frame; }
Vector2 Input::PointerPosition() { return S().pointer; }
bool Input::PointerHeld() { return S().held; }

bool Input::KeyPressedThisFrame(Key key) {
    for (auto& e : S().frame)
        if (e.type == InputEventType::KeyDown && e.key == key) return true;
    return false;
}

void Input::Clear() {
    std::lock_guard lock(S().m);
    S().pending.clear();
    S().frame.clear();
    S().held = false;
}

void Input::Tap(Vector2 windowPos) {
    InputEvent down;
    down.type = InputEventType::PointerDown;
    down.position = windowPos;
    InputEvent up;
    up.type = InputEventType::PointerUp;
    up.position = windowPos;
    Push(down);
    Push(up);
}

}  // namespace engine
