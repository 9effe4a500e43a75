/*
 * Checks how window pixels become canvas units and how RectTransform anchors, pivots and offsets
 * turn into canvas rectangles. The canvas measures 2340 x 1110 with y growing upwards, while
 * window positions grow downwards, so the mapping flips y as well as scaling. The window tests
 * feed raw input events or pixel positions through the event system; the rectangle tests place
 * children in a box of known size and compare hand-computed edges. The last test joins both halves
 * by clicking a cloned button and its template.
 */
#include "ui_fixture.h"

using namespace engine;

namespace {
struct WindowCase {
    const char* name;
    int width, height;
};
// 16:9, 4:3 and 21:9 windows: the first two get bars above and below, the last at the sides.
const WindowCase kWindows[] = {{"16:9", 1920, 1080}, {"4:3", 1024, 768}, {"21:9", 2560, 1080}};

// The letterbox worked out independently: the canvas scaled to fit, centred.
struct Fit {
    float scale, x, y;
};
// The smaller of the two ratios wins, so the whole canvas fits and one of x and y comes out as
// zero. For 1920 x 1080 the ratios are 0.8205 and 0.973; the scale is 0.8205 and the bars above
// and below are 84.6 pixels high.
Fit Expected(int w, int h) {
    float s = std::min(w / 2340.0f, h / 1110.0f);
    return {s, (w - 2340 * s) / 2, (h - 1110 * s) / 2};
}
}  // namespace

TEST_F(UiTest, WindowClicksMapToTheCanvasThroughTheLetterbox) {
    // A full-canvas backdrop and a 100 x 100 button at the canvas's top-left corner.
    UI::CreateStretched(root(), "Backdrop")->gameObject()->AddComponent<Image>();
    int clicks = 0;
    Button* corner = UI::CreateButton(root(), "Corner", {50, -50}, {100, 100}, "", Color::White());
    auto* rt = RectTransform::Of(corner->gameObject());
    rt->SetAnchors({0, 1}, {0, 1});
    // Counted from the corner anchor, the position is the button's centre, so the button spans x
    // 0..100 and y 1010..1110.
    rt->SetAnchoredPosition({50, -50});
    corner->onClick.AddListener([&] { ++clicks; });

    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        eng->GetSystem<RenderSystem>().UseNone(c.width, c.height);
        Fit f = Expected(c.width, c.height);
        // Window centre -> canvas centre; the viewport's corners -> the canvas's corners.
        Vector2 mid = events().WindowToCanvas({c.width / 2.0f, c.height / 2.0f});
        // The tolerance is in canvas units. In the 4:3 window one pixel is about 2.29 units, so
        // 1.5 allows an error of roughly two thirds of a pixel.
        EXPECT_NEAR(mid.x, 1170, 1.5f);
        EXPECT_NEAR(mid.y, 555, 1.5f);
        Vector2 topLeft = events().WindowToCanvas({f.x, f.y});
        EXPECT_NEAR(topLeft.x, 0, 1.5f);
        EXPECT_NEAR(topLeft.y, 1110, 1.5f);
        Vector2 bottomRight = events().WindowToCanvas({f.x + 2340 * f.scale, f.y + 1110 * f.scale});
        EXPECT_NEAR(bottomRight.x, 2340, 1.5f);
        EXPECT_NEAR(bottomRight.y, 0, 1.5f);

        // A click 50 canvas units into the top-left corner hits the button.
        int before = clicks;
        // Positions in raw events are window pixels, so this press runs through the letterbox
        // mapping. At 16:9 it lands on pixel (41, 125.6).
        InputEvent down{};
        down.type = InputEventType::PointerDown;
        down.position = {f.x + 50 * f.scale, f.y + 50 * f.scale};
        InputEvent up = down;
        up.type = InputEventType::PointerUp;
        Input::Push(down);
        // Press and release are queued together, so a single frame has to turn both into one
        // click.
        Input::Push(up);
        Frame();
        EXPECT_EQ(clicks, before + 1);
        EXPECT_EQ(events().pointer().pointerCurrentRaycast.gameObject->name, "Corner");

        // A click on a bar hits nothing.
        Vector2 bar = f.x > f.y ? Vector2{f.x / 2, c.height / 2.0f} : Vector2{c.width / 2.0f, f.y / 2};
        // The backdrop fills the whole canvas, so an empty list means the point lies outside the
        // canvas, not merely beside the button.
        EXPECT_TRUE(events().RaycastAllAtWindowPixel(bar).empty());
    }
}

TEST_F(UiTest, ResizeEventChangesTheMapping) {
    InputEvent e{};
    e.type = InputEventType::Resize;
    e.width = 1170;
    e.height = 555;  // half size, same shape
    Input::Push(e);
    Frame();
    // The middle of the resized window. At scale 0.5 without bars, 585 / 0.5 = 1170 and 277.5 /
    // 0.5 = 555.
    Vector2 p = events().WindowToCanvas({585, 277.5f});
    EXPECT_NEAR(p.x, 1170, 0.5f);
    EXPECT_NEAR(p.y, 555, 0.5f);
}

