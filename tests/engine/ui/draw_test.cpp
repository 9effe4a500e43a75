#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {
const Color kBackground{0, 0, 0.4f, 1};
constexpr uint32_t kBackgroundRgb = 0x000066;

// A canvas drawn into an off-screen target of half the reference size: canvas point (x, y)
// lands on pixel (x / 2, (1110 - y) / 2).
class CanvasDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Clear();
        rs = &eng.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs->UseOffscreen(1170, 555));
        rs->backgroundColor = kBackground;
        canvas = UI::CreateCanvas();
    }
    uint32_t RgbAt(Vector2 c) {
        return rs->ReadPixel(static_cast<int>(c.x / 2), static_cast<int>((1110 - c.y) / 2)) >> 8;
    }
    // Pixels inside a canvas rectangle that differ from the background.
    int Painted(Rect r) {
        int n = 0;
        for (int y = static_cast<int>((1110 - r.y - r.height) / 2); y < static_cast<int>((1110 - r.y) / 2); ++y)
            for (int x = static_cast<int>(r.x / 2); x < static_cast<int>((r.x + r.width) / 2); ++x)
                if ((rs->ReadPixel(x, y) >> 8) != kBackgroundRgb) ++n;
        return n;
    }
    // A widget placed by its lower-left corner in canvas coordinates.
    template <class T>
    T* Place(T* widget, Vector2 lowerLeft) {
        auto* rt = RectTransform::Of(widget->gameObject());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(lowerLeft);
        return widget;
    }

    Engine eng;
    RenderSystem* rs = nullptr;
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(CanvasDrawTest, ImageKoreanLabelAndHalfFilledImageShowWhereTheyAre) {
    Transform* root = canvas->transform();
    Place(UI::CreateImage(root, "Red", {0, 0}, {200, 200}, {1, 0, 0, 1}), {200, 800});
    Image* icon = Place(UI::CreateImage(root, "Icon", {0, 0}, {200, 200}, Color::White(), "ItemIcon/10101"), {600, 800});
    Text* label = Place(UI::CreateText(root, "Label", {0, 0}, {800, 120}, "방어 성공", 80, Color::White(),
                                       TextAnchor::MiddleLeft),
                        {200, 500});
    Image* bar = Place(UI::CreateImage(root, "Bar", {0, 0}, {400, 100}, {0, 1, 0, 1}), {1000, 300});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    eng.AdvanceFrames(1);

    EXPECT_EQ(RgbAt({300, 900}), 0xFF0000u);
    EXPECT_GT(Painted({600, 800, 200, 200}), 200 * 200 / 4 / 2);  // the placeholder icon
    EXPECT_GT(Painted({200, 500, 800, 120}), 200);                // glyphs of the Korean label
    EXPECT_EQ(Painted({200, 380, 800, 100}), 0);                   // nothing below the label
    // Only the left half of the bar is filled.
    EXPECT_EQ(RgbAt({1100, 350}), 0x00FF00u);
    EXPECT_EQ(RgbAt({1300, 350}), kBackgroundRgb);
    EXPECT_EQ(Painted({1210, 300, 190, 100}), 0);
    (void)icon;
    (void)label;
}

TEST_F(CanvasDrawTest, RadialFillClippingAndHiddenObjects) {
    Transform* root = canvas->transform();
    // A quarter, clockwise from the bottom: the lower-left quarter of the square.
    Image* dial = Place(UI::CreateImage(root, "Dial", {0, 0}, {200, 200}, {1, 1, 0, 1}), {200, 200});
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->SetFillAmount(0.25f);
    // A list whose second item lies below its viewport.
    ScrollRect* list = UI::CreateScrollView(root, "List", {0, 0}, {300, 200}, {300, 600}, false, true);
    Place(list, {1400, 600});
    list->gameObject()->GetComponent<Image>()->color = Color::Clear();
    UI::CreateImage(list->content->transform(), "Visible", {0, 250}, {280, 80}, {1, 0, 1, 1});
    UI::CreateImage(list->content->transform(), "Clipped", {0, -100}, {280, 80}, {1, 0, 1, 1});
    UI::CreateImage(root, "Hidden", {0, 0}, {300, 300}, {1, 1, 1, 1})->gameObject()->SetActive(false);
    eng.AdvanceFrames(1);

    EXPECT_EQ(RgbAt({250, 250}), 0xFFFF00u);        // lower left
    EXPECT_EQ(RgbAt({350, 350}), kBackgroundRgb);   // upper right
    EXPECT_EQ(RgbAt({250, 350}), kBackgroundRgb);   // upper left: past a quarter
    EXPECT_EQ(RgbAt({1550, 750}), 0xFF00FFu);       // the first item in view
    EXPECT_EQ(Painted({1400, 300, 300, 250}), 0);   // the second one is clipped away below
    EXPECT_EQ(RgbAt({1170, 555}), kBackgroundRgb);  // the inactive image draws nothing
}

