#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WorldText.h"

using namespace engine;

namespace {

// An off-screen target of 468 x 222 and a camera showing 10 world units of height: 22.2 pixels
// per unit, world (0, 0) at pixel (234, 111). The background is dark blue, the text white.
class WorldTextScene : public ::testing::Test {
protected:
    void SetUp() override {
        rs = &eng.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs->UseOffscreen(468, 222));
        rs->backgroundColor = {0, 0, 0.4f, 1};
        auto* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<Camera>()->orthographicSize = 5;
        label = GameObject::Create("damage")->AddComponent<WorldText>();
        label->text = "888";
        label->fontSize = 2;
    }
    // The pixel rectangle of the drawn text's ink (bright red channel); empty when none.
    Rect Ink() {
        eng.AdvanceFrames(1);
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = 0; y < 222; ++y)
            for (int x = 0; x < 468; ++x)
                if ((rs->ReadPixel(x, y) >> 24) > 0x80) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    // The label's world bounds in target pixels.
    static Rect ToPixels(Rect world) {
        const float ppu = 22.2f;
        return {234 + world.x * ppu, 111 - (world.y + world.height) * ppu, world.width * ppu, world.height * ppu};
    }
    static void ExpectInside(Rect ink, Rect box) {
        EXPECT_GT(ink.width, 0);
        EXPECT_GE(ink.x, box.x - 2);
        EXPECT_GE(ink.y, box.y - 2);
        EXPECT_LE(ink.x + ink.width, box.x + box.width + 2);
        EXPECT_LE(ink.y + ink.height, box.y + box.height + 2);
    }
    Engine eng;
    RenderSystem* rs = nullptr;
    WorldText* label = nullptr;
};

}  // namespace

TEST_F(WorldTextScene, TextIsCentredOnItsObjectAndFollowsItsPlaceAndScale) {
    Rect bounds = label->WorldBounds();
    EXPECT_NEAR(bounds.x + bounds.width / 2, 0, 1e-4);  // centred on the position
    EXPECT_NEAR(bounds.y + bounds.height / 2, 0, 1e-4);
    EXPECT_GT(bounds.height, 2.0f);  // a line is a little taller than the font's size
    EXPECT_LT(bounds.height, 3.0f);
    Rect ink = Ink();
    ExpectInside(ink, ToPixels(bounds));
    EXPECT_NEAR(ink.x + ink.width / 2, 234, 3);

    // Moved up and to the right, as a floating number rises.
    label->transform()->SetPosition({5, 2, 0});
    Rect moved = Ink();
    EXPECT_NEAR(moved.x - ink.x, 5 * 22.2f, 1.5f);
    EXPECT_NEAR(moved.y - ink.y, -2 * 22.2f, 1.5f);
    ExpectInside(moved, ToPixels(label->WorldBounds()));

    // Half the scale, half the text.
    label->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Rect small = Ink();
    EXPECT_NEAR(label->WorldBounds().width, bounds.width / 2, 1e-4);
    EXPECT_NEAR(small.width / moved.width, 0.5f, 0.1f);
    ExpectInside(small, ToPixels(label->WorldBounds()));
}

TEST_F(WorldTextScene, AnchoredAtItsLeftAndSortedWithTheSprites) {
    label->align = TextAlign::Left;
    label->valign = TextVAlign::Bottom;
    Rect bounds = label->WorldBounds();
    EXPECT_FLOAT_EQ(bounds.x, 0);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    ExpectInside(Ink(), ToPixels(bounds));

    // A sprite in front covers it; a higher order brings the text back on top.
    auto cover = std::make_shared<Sprite>();
    cover->width = cover->height = 1000;  // 10 x 10 units
    cover->pixels.assign(1000 * 1000, 0x202020FFu);
    cover->placeholder = false;
    auto* sr = GameObject::Create("cover")->AddComponent<SpriteRenderer>();
    sr->sprite = cover;
    sr->sortingOrder = 1;
    EXPECT_EQ(Ink().width, 0);
    label->sortingOrder = 2;
    EXPECT_GT(Ink().width, 0);
    label->color.a = 0;  // faded out
    EXPECT_EQ(Ink().width, 0);
}
