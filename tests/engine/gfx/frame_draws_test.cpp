// What the renderer keeps between frames (textures of sprites and text lines) and what it leaves
// out of a frame (draws clipped away or hidden under later opaque ones), checked on the software
// target: leaving draws out must not change a single pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SdlRenderer.h"

using namespace engine;

namespace {

struct DrawLayer : RenderLayer {
    std::function<void(Renderer&)> draw;
    void Draw(Renderer& r) override { draw(r); }
};

SpriteRef Solid(uint32_t rgba, int w = 8, int h = 8) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->pixels.assign(static_cast<size_t>(w) * h, rgba);
    s->placeholder = false;
    s->id = Sprite::NewId();
    return s;
}

// A sprite with a see-through corner: never a cover.
SpriteRef Holed(uint32_t rgba) {
    auto s = std::make_shared<Sprite>(*Solid(rgba));
    s->pixels[0] = 0;
    s->id = Sprite::NewId();
    return s;
}

SpriteRef White() { return Solid(0xFFFFFFFFu, 1, 1); }

// An off-screen target of 468 x 222: layers draw in reference units at a fifth of a pixel each,
// so most edges fall inside pixels.
class FrameDraws : public ::testing::Test {
protected:
    void SetUp() override {
        rs = &eng.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs->UseOffscreen(468, 222));
        sdl = dynamic_cast<SdlRenderer*>(rs->renderer());
        ASSERT_NE(sdl, nullptr);
        rs->AddLayer(0, &layer);
    }
    void TearDown() override { rs->RemoveLayer(&layer); }

    std::vector<uint32_t> Frame() {
        rs->RenderFrame();
        std::vector<uint32_t> px;
        for (int y = 0; y < 222; ++y)
            for (int x = 0; x < 468; ++x) px.push_back(rs->ReadPixel(x, y));
        return px;
    }
    RenderStats Stats() const { return sdl->Stats(); }

    Engine eng;
    RenderSystem* rs = nullptr;
    SdlRenderer* sdl = nullptr;
    DrawLayer layer;
};

TEST_F(FrameDraws, AnUnchangedFrameUploadsAndRastersNothingAgain) {
    SpriteRef red = Solid(0xFF0000FFu), blue = Solid(0x0000FFFFu);
    std::string label = "Lv1";
    layer.draw = [&](Renderer& r) {
        r.DrawSprite(*red, {100, 100, 300, 300}, Color::White());
        r.DrawSprite(*red, {500, 100, 300, 300}, Color{1, 1, 1, 0.5f});  // one texture, two tints
        r.DrawText(label, {900, 100}, 60, Color::White());
        r.DrawText(label, {900, 300}, 60, Color{1, 0, 0, 1});  // one raster, two colours
    };
    Frame();
    const RenderStats first = Stats();
    EXPECT_EQ(first.textureUploads, 1);
    EXPECT_EQ(first.textRasters, 1);

    const std::vector<uint32_t> shown = Frame();
    EXPECT_EQ(Stats().textureUploads, first.textureUploads);
    EXPECT_EQ(Stats().textRasters, first.textRasters);
    EXPECT_EQ(Frame(), shown);

    // A new picture and a new text are made once each, and kept from then on.
    red = blue;
    label = "Lv2";
    Frame();
    EXPECT_EQ(Stats().textureUploads, first.textureUploads + 1);
    EXPECT_EQ(Stats().textRasters, first.textRasters + 1);
    Frame();
    EXPECT_EQ(Stats().textureUploads, first.textureUploads + 1);
    EXPECT_EQ(Stats().textRasters, first.textRasters + 1);
}

TEST_F(FrameDraws, AWindowOverTheScreenLeavesWhatIsUnderItOut) {
    SpriteRef pic = Solid(0x40C040FFu), white = White();
    layer.draw = [&](Renderer& r) {
        for (int i = 0; i < 10; ++i) r.DrawSprite(*pic, {100.0f + 200 * i, 200, 150, 150}, Color::White());
        r.DrawText("Home", {100, 600}, 80, Color::White());
        // The window: a plain opaque image over the whole canvas, and its own card.
        r.DrawSprite(*white, {0, 0, 2340, 1110}, Color{0.1f, 0.1f, 0.2f, 1});
        r.DrawSprite(*pic, {1000, 400, 300, 300}, Color::White());
    };
    Frame();
    const RenderStats before = Stats();
    const std::vector<uint32_t> shown = Frame();
    const RenderStats after = Stats();
    // The black clear, the canvas background, ten sprites and the text are under the window.
    EXPECT_EQ(after.drawsHidden - before.drawsHidden, 13);
    EXPECT_EQ(after.drawsIssued - before.drawsIssued, 2);
    EXPECT_EQ(rs->ReadPixel(30, 50), 0x1A1A33FFu);     // the window
    EXPECT_EQ(rs->ReadPixel(230, 110), 0x40C040FFu);   // its card

    sdl->SetLeaveOutHidden(false);
    EXPECT_EQ(Frame(), shown);
}

