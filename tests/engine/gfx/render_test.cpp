/*
 * Renders small scenes into an off-screen target and compares single pixels with colours worked
 * out by hand. Most tests share a fixture with an engine, a camera of known scale and helpers that
 * add sprites and read pixels; the others build their own engine to check particles, camera
 * mapping, layer order and the driver that draws nothing. A scene is set up first, then a frame is
 * run or rendered, and only then are pixels read. Layers are local objects registered by address,
 * so each test that adds some takes them off again before they go out of scope.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteDrawOptions.h"
#include "engine/gfx/SpriteRenderer.h"

using namespace engine;

namespace {

// Neither black nor a colour used by the test sprites, so background, letterbox bars and sprites
// can be told apart.
const Color kBackground{0.0f, 0.0f, 0.4f, 1.0f};

// Drops the alpha byte of 0xRRGGBBAA, so comparisons look at colour only: 0xFF0000FF becomes
// 0xFF0000.
uint32_t Rgb(uint32_t rgba) { return rgba >> 8; }

// An off-screen target of 468 x 222 (a fifth of the reference canvas) and a camera showing
// 10 world units of height: 22.2 pixels per unit, world (0, 0) at pixel (234, 111).
class OffscreenScene : public ::testing::Test {
protected:
    // The pixel positions in the tests rest on these values: orthographicSize is half the visible
    // height, so 5 shows 10 units on 222 rows. Changing the target or the camera moves all of
    // them.
    void SetUp() override {
        rs = &eng.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs->UseOffscreen(468, 222));
        rs->backgroundColor = kBackground;
        auto* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 5;
    }
    // A sprite of one colour, 100 x 100 pixels (1 x 1 world unit).
    static SpriteRef Solid(uint32_t rgba, int w = 100, int h = 100) {
        auto s = std::make_shared<Sprite>();
        s->width = w;
        s->height = h;
        s->pixels.assign(static_cast<size_t>(w) * h, rgba);
        s->placeholder = false;
        return s;
    }
    // Returns the component so that a test can still change its flip, order or enabled state
    // before the next frame.
    SpriteRenderer* AddSprite(const std::string& name, SpriteRef sprite, Vector3 pos) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        return sr;
    }
    uint32_t At(int x, int y) { return rs->ReadPixel(x, y); }

    Engine eng;
    RenderSystem* rs = nullptr;
    Camera* cam = nullptr;
};

// Sets no view of its own, so position and size are in reference units: size 80 is 16 pixels on
// the 468 x 222 target.
struct TextLayer : RenderLayer {
    std::string text;
    Vector2 at;
    float size = 80;
    void Draw(Renderer& r) override { r.DrawText(text, at, size, Color::White()); }
};

TEST_F(OffscreenScene, ScreenshotShowsSpritePlaceholderAndKoreanText) {
    AddSprite("red", Solid(0xFF0000FFu), {-5, 0, 0});
    AddSprite("icon", Resources::LoadSprite("ItemIcon/10101"), {5, 2, 0});
    TextLayer label;
    label.text = "방어 성공";
    label.at = {1300, 800};  // reference canvas: pixel (260, 160) on this target
    rs->AddLayer(0, &label);
    eng.AdvanceFrames(1);

    // The process id keeps test processes running at the same time from writing to one file.
    auto file = std::filesystem::temp_directory_path() / ("gfx-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(rs->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface may have any pixel layout; converting it lets px read each pixel as
    // 0xRRGGBBAA. Rows are stepped by pitch / 4, since a row may be longer than the width.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 468);
    EXPECT_EQ(png->h, 222);
    auto px = [&](int x, int y) { return Rgb(static_cast<uint32_t*>(png->pixels)[y * (png->pitch / 4) + x]); };
    const uint32_t bg = Rgb(kBackground.ToRGBA8());
    EXPECT_EQ(px(5, 5), bg);
    // 234 - 5 * 22.2 = 123, the centre of the red sprite.
    EXPECT_EQ(px(123, 111), 0xFF0000u);  // world (-5, 0)
    // The placeholder (1.28 units) around world (5, 2): pixel (345, 66.6).
    int iconPixels = 0;
    // The icon is 1.28 * 22.2 = 28 pixels wide, so this 22 x 22 window lies wholly inside it. A
    // quarter may stay background, as the placeholder need not fill its square.
    for (int y = 56; y < 78; ++y)
        for (int x = 334; x < 356; ++x) iconPixels += px(x, y) != bg;
    EXPECT_GT(iconPixels, 22 * 22 * 3 / 4);
    // The label: white-ish glyph pixels right and below its top-left corner.
    int textPixels = 0;
    // Red and blue must both be high: the background has no red and the red sprite no blue, so
    // neither can count as text.
    for (int y = 160; y < 180; ++y)
        for (int x = 260; x < 320; ++x) textPixels += (px(x, y) & 0xFF) > 200 && ((px(x, y) >> 16) & 0xFF) > 200;
    EXPECT_GT(textPixels, 20);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
    rs->RemoveLayer(&label);
}

TEST_F(OffscreenScene, LetterboxBarsStayBlack) {
    ASSERT_TRUE(rs->UseOffscreen(300, 300));  // square: bars above and below
    // 20 units at 14.2 pixels each make 284 rows, 8 to 292, so row 10 would turn green if drawing
    // were not held to the viewport.
    AddSprite("big", Solid(0x00FF00FFu, 2000, 2000), {0, 0, 0});  // covers the whole view
    eng.AdvanceFrames(1);
    Letterbox lb = rs->ScreenLetterbox();
    EXPECT_EQ(lb.y, 79);
    EXPECT_EQ(Rgb(At(150, 10)), 0u);
    EXPECT_EQ(Rgb(At(150, 299)), 0u);
    EXPECT_EQ(Rgb(At(150, 150)), 0x00FF00u);
    // The viewport's very first row is already green: no gap between bar and picture.
    EXPECT_EQ(Rgb(At(150, static_cast<int>(lb.y))), 0x00FF00u);
}

TEST_F(OffscreenScene, FlipRotationAndSourceRectangle) {
    // Left half red, right half blue.
    auto two = Solid(0xFF0000FFu);
    // SpriteRef gives const access, hence the cast. The picture is finished before the first frame
    // because the renderer keeps textures between frames.
    auto* px = const_cast<Sprite*>(two.get());
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) px->pixels[y * 100 + x] = 0x0000FFFFu;
    // The centres fall at x = 234 - 66.6 = 167 and 234 + 66.6 = 301. Each half is 11 pixels wide,
    // so probes 6 pixels from the centre land well inside one colour.
    auto* a = AddSprite("plain", two, {-3, 0, 0});
    auto* b = AddSprite("flipped", two, {0, 0, 0});
    b->flipX = true;
    auto* c = AddSprite("turned", two, {3, 0, 0});
    c->transform()->SetRotation(90);  // counter-clockwise: the left half goes to the bottom
    eng.AdvanceFrames(1);
    (void)a;
    const int y = 111;
    EXPECT_EQ(Rgb(At(167 - 6, y)), 0xFF0000u);  // plain: red on the left
    EXPECT_EQ(Rgb(At(167 + 6, y)), 0x0000FFu);
    EXPECT_EQ(Rgb(At(234 - 6, y)), 0x0000FFu);  // flipped: blue on the left
    EXPECT_EQ(Rgb(At(234 + 6, y)), 0xFF0000u);
    EXPECT_EQ(Rgb(At(301, y + 6)), 0xFF0000u);  // turned: red below
    EXPECT_EQ(Rgb(At(301, y - 6)), 0x0000FFu);

    // A filled image draws part of its picture.
    struct Fill : RenderLayer {
        SpriteRef s;
        void Draw(Renderer& r) override {
            // The default view makes the rectangles below plain target pixels; in the reference
            // view, 10 to 50 would shrink to 2 to 10.
            r.SetView({});
            SpriteDrawOptions o;
            // The source is given in fractions of the picture. Its red half is stretched over all
            // 40 pixels, so x = 47, which would be blue with the whole picture, is red too.
            o.source = {0, 0, 0.5f, 1};  // the red half only
            r.DrawSprite(*s, Rect{10, 10, 40, 40}, o);
            // The fill spans x 90 to 130 but the clip only 100 to 110, so x = 95 lies in the fill
            // and must still show the background.
            r.PushClip(Rect{100, 10, 10, 10});
            r.FillRect(Rect{90, 0, 40, 40}, Color{1, 1, 0, 1});
            r.PopClip();
        }
    } fill;
    fill.s = two;
    rs->AddLayer(0, &fill);
    rs->RenderFrame();
    EXPECT_EQ(Rgb(At(12, 30)), 0xFF0000u);
    EXPECT_EQ(Rgb(At(47, 30)), 0xFF0000u);
    EXPECT_EQ(Rgb(At(105, 15)), 0xFFFF00u);  // inside the clip
    EXPECT_EQ(Rgb(At(95, 15)), Rgb(kBackground.ToRGBA8()));  // outside it
    rs->RemoveLayer(&fill);
}

// Opaque fills replace, translucent fills and sprite pixels blend by their alpha, fully clear
// sprite pixels leave what is below: on a background of 0x000066 (kBackground).
TEST_F(OffscreenScene, FillsAndSpritesBlendByTheirAlphaOnly) {
    // Worked for the half fill: alpha 0x80 is 128 / 255 = 0.502, so red is 255 * 0.502 = 128
    // (0x80) and blue 102 * 0.498 = 51 (0x33). The half sprite's blue is 128 + 51 = 179 (0xB3).
    struct Case {
        const char* what;
        bool sprite;      // a 40 x 40 sprite of that colour, else a fill
        uint32_t rgba;    // 0xRRGGBBAA
        uint32_t expect;  // 0xRRGGBB seen, within 2 per channel
    } cases[] = {
        {"opaque fill", false, 0xFF8000FFu, 0xFF8000u},
        {"half fill", false, 0xFF000080u, 0x800033u},
        {"clear fill", false, 0xFF000000u, 0x000066u},
        {"opaque sprite", true, 0x00FF00FFu, 0x00FF00u},
        {"half sprite", true, 0xFFFFFF80u, 0x8080B3u},
        {"clear sprite", true, 0xFF000000u, 0x000066u},
    };
    // One layer serves every case; the loop swaps its case and sprite before each frame.
    struct Layer : RenderLayer {
        Case c{};
        SpriteRef sprite;
        void Draw(Renderer& r) override {
            r.SetView({});
            if (c.sprite) r.DrawSprite(*sprite, Rect{100, 100, 40, 40});
            else r.FillRect(Rect{100, 100, 40, 40}, Color::FromRGBA8(c.rgba));
        }
    } layer;
    rs->AddLayer(0, &layer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layer.c = c;
        layer.sprite = Solid(c.rgba, 40, 40);
        rs->RenderFrame();
        uint32_t seen = Rgb(At(120, 120));
        // Channels are compared one by one, since a tolerance on the packed value would apply to
        // blue alone.
        for (int shift : {16, 8, 0}) {
            int got = static_cast<int>((seen >> shift) & 0xFF), want = static_cast<int>((c.expect >> shift) & 0xFF);
            EXPECT_NEAR(got, want, 2) << "channel at bit " << shift << ", seen 0x" << std::hex << seen;
        }
    }
    rs->RemoveLayer(&layer);
}

TEST_F(OffscreenScene, NearerSpritesCoverFartherOnes) {
    // Same layer and order: the lower one (nearer) is drawn later, on top.
    auto* high = AddSprite("high", Solid(0xFF0000FFu), {0, 0.4f, 0});
    // The sprites cover rows 91 to 113 and 100 to 122, so row 105 lies in both and shows whichever
    // was drawn last.
    auto* low = AddSprite("low", Solid(0x00FF00FFu), {0, 0, 0});
    eng.AdvanceFrames(1);
    EXPECT_EQ(Rgb(At(234, 105)), 0x00FF00u);
    // A higher order wins over the position.
    high->sortingOrder = 1;
    // RenderFrame draws the changed scene without advancing game time.
    rs->RenderFrame();
    EXPECT_EQ(Rgb(At(234, 105)), 0xFF0000u);
    // A disabled renderer or an inactive object is not drawn.
    high->SetEnabled(false);
    low->gameObject()->SetActive(false);
    rs->RenderFrame();
    EXPECT_EQ(Rgb(At(234, 105)), Rgb(kBackground.ToRGBA8()));
}

TEST_F(OffscreenScene, ParticleBurstIsVisibleAndFades) {
    auto* g = GameObject::Create("fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->startColor = {1, 1, 0, 1};
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The whole burst exists as soon as Play returns, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 24);
    eng.AdvanceFrames(6);
    int lit = 0;
    for (int y = 60; y < 162; ++y)
        for (int x = 184; x < 284; ++x) lit += Rgb(At(x, y)) != Rgb(kBackground.ToRGBA8());
    EXPECT_GT(lit, 30);
    eng.Advance(1.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    lit = 0;
    // Scans the full target, not just the middle, so a dot that flew far out would be noticed too.
    for (int y = 0; y < 222; ++y)
        for (int x = 0; x < 468; ++x) lit += Rgb(At(x, y)) != Rgb(kBackground.ToRGBA8());
    EXPECT_EQ(lit, 0);
}

TEST(Particles, SameSettingsSameBurstAndStopLetsDotsFade) {
    Engine eng;
    auto* a = GameObject::Create("a")->AddComponent<ParticleSystem>();
    auto* b = GameObject::Create("b")->AddComponent<ParticleSystem>();
    a->Play();
    b->Play();
    eng.AdvanceFrames(10);
    // Must hold before the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].offset, b->particles()[i].offset);
        EXPECT_EQ(a->particles()[i].color, b->particles()[i].color);
    }
    a->Stop();
    // Stop ends isPlaying at once but keeps the live dots; isStopped is checked only after Clear
    // has removed them.
    EXPECT_FALSE(a->isPlaying());
    EXPECT_GT(a->particleCount(), 0);  // in flight, fading out
    a->Clear();
    EXPECT_TRUE(a->isStopped());
    // Game time: nothing moves at time scale 0.
    Time::SetTimeScale(0);
    auto before = b->particles()[0].offset;
    eng.AdvanceFrames(5);
    EXPECT_EQ(b->particles()[0].offset, before);
    // The scale is set through a static call rather than on eng, so it is not left at 0.
    Time::SetTimeScale(1);
}

TEST(Camera, MapsWorldToWindowThroughTheLetterbox) {
    Engine eng;
    auto& rs = eng.GetSystem<RenderSystem>();
    // Mapping needs only the window size, so no renderer is created. 1080 rows for 10 units give
    // 108 pixels per unit.
    rs.UseNone(2560, 1080);  // bars left and right: viewport x 141, width 2277
    auto* g = GameObject::Create("cam");
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = 5;
    g->transform()->SetPosition({10, 0, -10});
    // This camera has no MainCamera tag; as the only one it is still the main camera.
    EXPECT_EQ(Camera::main(), cam);
    Vector2 centre = cam->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(centre.x, 141 + 2277 / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    Vector2 up = cam->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(up.y, 0, 1e-3);  // half the height above the centre is the top edge
    Vector3 back = cam->ScreenToWorldPoint({500, 200});
    Vector2 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 500, 1e-3);
    EXPECT_NEAR(again.y, 200, 1e-3);
    // A rectangle set by the game replaces the letterbox.
    cam->SetRect({0, 0, 0.5f, 1});
    // Half of 2560 is a viewport from 0 to 1280 with its centre at 640; the 141-pixel bar no
    // longer counts.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, 640, 1e-3);
}

TEST(Screenshot, DefaultTargetHasTheReferenceSize) {
    Engine eng;
    auto& rs = eng.GetSystem<RenderSystem>();
    ASSERT_TRUE(rs.UseOffscreen());
    TextLayer t;
    t.text = "Shield Defence";
    t.at = {800, 500};
    rs.AddLayer(0, &t);
    auto file = std::filesystem::temp_directory_path() / ("gfx-big-" + std::to_string(::getpid()) + ".png");
    eng.AdvanceFrames(1);
    ASSERT_TRUE(rs.SaveScreenshot(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 2340);
    EXPECT_EQ(s->h, 1110);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
    rs.RemoveLayer(&t);
}

TEST(RenderSystem, NoneDriverDrawsNothingAndRefusesScreenshots) {
    // No Use call follows, so this is the state of a fresh engine: a screen size is reported
    // although there is no renderer.
    Engine eng;
    auto& rs = eng.GetSystem<RenderSystem>();
    EXPECT_EQ(rs.DriverKind(), RenderDriverKind::None);
    EXPECT_EQ(rs.ScreenWidth(), 2340);
    EXPECT_EQ(rs.renderer(), nullptr);
    struct Count : RenderLayer {
        int n = 0;
        void Draw(Renderer&) override { ++n; }
    } layer;
    rs.AddLayer(0, &layer);
    eng.AdvanceFrames(3);
    EXPECT_EQ(layer.n, 0);
    EXPECT_FALSE(rs.SaveScreenshot("/nonexistent/x.png"));
    rs.RemoveLayer(&layer);
    rs.RemoveLayer(&layer);  // removing twice is harmless
}

TEST(RenderSystem, LayersDrawInOrderWithTheReferenceView) {
    Engine eng;
    auto& rs = eng.GetSystem<RenderSystem>();
    ASSERT_TRUE(rs.UseOffscreen(1170, 555));
    std::vector<int> order;
    // Copies the view during Draw, because that is when the one set up for the layer is in force.
    struct L : RenderLayer {
        std::vector<int>* log;
        int id;
        RenderView seen;
        void Draw(Renderer& r) override {
            log->push_back(id);
            seen = r.View();
        }
    } a, b, c;
    a.log = b.log = c.log = &order;
    a.id = 1, b.id = 2, c.id = 3;
    rs.AddLayer(5, &a);
    rs.AddLayer(-1, &b);
    rs.AddLayer(5, &c);
    rs.RenderFrame();
    // Lower orders draw first and equal ones in the order they were added: b at -1, then a and c,
    // both at 5.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_FLOAT_EQ(a.seen.scale, 0.5f);
    rs.RemoveLayer(&a);
    rs.RemoveLayer(&b);
    rs.RemoveLayer(&c);
}

}  // namespace
