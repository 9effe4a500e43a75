/*
 * Runs short play scripts against a headless engine and checks the clicks, frame counts, log
 * errors and failure texts that come out. The fixture builds a fresh engine and a small UI for a
 * test, and the button listeners count clicks, so a test can tell what a script really did from
 * what its result claims. Scripts go in as text through Run or as files through
 * ScriptRunner::RunFile, and come back as a ScriptResult. Input and the main-thread queue are
 * static state outside the engine, so the fixture clears them itself. Expected frame counts rest
 * on 60 frames to a second of unscaled time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "support/scratch_dir.h"

using namespace engine;

namespace {

// Shows an object once game time reaches `at` (a window that opens after a delay).
class ShowAt : public Component {
public:
    // Null switches the component off; a test clears it once the object must be free to stay
    // hidden.
    GameObject* target = nullptr;
    double at = 0;
    void Update() override {
        // The tolerance absorbs rounding in summed frame times: thirty steps of 1/60 s may come
        // out a hair under 0.5, which would otherwise open the window one frame late. SetActive is
        // repeated on each later update too, so hiding the target does not last while it is set.
        if (target && Time::GameTimeD() >= at - 1e-9) target->SetActive(true);
    }
};

// A headless engine with a small screen: Canvas/MainPanel holds buttonShop (label "Shop") and
// buttonQuit; an input field inputName sits below the panel.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Key or pointer state from an earlier test would otherwise reach this engine's first
        // frame.
        Input::Clear();
        eng = std::make_unique<Engine>();
        eng->GetSystem<RenderSystem>().UseNone(kReferenceWidth, kReferenceHeight);
        canvas = UI::CreateCanvas("Canvas");
        panel = UI::CreateRect(canvas->transform(), "MainPanel", {-500, 200}, {800, 400});
        shop = UI::CreateButton(panel->transform(), "buttonShop", {100, -50}, {200, 100}, "Shop");
        shop->onClick.AddListener([this] { ++shopClicks; });
        quit = UI::CreateButton(panel->transform(), "buttonQuit", {-200, -50}, {150, 100}, "Quit");
        quit->onClick.AddListener([this] { ++quitClicks; });
        field = UI::CreateInputField(canvas->transform(), "inputName", {0, -300}, {600, 80}, "Name");
        // This frame runs before any script, so game time and the frame counter are already past
        // their start. Tests therefore measure from the current values, not from zero.
        eng->AdvanceFrames(1);
    }
    void TearDown() override {
        // The engine goes first, so that anything its shutdown leaves in the input state or the
        // queue is cleared as well. Queued closures hold raw pointers to this engine's objects and
        // must not run in the next one.
        eng.reset();
        Input::Clear();
        MainThreadQueue::Clear();
    }

    // Files a script writes land under the scratch folder. With the floor off, timeouts count
    // script time alone, which is what makes exact frame counts such as 15 or 30 possible.
    ScriptResult Run(const std::string& script, bool wallClockFloor = false) {
        ScriptOptions o;
        o.timeoutsAlsoOnWallClock = wallClockFloor;
        o.outputDir = scratch.Path();
        return ScriptRunner::RunText(script, o);
    }

    // The raw pointers below own nothing. They are stale once this is reset, until SetUp assigns
    // them again.
    std::unique_ptr<Engine> eng;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    Button* shop = nullptr;
    Button* quit = nullptr;
    InputField* field = nullptr;
    // SetUp does not zero these, so a test that reuses the fixture for several cases and expects
    // clicks has to reset them itself.
    int shopClicks = 0, quitClicks = 0;
    testsupport::ScratchDir scratch{"script-runner"};
};

TEST_F(ScriptRunnerTest, TapClicksThroughTheEventSystemByPathOrName) {
    // A 4:3 window letterboxes the canvas: the tap must still land on the button's centre.
    struct Case {
        const char* script;
        int width, height;
        // Expected click counts, not the fixture's buttons of the same names.
        int shop, quit;
    } cases[] = {
        {"tap Canvas/MainPanel/buttonShop", kReferenceWidth, kReferenceHeight, 1, 0},
        {"tap buttonShop\ntap buttonQuit\ntap buttonShop", kReferenceWidth, kReferenceHeight, 2, 1},
        {"tap buttonQuit", 1024, 768, 0, 1},
        {"tap \"buttonShop\"", 2560, 1080, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Only the screen size changes between cases; the engine and its canvas stay. No frame is
        // advanced here, so the run itself has to aim for the new size.
        eng->GetSystem<RenderSystem>().UseNone(c.width, c.height);
        shopClicks = quitClicks = 0;
        ScriptResult r = Run(c.script);
        EXPECT_TRUE(r.passed) << r.FailureMessage();
        EXPECT_EQ(shopClicks, c.shop);
        EXPECT_EQ(quitClicks, c.quit);
    }
}

TEST_F(ScriptRunnerTest, TapFailsWhenThePlayerCouldNotReachTheObject) {
    // The positions in the reasons follow from the layout. The canvas centre is (1170, 555); the
    // panel adds (-500, 200) and the button (100, -50), which gives (770, 705). Moving the button
    // to (2000, 0) in the panel gives 1170 - 500 + 2000 = 2670 and 555 + 200 = 755, past the right
    // edge at 2340.
    struct Case {
        const char* name;
        // Runs after the fixture is rebuilt. The lambdas reach the widgets through the fixture, so
        // they see the new pointers although they were created before the rebuild.
        std::function<void()> arrange;
        const char* reason;  // a part of the failure
    } cases[] = {
        {"covered by a later sibling",
         [&] { UI::CreateImage(canvas->transform(), "blocker", {0, 0}, {2340, 1110}, {0, 0, 0, 0.5f}); },
         "Canvas/MainPanel/buttonShop is covered at its centre (770, 705) by Canvas/blocker"},
        {"covered by a canvas drawn on top",
         [&] {
             // The sort order of 10 puts this canvas above the fixture's one. The half-transparent
             // image blocks the tap like an opaque one.
             Canvas* popup = UI::CreateCanvas("PopupCanvas", 10);
             UI::CreateImage(popup->transform(), "dim", {0, 0}, {2340, 1110}, {0, 0, 0, 0.5f});
         },
         "covered at its centre (770, 705) by PopupCanvas/dim"},
        {"inactive", [&] { shop->gameObject()->SetActive(false); }, "tap buttonShop: it is not active"},
        {"inside an inactive parent", [&] { panel->gameObject()->SetActive(false); }, "it is not active"},
        {"off the screen", [&] { RectTransform::Of(shop->gameObject())->SetAnchoredPosition({2000, 0}); },
         "has its centre (2670, 755) off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the whole UI so that one case's blocker or hidden panel cannot cause the next
        // case's failure.
        TearDown();
        SetUp();
        c.arrange();
        // The obstacle has a full frame behind it before the tap starts, unlike in the next test,
        // where the screen changes during the tap.
        eng->AdvanceFrames(1);
        ScriptResult r = Run("tap buttonShop\nlog not reached");
        EXPECT_FALSE(r.passed);
        // Together with the second script line, this shows that the failure is tied to the tap and
        // not to a later command.
        EXPECT_EQ(r.line, 1);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_EQ(shopClicks, 0);
    }
    // The button is still off the screen from the last case, but an unknown name is reported as
    // missing, not as unreachable.
    EXPECT_EQ(Run("tap buttonNowhere").reason, "tap buttonNowhere: no such object");
}

TEST_F(ScriptRunnerTest, TapFailsWhenTheScreenChangesJustBeforeThePress) {
    // A back-end reply, run by the frame before its input, opens a window over the button.
    MainThreadQueue::Post([this] { UI::CreateImage(canvas->transform(), "popupReply", {0, 0}, {2340, 1110}); });
    ScriptResult r = Run("tap buttonShop");
    // FailureMessage is the reason with the script's name and line in front; the test above
    // compares the bare reason.
    EXPECT_EQ(r.FailureMessage(),
              "script:1: tap buttonShop: the press landed on Canvas/popupReply (the screen changed just before it)");
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(ScriptRunnerTest, TapTakesTheFirstReachableObjectOfThatName) {
    // Two buttonShop: the first in hierarchy order is covered, the second (on a later canvas) is not.
    UI::CreateImage(canvas->transform(), "blocker", {0, 0}, {2340, 1110}, {0, 0, 0, 0.5f});
    // Order 5 lifts this canvas above the blocker, which is a child of the fixture's canvas.
    Canvas* other = UI::CreateCanvas("ShopCanvas", 5);
    int otherClicks = 0;
    UI::CreateButton(other->transform(), "buttonShop", {700, 0}, {200, 100})->onClick.AddListener([&] { ++otherClicks; });
    ScriptResult r = Run("tap buttonShop");
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    EXPECT_EQ(shopClicks, 0);
    EXPECT_EQ(otherClicks, 1);
    // A button that cannot be used is still tapped (the player can press it): nothing happens.
    shop->SetInteractable(false);
    // With the second button gone and the blocker hidden, the disabled button is the only one the
    // name can mean. Otherwise a pass with no click on it could come from a tap on the other
    // button.
    GameObject::Destroy(other->gameObject());
    GameObject::Find("blocker")->SetActive(false);
    EXPECT_TRUE(Run("tap buttonShop").passed);
    // The tap passed, yet the count has not moved: passing means that the press arrived, not that
    // a listener ran.
    EXPECT_EQ(shopClicks, 0);
}

// At scale 0.5 a frame carries 1/120 s of game time, so one second takes 120 frames. wait-real
// ignores the scale and takes 60 even at scale 0. Two half-second waits must add up to exactly 60,
// with no extra frame from rounding at the join.
TEST_F(ScriptRunnerTest, WaitsCountFramesOfGameAndRealTime) {
    struct Case {
        const char* script;
        float timeScale;
        long frames;
    } cases[] = {
        {"wait 1", 1, 60},      {"wait 0.5\nwait 0.5", 1, 60}, {"wait 1", 0.5f, 120},
        {"wait-real 1", 0, 60}, {"frames 7", 1, 7},            {"wait 0", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Time::SetTimeScale(c.timeScale);
        const long before = Time::FrameCount();
        ScriptResult r = Run(c.script);
        EXPECT_TRUE(r.passed) << r.FailureMessage();
        EXPECT_EQ(r.frames, c.frames);
        // The engine's own counter confirms the number that the runner reports.
        EXPECT_EQ(Time::FrameCount() - before, c.frames);
    }
    // Game time stands still at time scale 0: the wait says so instead of hanging.
    Time::SetTimeScale(0);
    ScriptResult r = Run("wait 1");
    EXPECT_EQ(r.FailureMessage(), "script:1: wait 1: the game's time is stopped (time scale 0); use wait-real");
}

TEST_F(ScriptRunnerTest, WithoutFastFramesFollowTheEnginesClock) {
    // The engine's clock here is a manual one: the paced frames move it by one period each.
    ScriptOptions o;
    // Run leaves this option at its default, so this test calls the runner directly.
    o.fast = false;
    const double before = eng->clock().Now();
    ScriptResult r = ScriptRunner::RunText("wait-real 0.5\nwait 0.5", o);
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    EXPECT_EQ(r.frames, 60);
    // Each half second takes 30 frames; 60 periods of 1/60 s move the clock by one second, apart
    // from the rounding in the sum.
    EXPECT_NEAR(eng->clock().Now() - before, 1.0, 1e-9);
}

TEST_F(ScriptRunnerTest, UntilWaitsForTheObjectAndFailsOnItsTimeout) {
    // The window opens at 0.5 s of game time, in frame 30.
    GameObject* popup = UI::CreateRect(canvas->transform(), "popupShop", {0, 0}, {400, 400})->gameObject();
    popup->SetActive(false);
    // The timer sits on the canvas, which stays active, and not on the popup it has to wake.
    auto* timer = canvas->gameObject()->AddComponent<ShowAt>();
    timer->target = popup;
    // Relative to the present game time, because SetUp has already run a frame. Half a second is
    // 30 frames, well inside the script's limit of 2 s.
    timer->at = Time::GameTimeD() + 0.5;

    ScriptResult r = Run("until popupShop 2");
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    EXPECT_EQ(r.frames, 30);
    // Met already: no frame runs.
    r = Run("until popupShop\nuntil buttonQuit active");
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.frames, 0);

    // Without this the timer would show the popup again after it is hidden further down.
    timer->target = nullptr;
    // The popup stays up, so the limit runs out: 0.25 s at 60 frames a second is 15 frames.
    r = Run("until popupShop inactive 0.25");
    EXPECT_EQ(r.FailureMessage(), "script:1: until popupShop inactive: still active at Canvas/popupShop after 0.25 s");
    EXPECT_EQ(r.frames, 15);
    r = Run("# waits for nothing\n\nuntil popupNowhere 0.5");
    EXPECT_EQ(r.FailureMessage(), "script:3: until popupNowhere active: no active object of that name after 0.5 s");
    EXPECT_EQ(r.frames, 30);
    popup->SetActive(false);
    // Already true when the command starts, and no timeout is given.
    r = Run("until popupShop inactive");
    EXPECT_TRUE(r.passed);
}

TEST_F(ScriptRunnerTest, UntilTapsEveryNamedChoiceThatShowsWhileItWaits) {
    GameObject* popup = UI::CreateRect(canvas->transform(), "popupShop", {0, 0}, {400, 400})->gameObject();
    popup->SetActive(false);
    auto* timer = canvas->gameObject()->AddComponent<ShowAt>();
    timer->target = popup;
    timer->at = Time::GameTimeD() + 0.5;
    quit->gameObject()->SetActive(false);  // this choice never comes
    // A choice that is not on screen is passed over and does not fail the command, so naming
    // buttonQuit here costs nothing.
    ScriptResult r = Run("until popupShop 2 tapping buttonQuit tapping buttonShop");
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    EXPECT_EQ(r.frames, 30);
    EXPECT_EQ(shopClicks, 15);  // a click every other frame: a tap is a press and a release
    EXPECT_EQ(quitClicks, 0);
    // The popup is active by now, so the wait itself would succeed; the failure can only come from
    // reading the line.
    r = Run("until popupShop 1 tapping");
    EXPECT_EQ(r.FailureMessage(), "script:1: until: tapping needs an object name or path");
}

TEST_F(ScriptRunnerTest, AnUntilThatTimesOutSaysWhyItsTapsDidNotGoThrough) {
    UI::CreateImage(canvas->transform(), "blocker", {0, 0}, {2340, 1110}, {0, 0, 0, 0.5f});
    eng->AdvanceFrames(1);
    // No popupShop exists, so the wait must time out. A blocked tap does not end the wait early;
    // its reason is added after the timeout's own, so that the script's author sees the likely
    // cause.
    ScriptResult r = Run("until popupShop 0.5 tapping buttonShop");
    EXPECT_EQ(r.FailureMessage(),
              "script:1: until popupShop active: no active object of that name after 0.5 s; tap buttonShop: "
              "Canvas/MainPanel/buttonShop is covered at its centre (770, 705) by Canvas/blocker");
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(ScriptRunnerTest, FastUntilGivesAReplyFromAnotherThreadItsWallClockTime) {
    // A back-end reply arrives after 300 ms of wall time, through the main-thread queue. Fast frames
    // pass 0.1 s of game time long before it; with the wall-clock floor the script still waits.
    GameObject* popup = UI::CreateRect(canvas->transform(), "popupReply", {0, 0}, {400, 400})->gameObject();
    popup->SetActive(false);
    // The worker touches no UI object itself. It posts a closure, and the popup changes when the
    // main thread's frames run the queue. The pointer is captured by value, so the closure does
    // not depend on the worker's stack.
    std::thread worker([popup] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        MainThreadQueue::Post([popup] { popup->SetActive(true); });
    });
    // 0.1 s is six frames, and fast frames do not wait for the clock, so this ends while the
    // worker is still asleep.
    ScriptResult without = Run("until popupReply 0.1", false);
    // With the floor, the limit of 1 s also has to pass in wall time, which leaves room for the
    // reply at 300 ms.
    ScriptResult with = Run("until popupReply 1", true);
    // A std::thread that is still joinable when destroyed ends the process, so the join has to
    // come before the end of the scope.
    worker.join();
    EXPECT_FALSE(without.passed);
    EXPECT_TRUE(with.passed) << with.FailureMessage();
}

TEST_F(ScriptRunnerTest, ExpectFailuresShowBothValues) {
    quit->SetInteractable(false);
    GameObject* hidden = UI::CreateRect(canvas->transform(), "popupHidden", {0, 0}, {10, 10})->gameObject();
    hidden->SetActive(false);
    // The expected text runs to the end of the line, so "Shop now" is one value. Nothing after
    // text= is a demand for an empty text, not a syntax error.
    struct Case {
        const char* line;
        const char* failure;  // empty: passes
    } cases[] = {
        // A button has no Text itself: its label (the first Text below it) is read.
        {"expect buttonShop text=Shop", ""},
        {"expect Canvas/MainPanel/buttonShop/Text text=Shop", ""},
        {"expect buttonShop text=Shop now", "expect buttonShop: expected text \"Shop now\", found \"Shop\""},
        {"expect buttonShop text=", "expect buttonShop: expected text \"\", found \"Shop\""},
        {"expect MainPanel text=Shop", ""},  // the first Text below the panel, in hierarchy order
        {"expect inputName text=", ""},      // an input field's own text, not its placeholder
        {"expect buttonShop interactable", ""},
        {"expect buttonQuit interactable", "expect buttonQuit: expected interactable, found not interactable"},
        {"expect MainPanel interactable",
         "expect MainPanel: expected interactable, found no button or other widget on Canvas/MainPanel"},
        {"expect buttonShop active", ""},
        {"expect popupHidden inactive", ""},
        {"expect popupHidden active", "expect popupHidden: expected active, found it inactive"},
        {"expect popupNowhere active", "expect popupNowhere: expected active, found no such object"},
        {"expect buttonShop inactive",
         "expect buttonShop: expected inactive, found active at Canvas/MainPanel/buttonShop"},
        {"expect Canvas text=anything", "expect Canvas: expected text \"anything\", found \"Shop\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptResult r = Run(c.line);
        EXPECT_EQ(r.passed, *c.failure == '\0');
        // The reason is empty after a pass, so the same comparison serves passing and failing
        // lines.
        EXPECT_EQ(r.reason, c.failure);
    }
}

TEST_F(ScriptRunnerTest, TypeAndKeysGoToTheFocusedInputField) {
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    ScriptResult r = Run(
        "tap inputName\n"
        "type Hero\n"
        "key backspace\n"
        "type o of 용사\n"
        "expect inputName text=Hero of 용사\n"
        "key enter\n"
        "type more\n");
    EXPECT_EQ(r.FailureMessage(), "script:7: type: no input field has the focus (tap one first)");
    EXPECT_EQ(field->text(), "Hero of 용사");
    // Exactly one entry: neither the typing nor the backspace counts as the end of an edit.
    EXPECT_EQ(ended, std::vector<std::string>{"Hero of 용사"});

    // The back key reaches the game without any focus.
    r = Run("key escape");
    EXPECT_TRUE(r.passed);
    // This holds only during the frame of the press, so no frame may run between the script's end
    // and this check.
    EXPECT_TRUE(Input::KeyPressedThisFrame(Key::Escape));
}

TEST_F(ScriptRunnerTest, DumpListsEveryActiveObjectWithItsRectAndTexts) {
    quit->SetInteractable(false);
    UI::CreateRect(canvas->transform(), "popupHidden", {0, 0}, {10, 10})->gameObject()->SetActive(false);
    // The test does not create the out folder; the runner has to do it.
    ScriptResult r = Run("dump out/scene.json");
    ASSERT_TRUE(r.passed) << r.FailureMessage();
    std::ifstream in(scratch.Path() / "out/scene.json");
    // Stops here if the file is missing, because parsing an unreadable stream would throw.
    ASSERT_TRUE(in);
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    for (auto& o : doc["objects"]) paths.push_back(o["path"]);
    const std::vector<std::string> expected = {
        "Canvas",
        "Canvas/MainPanel",
        "Canvas/MainPanel/buttonShop",
        "Canvas/MainPanel/buttonShop/Text",
        "Canvas/MainPanel/buttonQuit",
        "Canvas/MainPanel/buttonQuit/Text",
        "Canvas/inputName",
        "Canvas/inputName/Placeholder",
        "Canvas/inputName/Text",
    };
    EXPECT_EQ(paths, expected);  // hierarchy order; the inactive popup is left out
    const auto& button = doc["objects"][2];
    EXPECT_EQ(button["name"], "buttonShop");
    // The rect starts at its lower-left corner: the centre (770, 705) less half of 200 by 100 is
    // (670, 655).
    EXPECT_EQ(button["rect"], (nlohmann::json{{"x", 670.0}, {"y", 655.0}, {"width", 200.0}, {"height", 100.0}}));
    EXPECT_EQ(button["interactable"], true);
    // An object lists only its own texts. The label belongs to the child at index 3, unlike in
    // expect, which searches downwards.
    EXPECT_EQ(button["texts"], nlohmann::json::array());
    EXPECT_EQ(doc["objects"][3]["texts"], nlohmann::json::array({"Shop"}));
    EXPECT_EQ(doc["objects"][4]["interactable"], false);
    // Null marks an object that is no widget, as distinct from false for the disabled button at
    // index 4.
    EXPECT_EQ(doc["objects"][3]["interactable"], nullptr);
}

TEST_F(ScriptRunnerTest, ScreenshotDrawsOneFrameAndStaysHeadless) {
    ScriptResult r = Run("screenshot shots/screen.png");
    ASSERT_TRUE(r.passed) << r.FailureMessage();
    std::ifstream in(scratch.Path() / "shots/screen.png", std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with a non-ASCII byte followed by these three letters, so the comparison
    // skips the first one. The zeroed buffer makes a failed read compare unequal.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // Taking the picture must not leave another render driver in place for the commands that
    // follow.
    EXPECT_EQ(eng->GetSystem<RenderSystem>().DriverKind(), RenderDriverKind::None);
}

TEST_F(ScriptRunnerTest, ALineThatCannotBeReadFailsBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"press buttonShop", "unknown command \"press\""},
        {"tap", "tap needs an object name or path"},
        {"tap buttonShop now", "tap: unexpected \"now\""},
        {"tap \"button Shop", "tap: the quoted name has no closing \""},
        {"wait soon", "wait needs a number of seconds (0 or more), not \"soon\""},
        {"wait -1", "wait needs a number of seconds (0 or more), not \"-1\""},
        {"frames 1.5", "frames needs a whole number of frames (0 or more), not \"1.5\""},
        {"until buttonShop visible", "until: \"visible\" is neither active, inactive nor a timeout in seconds"},
        {"key space", "key needs escape, enter, backspace or tab, not \"space\""},
        {"expect buttonShop", "expect needs text=..., active, inactive or interactable after the name, not \"\""},
        {"screenshot shot.jpg", "screenshot needs a file name ending in .png, not \"shot.jpg\""},
        {"dump", "dump needs a file name ending in .json"},
        {"type", "type needs the text to type"},
        {"quit now", "quit: unexpected \"now\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Comments and blank lines count: the bad line is line 4.
        ScriptResult r = Run(std::string("tap buttonShop\n# a comment\n\n") + c.line + "\ntap buttonQuit\n");
        EXPECT_EQ(r.FailureMessage(), std::string("script:4: ") + c.reason);
        EXPECT_EQ(r.frames, 0);
    }
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(ScriptRunnerTest, RunsToTheEndOrQuitAndCountsTheGamesErrors) {
    // This joins the fixture's counting listener on the same button, so one tap both counts and
    // logs an error.
    shop->onClick.AddListener([] { Log::Error("shop: no items loaded"); });
    // The script mixes line endings and indents a command; neither may change how a line is read.
    // One expect-error covers both errors, and quit ends the run before the last tap.
    ScriptResult r = Run(
        "expect-error no items loaded\ntap buttonShop\r\n  log opened the shop\r\ntap buttonShop\nquit\ntap buttonQuit\n");
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.ExitCode(), 0);
    EXPECT_EQ(shopClicks, 2);
    EXPECT_EQ(quitClicks, 0);
    // Expected errors do not fail the script but are still counted.
    EXPECT_EQ(r.errorsLogged, 2);
    EXPECT_EQ(r.ErrorSummary(), "the game logged 2 errors during the script, the first: shop: no items loaded");

    r = ScriptRunner::RunFile(scratch.Path() / "missing.play");
    EXPECT_EQ(r.ExitCode(), 1);
    // No line number follows the name, since no line was read.
    EXPECT_EQ(r.FailureMessage(), "script: cannot read " + (scratch.Path() / "missing.play").string());
}

// An error the game logs fails the command it came during, unless an earlier expect-error names
// a part of it; a declaration that no error meets fails too.
TEST_F(ScriptRunnerTest, AnErrorTheScriptDoesNotExpectFailsIt) {
    shop->onClick.AddListener([] { Log::Error("shop: no items loaded"); });
    quit->onClick.AddListener([] { Log::Warning("quit: only a warning"); });
    // A declaration counts from where it stands: after the tap it comes too late, because the tap
    // has already failed. One that stays unmet is reported at its own line. The warning contains
    // "quit" but does not satisfy expect-error quit, because only errors are matched.
    struct Case {
        const char* script;
        const char* failure;  // empty: passes
    } cases[] = {
        {"tap buttonQuit\ntap buttonQuit", ""},
        {"tap buttonQuit\ntap buttonShop\ntap buttonQuit",
         "script:2: the game logged an error: shop: no items loaded (a script that expects it says expect-error TEXT)"},
        {"expect-error no items\ntap buttonShop\ntap buttonShop", ""},
        {"expect-error no items\nexpect-error the stock ran out\ntap buttonShop",
         "script:2: expect-error the stock ran out: the game logged no error containing it"},
        {"tap buttonShop\nexpect-error no items",
         "script:1: the game logged an error: shop: no items loaded (a script that expects it says expect-error TEXT)"},
        {"expect-error quit\ntap buttonQuit", "script:1: expect-error quit: the game logged no error containing it"},
        {"expect-error", "script:1: expect-error needs the text of the error it expects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptResult r = Run(c.script);
        EXPECT_EQ(r.passed, *c.failure == '\0');
        EXPECT_EQ(r.FailureMessage(), c.failure);
    }
}

// A shared road (signing up, say) lives in one file that scripts include: its commands run in its
// place, read with the rest before anything runs, from the including script's folder.
TEST_F(ScriptRunnerTest, IncludedFilesRunInPlaceAndReportWhereTheyFail) {
    // Creates the folders on the way and replaces an existing file. The temporary stream is closed
    // at the end of the statement, so the text is on disk before the runner reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((scratch.Path() / name).parent_path());
        std::ofstream(scratch.Path() / name) << text;
    };
    write("lib/road.play", "# the shared road\ntap buttonShop\ninclude more/last.play\n");
    write("lib/more/last.play", "tap buttonShop\n");  // relative to lib/, the file that includes it
    write("main.play", "tap buttonQuit\ninclude lib/road.play\ntap buttonQuit\n");
    ScriptResult r = ScriptRunner::RunFile(scratch.Path() / "main.play");
    EXPECT_TRUE(r.passed) << r.FailureMessage();
    // One tap comes from each of the two included files. The two on buttonQuit stand around the
    // include, so the main script goes on after it.
    EXPECT_EQ(shopClicks, 2);
    EXPECT_EQ(quitClicks, 2);

    struct Case {
        const char* road;  // lib/road.play
        const char* main;  // main.play
        // A std::string and not a literal, because one message contains the scratch folder's path.
        std::string failure;
        long frames;  // frames run before the failure
    } cases[] = {
        // Read first: a bad line in the included file stops everything, at the include line.
        {"tap buttonShop\npress buttonShop\n", "tap buttonQuit\ninclude lib/road.play\n",
         "script:2: in lib/road.play:2: unknown command \"press\"", 0},
        {"", "tap buttonQuit\ninclude lib/missing.play\n",
         "script:2: include: cannot read " + (scratch.Path() / "lib/missing.play").string(), 0},
        {"", "include\n", "script:1: include needs a file name", 0},
        {"", "include lib/road.play now\n", "script:1: include: unexpected \"now\"", 0},
        {"include road.play\n", "include lib/road.play\n",
         "script:1: in road.play:1: include: nested more than 8 deep at road.play (does a file include itself?)", 0},
        // A command of the included file that fails while playing names its own line too.
        {"tap buttonShop\nexpect buttonShop inactive\n", "\ninclude lib/road.play\ntap buttonQuit\n",
         "script:2: in lib/road.play:2: expect buttonShop: expected inactive, found active at Canvas/MainPanel/buttonShop",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        // Both files are rewritten for each case, even with empty text, so no case reads what an
        // earlier one left behind.
        write("lib/road.play", c.road);
        write("main.play", c.main);
        r = ScriptRunner::RunFile(scratch.Path() / "main.play");
        EXPECT_EQ(r.FailureMessage(), c.failure);
        EXPECT_EQ(r.frames, c.frames);
    }
}

}  // namespace
