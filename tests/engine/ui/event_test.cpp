/*
 * Checks how pointer and key input reaches components: ray-casts list hits from the top-most down,
 * and an event climbs from the first hit to the nearest enabled handler among its ancestors.
 * Buttons show the result through click counts, states and tints. The Recorder components write to
 * a log owned by the test, which makes the exact order of events comparable. Positions are canvas
 * coordinates, with (1170, 555) as the centre.
 */
#include "ui_fixture.h"

using namespace engine;

namespace {
// Records the pointer events its object receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Owned by the test and shared between recorders, so the order across objects is kept. It must
    // be set before an event arrives, since the handlers use it without a null check.
    std::vector<std::string>* log = nullptr;
    std::string firstHit;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + ":up"); }
    void OnPointerClick(PointerEventData& e) override {
        log->push_back(gameObject()->name + ":click");
        firstHit = e.pointerCurrentRaycast.isValid() ? e.pointerCurrentRaycast.gameObject->name : "";
    }
    void OnPointerEnter(PointerEventData&) override { log->push_back(gameObject()->name + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(gameObject()->name + ":exit"); }
};

// A window that closes on a click whose top-most hit is its backdrop.
class ClosingWindow : public Component, public IPointerClickHandler {
public:
    int closes = 0;
    // Clicks on the window's children climb to this handler, so being called does not say what was
    // hit. The ray-cast result still names the top-most object, and that tells the backdrop from
    // the frame.
    void OnPointerClick(PointerEventData& e) override {
        if (e.pointerCurrentRaycast.isValid() && e.pointerCurrentRaycast.gameObject->name == "Popup_Panel") {
            ++closes;
            gameObject()->SetActive(false);
        }
    }
};
}  // namespace

// Places a 300 x 100 button in the middle of the canvas, covering x 1020..1320 and y 505..605, and
// counts its clicks.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = UI::CreateButton(root(), "Ok", {0, 0}, {300, 100}, "OK");
        button->onClick.AddListener([this] { ++clicks; });
    }
    Vector2 center{1170, 555};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickThroughTheEventSystemCallsTheListeners) {
    Click(center);
    EXPECT_EQ(clicks, 1);
    // The label on top takes the hit; the click goes up to the button.
    auto hits = events().RaycastAll(center);
    // Stops the test here on a wrong count, as the next lines index into the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "Text");
    EXPECT_EQ(hits[1].gameObject->name, "Ok");
}

