#include "ui_fixture.h"

using namespace engine;

namespace {
// A view that can be locked: a drag that begins while locked is dropped, wheel steps ignored.
class LockableScrollRect : public ScrollRect {
public:
    bool isScrollable = true;
    void OnBeginDrag(PointerEventData& e) override {
        if (!isScrollable) {
            e.pointerDrag = nullptr;
            return;
        }
        ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnEndDrag(e);
    }
    void OnScroll(PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnScroll(e);
    }
};
}  // namespace

// A vertical list 400 x 300 in the middle of the canvas, its content 1000 high, anchored at the
// top: content y runs from 0 (top shown) to 700 (bottom shown).
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = UI::CreateScrollView(root(), "List", {0, 0}, {400, 300}, {400, 1000}, false, true);
        content = view->content;
        // Positions from the content's centre, 500 below its top.
        item = UI::CreateButton(content->transform(), "Item", {0, 450}, {380, 80}, "first");
        item->onClick.AddListener([this] { ++clicks; });
        below = UI::CreateImage(content->transform(), "Below", {0, -100}, {380, 80});
        Frame();
    }
    float Y() { return content->anchoredPosition().y; }
    Vector2 center{1170, 555};
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    Image* below = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsEnds) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);  // top
    Drag(center, center + Vector2{0, 200});
    EXPECT_NEAR(Y(), 200, 0.01f);
    Drag(center, center + Vector2{0, 2000});
    EXPECT_NEAR(Y(), 700, 0.01f);  // the bottom end shows, no further
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag(center, center - Vector2{0, 5000});
    EXPECT_NEAR(Y(), 0, 0.01f);  // back at the top, not past it
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);  // vertical only
}

TEST_F(ScrollTest, WheelScrollsAndIsClamped) {
    Wheel(center, 1);  // away from the user at the top: nothing above
    EXPECT_NEAR(Y(), 0, 0.01f);
    Wheel(center, -3);
    EXPECT_NEAR(Y(), 3 * view->scrollSensitivity, 0.01f);
    for (int i = 0; i < 20; ++i) Wheel(center, -1);
    EXPECT_NEAR(Y(), 700, 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionSetsTheContent) {
    view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 700, 0.01f);
    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 350, 0.01f);
    EXPECT_NEAR(view->normalizedPosition().y, 0.5f, 1e-4f);
    std::vector<Vector2> heard;
    view->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v); });
    Drag(center, center + Vector2{0, 70});
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 0.4f, 1e-3f);
}

TEST_F(ScrollTest, ADragOverAButtonScrollsInsteadOfClicking) {
    Vector2 onItem{1170, 555 + 150 - 50};
    Click(onItem);
    EXPECT_EQ(clicks, 1);
    Drag(onItem, onItem + Vector2{0, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Y(), 100, 0.01f);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedFromHits) {
    // "Below" sits 600 down the content: under the viewport's bottom edge until scrolled to.
    Vector2 belowAt{1170, 555 + 150 - 600};
    for (auto& h : events().RaycastAll(belowAt)) EXPECT_NE(h.gameObject->name, "Below");
    view->SetVerticalNormalizedPosition(0.5f);  // content up by 350
    Vector2 nowAt = belowAt + Vector2{0, 350};
    auto hits = events().RaycastAll(nowAt);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name, "Below");
}

TEST_F(ScrollTest, ScrollingCanBeForbidden) {
    view->vertical = false;
    Drag(center, center + Vector2{0, 200});
    Wheel(center, -2);
    EXPECT_FLOAT_EQ(Y(), 0);

    view->vertical = true;
    view->SetEnabled(false);
    Drag(center, center + Vector2{0, 200});
    Wheel(center, -2);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(UiTest, ALockedViewDropsTheDragAndTheButtonUnderItIsNotClicked) {
    Image* bg = UI::CreateImage(root(), "Locked", {0, 0}, {400, 300});
    auto* view = bg->gameObject()->AddComponent<LockableScrollRect>();
    RectTransform* viewport = UI::CreateStretched(bg->transform(), "Viewport");
    viewport->gameObject()->AddComponent<RectMask2D>();
    view->viewport = viewport;
    view->content = UI::CreateRect(viewport->transform(), "Content", {0, 0}, {400, 1000}, {0, 1}, {0, 1});
    view->horizontal = false;
    int clicks = 0;
    UI::CreateButton(view->content->transform(), "Item", {0, 350}, {380, 280})->onClick.AddListener([&] { ++clicks; });
    view->isScrollable = false;
    Vector2 at{1170, 555};
    Drag(at, at + Vector2{0, 200});
    Wheel(at, -3);
    EXPECT_FLOAT_EQ(view->content->anchoredPosition().y, 0);
    EXPECT_EQ(clicks, 0);
    view->isScrollable = true;
    Drag(at, at + Vector2{0, 200});
    EXPECT_NEAR(view->content->anchoredPosition().y, 200, 0.01f);
}
