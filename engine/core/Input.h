#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Wheel, Text, KeyDown, KeyUp, Resize, Quit };

enum class Key { Unknown, Escape, Backspace, Enter, Tab, Left, Right, Up, Down, Home, End, Delete, Space };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position{};  // window pixels, origin top-left, y down
    Vector2 wheel{};     // scroll amount (y > 0 = away from the user)
    std::string text;    // UTF-8, for Text
    Key key = Key::Unknown;
    int width = 0, height = 0;  // for Resize
};

// Input of the current frame. The window driver (or a test) pushes events; at the start of each
// frame they become this frame's events, which the systems read in OnFrameBegin.
class Input {
public:
    static void Push(const InputEvent& e);
    // Moves pushed events into the frame's list (called by the engine before OnFrameBegin).
    static void BeginFrame();
    static const std::vector<InputEvent>& FrameEvents();
    static Vector2 PointerPosition();
    static bool PointerHeld();
    static bool KeyPressedThisFrame(Key key);
    static void Clear();

    // Pushes a press and a release at a window position (tests).
    static void Tap(Vector2 windowPos);
};

}  // namespace engine
