/*
 * Tests how focus and pause reports travel from Application to components. A report only waits
 * until the next frame; there it changes the state and calls the enabled listeners, before that
 * frame's updates. Listeners write what they hear into one shared list, which the tests compare as
 * a whole to check content and order together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/base/MainThread.h"

using namespace engine;

namespace {

// Points at the running test's list from SetUp to TearDown. Say uses it unchecked, so a listener
// may speak only in between.
std::vector<std::string>* g_heard = nullptr;

// Writes "<object>:focus=0" / "<object>:pause=1" / "<object>:update" into the shared list.
struct Listener : Component {
    GameObject* hideOnPause = nullptr;
    void OnApplicationFocus(bool focus) override { Say("focus=" + std::to_string(focus)); }
    void OnApplicationPause(bool paused) override {
        Say("pause=" + std::to_string(paused));
        // Hides another object in the middle of a delivery, to see whether a listener further down
        // still gets the call.
        if (paused && hideOnPause) hideOnPause->SetActive(false);
    }
    void Update() override {
        // Silent unless paused, so ordinary frames leave the list empty.
        if (Application::isPaused()) Say("update while paused");
    }
    void Say(const std::string& what) { g_heard->push_back(gameObject()->name + ":" + what); }
};

struct ApplicationEvents : ::testing::Test {
    void SetUp() override {
        // Application and the queue keep static state, which would otherwise carry over from the
        // test before.
        Application::Reset();
        MainThreadQueue::Clear();
        g_heard = &heard;
    }
    void TearDown() override {
        Application::Reset();
        g_heard = nullptr;
    }
    Listener* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr)->AddComponent<Listener>();
    }
    Engine eng;
    std::vector<std::string> heard;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(ApplicationEvents, ReportsReachEnabledComponentsInHierarchyOrderAtTheNextFrame) {
    Listener* hub = Make("hub");
    Make("window", hub->gameObject());
    Make("second");
    Listener* off = Make("disabled");
    off->SetEnabled(false);
    Make("hidden")->gameObject()->SetActive(false);
    eng.AdvanceFrames(1);

    Application::ReportFocus(false);
    Application::ReportPause(true);
    EXPECT_FALSE(Application::isPaused());  // not before the next frame
    EXPECT_TRUE(heard.empty());
    eng.AdvanceFrames(1);
    // The focus report goes to the listeners in full before the pause report starts, and updates
    // follow in the same frame. Being paused does not stop Update.
    EXPECT_EQ(heard, (Strings{"hub:focus=0", "window:focus=0", "second:focus=0", "hub:pause=1", "window:pause=1",
                              "second:pause=1", "hub:update while paused", "window:update while paused",
                              "second:update while paused"}));
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
}

TEST_F(ApplicationEvents, OnlyChangesAreDeliveredAndAHiddenListenerHearsNothing) {
    Listener* hub = Make("hub");
    Listener* shop = Make("shop");
    hub->hideOnPause = shop->gameObject();
    eng.AdvanceFrames(1);

    // After Reset the application counts as focused and not paused, so neither report changes
    // anything.
    Application::ReportPause(false);  // restored from maximised: nothing changed
    Application::ReportFocus(true);
    eng.AdvanceFrames(1);
    EXPECT_TRUE(heard.empty());

    Application::ReportPause(true);
    Application::ReportPause(true);
    eng.AdvanceFrames(1);
    EXPECT_EQ(heard, (Strings{"hub:pause=1", "hub:update while paused"}));  // the shop was hidden first
    heard.clear();
    // Shown before the report is delivered, so the shop hears pause=0 although it never heard
    // pause=1.
    shop->gameObject()->SetActive(true);
    Application::ReportPause(false);  // back from the background
    eng.AdvanceFrames(1);
    EXPECT_EQ(heard, (Strings{"hub:pause=0", "shop:pause=0"}));
}