class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = UI::CreateRect(root(), "Box", {0, 0}, {1000, 400});  // x 670..1670, y 355..755
    }
    // Compares the lower-left corner and the size in canvas units, after anchors and parents have
    // been applied.
    static void ExpectRect(RectTransform* rt, Rect want) {
        Rect r = rt->CanvasRect();
        EXPECT_NEAR(r.x, want.x, 0.01f);
        EXPECT_NEAR(r.y, want.y, 0.01f);
        EXPECT_NEAR(r.width, want.width, 0.01f);
        EXPECT_NEAR(r.height, want.height, 0.01f);
    }
    RectTransform* box = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsets) {
    // The last two arguments are anchor and pivot. The box's top-right corner is (1670, 755); the
    // offset puts the child's own top-right corner at (1660, 735), so its lower-left is (1560,
    // 685).
    auto* corner = UI::CreateRect(box->transform(), "TopRight", {-10, -20}, {100, 50}, {1, 1}, {1, 1});
    ExpectRect(corner, {1560, 685, 100, 50});
    // RectOffset takes left, right, top, bottom: the width is 1000 - 10 - 30 = 960 and the height
    // 400 - 40 - 20 = 340.
    auto* fill = UI::CreateStretched(box->transform(), "Fill", RectOffset{10, 30, 40, 20});
    ExpectRect(fill, {680, 375, 960, 340});
    // The offsets run from the anchors to the edges: the minimum is (left, bottom), the maximum is
    // (-right, -top), hence the negative values.
    EXPECT_EQ(fill->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(fill->offsetMax(), (Vector2{-30, -40}));

    // The parent grows: the stretched child grows with it, the corner child follows its corner.
    box->SetSizeDelta({1200, 600});  // x 570..1770, y 255..855
    ExpectRect(fill, {580, 275, 1160, 540});
    ExpectRect(corner, {1660, 785, 100, 50});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -20}));

    // Axis 1 is vertical. The anchors still span the box's 600 units, so a height of 100 needs a
    // size delta of 100 - 600 = -500.
    fill->SetSizeWithCurrentAnchors(1, 100);
    EXPECT_FLOAT_EQ(fill->size().y, 100);
    EXPECT_FLOAT_EQ(fill->sizeDelta().y, -500);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* child = UI::CreateRect(box->transform(), "Child", {0, 0}, {100, 100}, {0, 1}, {0, 1});
    // Local positions count from the parent's pivot, here the box's centre, whereas anchored
    // positions count from the anchor, here its top-left corner.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{-500, 200, 0}));  // the box's top-left
    child->transform()->SetLocalPosition({-400, 150, 0});  // as a tween would
    // The new local position less the anchor's: -400 - (-500) = 100 and 150 - 200 = -50.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{100, -50}));
    child->SetAnchoredPosition({0, 0});
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{-500, 200, 0}));

    // Re-parenting keeping the world place keeps it on screen; keeping local values keeps the
    // anchored position in the new parent.
    auto* other = UI::CreateRect(root(), "Other", {-600, 0}, {200, 200});  // x 470..670
    Rect before = child->CanvasRect();
    child->transform()->SetParent(other->transform(), true);
    Rect after = child->CanvasRect();
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
    child->transform()->SetParent(box->transform(), true);
    child->SetAnchoredPosition({0, 0});
    // The child keeps its top-left anchor and zero offset, so it jumps to the top-left corner of
    // the new parent.
    child->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(child->anchoredPosition(), (Vector2{0, 0}));
    Rect inOther = child->CanvasRect();
    EXPECT_NEAR(inOther.x, 470, 0.01f);               // other's left edge
    EXPECT_NEAR(inOther.y + inOther.height, 655, 0.01f);  // other's top edge
}

TEST_F(RectTransformTest, ScaleAndRotationApplyToHits) {
    Image* img = UI::CreateImage(box->transform(), "Bar", {0, 0}, {200, 100});
    Vector2 c{1170, 555};
    // Unrotated, the bar reaches 100 units sideways and 50 up or down from its centre; a quarter
    // turn swaps the two.
    EXPECT_TRUE(img->Raycast(c + Vector2{90, 0}));
    EXPECT_FALSE(img->Raycast(c + Vector2{0, 80}));
    img->transform()->SetLocalRotation(90);
    EXPECT_FALSE(img->Raycast(c + Vector2{90, 0}));
    EXPECT_TRUE(img->Raycast(c + Vector2{0, 80}));
    img->transform()->SetLocalRotation(0);
    img->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(img->Raycast(c + Vector2{190, 0}));
    // The parent's scale counts too.
    img->transform()->SetLocalScale({1, 1, 1});
    // Half the parent's scale halves the bar's reach to 50 units. Its centre stays at c because it
    // sits on the box's pivot.
    box->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(img->Raycast(c + Vector2{60, 0}));
    EXPECT_TRUE(img->Raycast(c + Vector2{40, 0}));
}

TEST_F(UiTest, ClonedButtonPointsAtItsOwnPartsAndHasNoListenersOfTheTemplate) {
    Button* tpl = UI::CreateButton(root(), "Template", {-500, 0}, {200, 100}, "T");
    int templateClicks = 0, cloneClicks = 0;
    tpl->onClick.AddListener([&] { ++templateClicks; });
    GameObject* copy = GameObject::Instantiate(tpl->gameObject(), root());
    auto* clone = copy->GetComponent<Button>();
    EXPECT_EQ(clone->onClick.ListenerCount(), 0);
    // The reference must follow the copy; if it still named the template's image, the clone's
    // state tints would show on the template.
    EXPECT_EQ(clone->targetGraphic, copy->GetComponent<Image>());
    clone->onClick.AddListener([&] { ++cloneClicks; });
    // The clone starts on top of the template, so it has to move before the clicks can tell the
    // two apart.
    RectTransform::Of(copy)->SetAnchoredPosition({500, 0});
    Click({1670, 555});
    EXPECT_EQ(cloneClicks, 1);
    EXPECT_EQ(templateClicks, 0);
    Click({670, 555});
    EXPECT_EQ(templateClicks, 1);
}