// Each scene is drawn with hidden draws left out and again with everything: the same pixels.
struct Scene {
    const char* name;
    std::function<void(Renderer&)> draw;
    long inPart;  // plain fills drawn in part at least
};

TEST_F(FrameDraws, LeavingDrawsOutChangesNoPixel) {
    SpriteRef green = Solid(0x30A050FFu), holed = Holed(0xC03030FFu), white = White();
    const Color grey{0.3f, 0.3f, 0.3f, 1}, see{0.9f, 0.8f, 0.1f, 0.5f};
    const std::vector<Scene> scenes = {
        {"a card's frame around its face, edges inside pixels",
         [&](Renderer& r) {
             r.FillRect({101.3f, 52.7f, 1203.1f, 803.9f}, grey);
             r.DrawSprite(*green, {233.7f, 151.1f, 602.2f, 401.7f}, Color::White());
             r.DrawSprite(*white, {900.9f, 99.4f, 250.3f, 700.2f}, Color{0.2f, 0.4f, 0.9f, 1});
         },
         2},  // the canvas background around the frame, the frame around the face and the panel
        {"a see-through fill and a holed sprite hide nothing",
         [&](Renderer& r) {
             r.DrawSprite(*green, {200, 200, 800, 600}, Color::White());
             r.FillRect({100.5f, 100.5f, 1000.3f, 800.7f}, see);
             r.DrawSprite(*holed, {150.2f, 150.2f, 900.6f, 700.6f}, Color::White());
             r.DrawSprite(*green, {300, 300, 200, 200}, Color{1, 1, 1, 0.6f});
         },
         0},
        {"a clip keeps a cover from covering beyond it",
         [&](Renderer& r) {
             r.FillRect({0, 0, 2340, 1110}, Color{0.5f, 0.1f, 0.1f, 1});
             r.PushClip({400.3f, 300.6f, 700.2f, 400.9f});
             r.FillRect({0, 0, 2340, 1110}, grey);
             r.DrawSprite(*green, {2000, 900, 200, 100}, Color::White());  // clipped away
             r.PopClip();
             r.DrawText("Pets", {450, 320}, 70, Color::White());
         },
         0},
        {"a turned sprite under a cover that hides it in part",
         [&](Renderer& r) {
             SpriteDrawOptions turned;
             turned.rotation = 30;
             r.DrawSprite(*green, {500, 300, 600, 400}, turned);
             r.FillRect({700.4f, 0, 1640.2f, 1110}, grey);
         },
         0},
        {"a window over a letterboxed screen, drawn twice with noise in its rectangle",
         [&](Renderer& r) {
             r.FillRect({0, 0, 2340, 1110}, Color{0.2f, 0.2f, 0.2f, 1});
             r.DrawText("Stage 1", {100, 100}, 80, Color::White());
             r.DrawSprite(*white, {0.0001f, 0.0001f, 2339.9998f, 1109.9998f}, grey);
             r.DrawSprite(*white, {300, 100, 1700, 900}, Color{0, 0, 0, 0.6f});
             r.DrawSprite(*white, {500.6f, 200.6f, 1300.2f, 700.2f}, Color{0.9f, 0.9f, 0.9f, 1});
         },
         1},  // the grey window around the light panel
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        layer.draw = scene.draw;
        sdl->SetLeaveOutHidden(true);
        const long inPartBefore = Stats().drawsInPart;
        const std::vector<uint32_t> leftOut = Frame();
        EXPECT_GE(Stats().drawsInPart - inPartBefore, scene.inPart);
        sdl->SetLeaveOutHidden(false);
        const std::vector<uint32_t> everything = Frame();
        EXPECT_TRUE(leftOut == everything);
    }
}

}  // namespace