namespace {
// How many pixels of a canvas rectangle pass a test.
template <class F>
int Count(RenderSystem* rs, Rect r, F pass) {
    int n = 0;
    for (int y = static_cast<int>((1110 - r.y - r.height) / 2); y < static_cast<int>((1110 - r.y) / 2); ++y)
        for (int x = static_cast<int>(r.x / 2); x < static_cast<int>((r.x + r.width) / 2); ++x)
            if (pass(rs->ReadPixel(x, y) >> 8)) ++n;
    return n;
}
bool Reddish(uint32_t rgb) { return (rgb >> 16) > 180 && ((rgb >> 8) & 255) < 90 && (rgb & 255) < 90; }
bool Whitish(uint32_t rgb) { return (rgb >> 16) > 180 && ((rgb >> 8) & 255) > 180 && (rgb & 255) > 180; }
bool Dark(uint32_t rgb) { return (rgb >> 16) < 100 && ((rgb >> 8) & 255) < 100 && (rgb & 255) < 100; }
}  // namespace

TEST_F(CanvasDrawTest, ColourTagsRotationCaretAndSpritesUnderTheCanvas) {
    Transform* root = canvas->transform();
    Place(UI::CreateText(root, "Tagged", {0, 0}, {1000, 120}, "WWWW <color=red>WWWW</color>", 80, Color::White(),
                         TextAnchor::MiddleLeft),
          {100, 900});
    // A bar 300 x 40 turned a quarter: it stands upright around its centre (1700, 800).
    Image* bar = UI::CreateImage(root, "Bar", {0, 0}, {300, 40}, {0, 1, 0, 1});
    RectTransform::Of(bar->gameObject())->SetAnchors({0, 0}, {0, 0});
    RectTransform::Of(bar->gameObject())->SetAnchoredPosition({1700, 800});
    bar->transform()->SetLocalRotation(90);
    // A focused, empty input field shows its caret at the left of its text area.
    InputField* field = Place(UI::CreateInputField(root, "Field", {0, 0}, {500, 100}, ""), {100, 100});
    EventSystem::Current().SetSelectedGameObject(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    // A sprite renderer under the canvas draws there, one world unit per canvas unit.
    auto* sr = GameObject::Create("Sprite", root)->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::LoadSprite("ItemIcon/10101");
    sr->transform()->SetPosition({1200, 300, 0});
    sr->transform()->SetLocalScale({sr->sprite->pixelsPerUnit, sr->sprite->pixelsPerUnit, 1});
    eng.AdvanceFrames(1);

    EXPECT_GT(Count(rs, {100, 900, 1000, 120}, Reddish), 100);
    EXPECT_GT(Count(rs, {100, 900, 1000, 120}, Whitish), 100);
    EXPECT_EQ(RgbAt({1700, 920}), 0x00FF00u);       // up the turned bar
    EXPECT_EQ(RgbAt({1800, 800}), kBackgroundRgb);  // beside it
    EXPECT_GT(Count(rs, {110, 110, 20, 80}, Dark), 10);
    EXPECT_EQ(Count(rs, {300, 110, 280, 80}, Dark), 0);
    EXPECT_NE(RgbAt({1200, 300}), kBackgroundRgb);
}

TEST_F(CanvasDrawTest, PreserveAspectKeepsThePictureSquareAtThePivot) {
    auto square = std::make_shared<Sprite>();
    square->width = square->height = 8;
    square->pixels.assign(64, 0xFF0000FFu);
    square->placeholder = false;
    Image* img = Place(UI::CreateImage(canvas->transform(), "Square", {0, 0}, {400, 200}), {1000, 400});
    img->sprite = square;
    img->preserveAspect = true;
    eng.AdvanceFrames(1);
    // 200 wide; the pivot is the lower-left corner, so it keeps to the left: 1000..1200.
    EXPECT_EQ(RgbAt({1010, 500}), 0xFF0000u);
    EXPECT_EQ(RgbAt({1190, 500}), 0xFF0000u);
    EXPECT_EQ(RgbAt({1250, 500}), kBackgroundRgb);
    // With the centre as pivot it is centred: 1100..1300.
    auto* rt = RectTransform::Of(img->gameObject());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({1200, 500});
    eng.AdvanceFrames(1);
    EXPECT_EQ(RgbAt({1110, 500}), 0xFF0000u);
    EXPECT_EQ(RgbAt({1290, 500}), 0xFF0000u);
    EXPECT_EQ(RgbAt({1050, 500}), kBackgroundRgb);
    EXPECT_EQ(RgbAt({1350, 500}), kBackgroundRgb);
}
