#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/game/Scenes.h"
#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/find_object.h"
#include "support/scratch_dir.h"
#include "support/tap.h"

// The game's main scene, built headless as the game builds it, on a window of the reference size
// with its own settings file. Objects are found by name (inactive ones too) and pressed through
// the event system, as a player would.
class HubScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Clear();
        engine::Settings::Reset(scratch.Path() / "settings.json");
        savedLocale = engine::LocaleTable::Instance().GetLocale();
        Build();
    }
    void TearDown() override {
        eng.reset();
        engine::Input::Clear();
        engine::Settings::Reset();
        engine::LocaleTable::Instance().SetLocale(savedLocale);
    }

    // A new engine and scene (the previous one goes), started by one frame.
    void Build() {
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        eng->GetSystem<engine::RenderSystem>().UseNone(engine::kReferenceWidth, engine::kReferenceHeight);
        game::SceneOptions hubOnly;
        hubOnly.login = false;
        game::BuildScenes(hubOnly);
        hub = GameManager::instance;
        hub->quitHandler = [this] { ++quits; };
        Frame();
    }

    void Frame(int n = 1) { eng->AdvanceFrames(n); }
    // Lets the touch guard run out (0.4 s counted in fixed steps of 0.02 s, one a frame).
    void Cool() { Frame(21); }

    // The first object of that name, depth first from the roots, inactive ones included; "a/b/c"
    // is the path b/c below the first object named a.
    engine::GameObject* Find(const std::string& path) const {
        const auto slash = path.find('/');
        if (slash != std::string::npos) {
            engine::GameObject* first = Find(path.substr(0, slash));
            engine::Transform* t = first ? first->transform()->Find(path.substr(slash + 1)) : nullptr;
            return t ? t->gameObject() : nullptr;
        }
        return testsupport::FindIncludingInactive(eng->world(), path);
    }
    template <class T>
    T* Get(const std::string& name) const {
        engine::GameObject* g = Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* g = Find(name);
        return g && g->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        auto* t = Get<engine::Text>(name);
        return t ? t->text() : "<no text " + name + ">";
    }

    engine::Vector2 CenterOf(engine::GameObject* g) const {
        return g->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    }
    void TapAt(engine::Vector2 canvasPoint) {
        testsupport::PushTap(canvasPoint);
        Frame();
    }
    // Taps the centre of the named object (fails the test when it is not shown).
    void Tap(const std::string& name) {
        engine::GameObject* g = Find(name);
        ASSERT_NE(g, nullptr) << name;
        ASSERT_TRUE(g->activeInHierarchy()) << name << " is not shown";
        TapAt(CenterOf(g));
    }
    // Taps an object inside a given window (pooled windows share their children's names).
    void TapIn(engine::GameObject* window, const std::string& path) {
        engine::Transform* t = window->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapAt(CenterOf(t->gameObject()));
    }
    void Back() {
        engine::InputEvent e{};
        e.type = engine::InputEventType::KeyDown;
        e.key = engine::Key::Escape;
        engine::Input::Push(e);
        Frame();
    }

    testsupport::ScratchDir scratch{"hub-test"};
    std::unique_ptr<engine::Engine> eng;
    GameManager* hub = nullptr;
    int quits = 0;
    engine::Locale savedLocale = engine::Locale::Korean;
};
