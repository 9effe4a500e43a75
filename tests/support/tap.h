#pragma once
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

// A press and a release at one point of the canvas, queued for the next frame.
inline void PushTap(engine::Vector2 canvasPoint) {
    engine::InputEvent down{};
    down.type = engine::InputEventType::PointerDown;
    down.position = engine::EventSystem::Current().CanvasToWindow(canvasPoint);
    engine::Input::Push(down);
    engine::InputEvent up = down;
    up.type = engine::InputEventType::PointerUp;
    engine::Input::Push(up);
}

}  // namespace testsupport
