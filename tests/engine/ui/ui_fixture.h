#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

// A headless engine with one canvas and a window of the reference size (unless a test resizes it).
// Pointer helpers take canvas coordinates (y up) and push window-pixel events through the letterbox.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Clear();
        eng = std::make_unique<engine::Engine>();
        eng->GetSystem<engine::RenderSystem>().UseNone(engine::kReferenceWidth, engine::kReferenceHeight);
        canvas = engine::UI::CreateCanvas();
    }
    void TearDown() override {
        eng.reset();
        engine::Input::Clear();
    }

    engine::Transform* root() { return canvas->transform(); }
    engine::EventSystem& events() { return engine::EventSystem::Current(); }

    engine::Vector2 ToWindow(engine::Vector2 c) {
        return events().CanvasToWindow(c);
    }
    void Push(engine::InputEventType type, engine::Vector2 c) {
        engine::InputEvent e{};
        e.type = type;
        e.position = ToWindow(c);
        engine::Input::Push(e);
    }
    void Down(engine::Vector2 c) { Push(engine::InputEventType::PointerDown, c); }
    void Up(engine::Vector2 c) { Push(engine::InputEventType::PointerUp, c); }
    void Move(engine::Vector2 c) { Push(engine::InputEventType::PointerMove, c); }
    void Frame(int n = 1) { eng->AdvanceFrames(n); }
    // Press and release at one point, then run a frame.
    void Click(engine::Vector2 c) {
        Down(c);
        Up(c);
        Frame();
    }
    // Press at `from`, move there in `steps` frames, release at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Down(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
        Up(to);
        Frame();
    }
    void Wheel(engine::Vector2 at, float amount) {
        Move(at);
        engine::InputEvent e{};
        e.type = engine::InputEventType::Wheel;
        e.wheel = {0, amount};
        engine::Input::Push(e);
        Frame();
    }
    void Type(const std::string& utf8) {
        engine::InputEvent e{};
        e.type = engine::InputEventType::Text;
        e.text = utf8;
        engine::Input::Push(e);
        Frame();
    }
    void Key(engine::Key k) {
        engine::InputEvent e{};
        e.type = engine::InputEventType::KeyDown;
        e.key = k;
        engine::Input::Push(e);
        Frame();
    }

    std::unique_ptr<engine::Engine> eng;
    engine::Canvas* canvas = nullptr;
};