TEST_F(ButtonTest, ClickOutsideOrCoveredOrNotInteractableDoesNothing) {
    Click({1170 + 151, 555});  // just right of the button
    EXPECT_EQ(clicks, 0);

    // A ray-cast target drawn later (a later sibling) covers the button.
    Image* cover = UI::CreateImage(root(), "Cover", {0, 0}, {400, 400}, {0, 0, 0, 0});
    // The cover's colour has zero alpha, yet it blocks the click: being a ray-cast target decides,
    // not being visible.
    Click(center);
    EXPECT_EQ(clicks, 0);
    // Not a ray-cast target: the pointer goes through.
    cover->raycastTarget = false;
    Click(center);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Click(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
}

TEST_F(ButtonTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    Down(center);
    Frame();
    // Both halves of a click must land on the same button; a press that slides off is dropped
    // without calling the listeners.
    Up({100, 100});
    Frame();
    EXPECT_EQ(clicks, 0);
    // Press elsewhere, release on the button: no click either.
    Down({100, 100});
    Frame();
    Up(center);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressedTintWhileHeldOnTheButton) {
    auto* img = button->gameObject()->GetComponent<Image>();
    Down(center);
    Frame();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    // The state colour is kept in a separate tint, so the image's own colour survives state
    // changes.
    EXPECT_EQ(img->tint(), button->colors.pressedColor);
    EXPECT_EQ(img->color, Color::White());  // the graphic's own colour is untouched
    Up(center);
    Frame();
    // After the release the pointer is still over the button, so it goes to highlighted, and to
    // normal once the pointer leaves.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Highlighted);
    Move({10, 10});
    Frame();
    EXPECT_EQ(img->tint(), button->colors.normalColor);
}

TEST_F(UiTest, RaycastListsTopMostFirstInDrawingOrder) {
    Image* a = UI::CreateImage(root(), "A", {0, 0}, {500, 500});
    Image* b = UI::CreateImage(root(), "B", {50, 0}, {500, 500});
    Image* childOfA = UI::CreateImage(a->transform(), "A1", {0, 0}, {100, 100});
    // This image and the next are the last siblings and would head the list if inactive objects or
    // non-targets were counted.
    UI::CreateImage(root(), "Hidden", {0, 0}, {500, 500})->gameObject()->SetActive(false);
    UI::CreateImage(root(), "NoTarget", {0, 0}, {500, 500})->raycastTarget = false;
    auto hits = events().RaycastAll({1170, 555});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name);
    // Parents draw before their children and siblings in order, so the drawing order is A, A1, B
    // and the hit order is its reverse.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A1", "A"}));
    // Moving A last puts it and its child on top.
    a->transform()->SetAsLastSibling();
    names.clear();
    for (auto& h : events().RaycastAll({1170, 555})) names.push_back(h.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A", "B"}));
    (void)b;
    (void)childOfA;
}

TEST_F(UiTest, HigherCanvasIsHitFirst) {
    UI::CreateImage(root(), "Low", {0, 0}, {500, 500});
    Canvas* top = UI::CreateCanvas("Top", 10);
    UI::CreateImage(top->transform(), "High", {0, 0}, {500, 500});
    auto hits = events().RaycastAll({1170, 555});
    // Both images cover the point, so the one list holds hits from both canvases, the one with
    // order 10 first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "High");
    EXPECT_EQ(hits[1].gameObject->name, "Low");
}

TEST_F(UiTest, WindowClosesOnlyOnAClickWhoseFirstHitIsItsBackdrop) {
    RectTransform* window = UI::CreateStretched(root(), "PopUp");
    auto* closer = window->gameObject()->AddComponent<ClosingWindow>();
    UI::CreateStretched(window->transform(), "Popup_Panel")->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    UI::CreateImage(window->transform(), "Frame", {0, 0}, {800, 400});

    // The frame covers x 770..1570 and y 355..755. This click also climbs to the window, but its
    // first hit is the frame, so the window stays open.
    Click({1170, 555});  // on the frame
    EXPECT_EQ(closer->closes, 0);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    Click({100, 100});  // on the backdrop
    EXPECT_EQ(closer->closes, 1);
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(UiTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowThePointer) {
    std::vector<std::string> log;
    // The panel has no graphic and cannot be hit itself; its icon takes the ray-cast and the
    // events climb to the recorder.
    RectTransform* panel = UI::CreateRect(root(), "Panel", {0, 0}, {600, 600});
    panel->gameObject()->AddComponent<Recorder>()->log = &log;
    UI::CreateImage(panel->transform(), "Icon", {0, 0}, {200, 200});  // no handler of its own
    Move({1170, 555});
    Frame();
    Click({1170, 555});
    Move({10, 10});
    Frame();
    // Enter appears once although the click follows the move, because the pointer never left the
    // panel in between.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
}

TEST_F(UiTest, DisabledHandlerIsSkippedAndDestroyedTargetsAreForgotten) {
    std::vector<std::string> log;
    Image* back = UI::CreateImage(root(), "Back", {0, 0}, {600, 600});
    auto* rb = back->gameObject()->AddComponent<Recorder>();
    rb->log = &log;
    Image* front = UI::CreateImage(back->transform(), "Front", {0, 0}, {200, 200});
    auto* rf = front->gameObject()->AddComponent<Recorder>();
    rf->log = &log;
    // With its handler disabled, the front image still takes the hit, but events pass on to the
    // parent's recorder.
    rf->SetEnabled(false);
    Click({1170, 555});
    EXPECT_EQ(log, (std::vector<std::string>{"Back:enter", "Back:down", "Back:up", "Back:click"}));

    // Destroying the pressed object between press and release leaves nothing dangling.
    log.clear();
    rf->SetEnabled(true);
    Down({1170, 555});
    Frame();
    GameObject::Destroy(front->gameObject());
    // A frame runs with the pressed object already destroyed, so the release has to cope with a
    // target that is gone.
    Frame();
    Up({1170, 555});
    Frame();
    // Pins down only that the destroyed object gets no click; what the object behind it receives
    // is left open.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 0);
}

TEST_F(UiTest, BackKeyIsReportedForTheFrameItArrives) {
    Key(engine::Key::Escape);
    // The flag is set when the helper returns and lasts until the next frame, so code that polls
    // it must look every frame.
    EXPECT_TRUE(events().BackKeyPressedThisFrame());
    EXPECT_TRUE(EventSystem::BackKeyPressed());
    Frame();
    EXPECT_FALSE(events().BackKeyPressedThisFrame());
}
