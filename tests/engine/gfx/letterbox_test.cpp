/*
 * Pins the viewport and scale that Letterbox::Fit gives for a table of window sizes, then runs its
 * mappings both ways on one fitted window. A last case fits a window of zero width, where scale is
 * 0 and the mapping must still return a plain 0.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Letterbox.h"

using engine::Letterbox;
using engine::Vector2;

namespace {

// The viewport is in rounded window pixels, while scale stays unrounded: for 1920 x 1080 it is
// 1920 / 2340 = 0.8205, and 1110 * 0.8205 = 910.8 becomes a height of 911.
struct Case {
    const char* name;
    int w, h;
    float x, y, width, height, scale;
};

class LetterboxFit : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxFit, LargestCentredRectangleOfTheReferenceShape) {
    const Case& c = GetParam();
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(lb.x, c.x);
    EXPECT_FLOAT_EQ(lb.y, c.y);
    EXPECT_FLOAT_EQ(lb.width, c.width);
    EXPECT_FLOAT_EQ(lb.height, c.height);
    EXPECT_NEAR(lb.scale, c.scale, 1e-6);
    // Bars on one axis only, and the same on both sides (to a pixel).
    EXPECT_TRUE(lb.x == 0 || lb.y == 0);
    EXPECT_NEAR(c.w - (lb.x + lb.width), lb.x, 1.0f);
    // An odd remainder cannot be split evenly: 1080 - 911 leaves 169 rows, 84 above and 85 below.
    EXPECT_NEAR(c.h - (lb.y + lb.height), lb.y, 1.0f);
    EXPECT_NEAR(lb.width / lb.height, 2340.0f / 1110.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxFit,
    ::testing::Values(Case{"exact_reference", 2340, 1110, 0, 0, 2340, 1110, 1.0f},
                      Case{"exact_78_37_half", 1170, 555, 0, 0, 1170, 555, 0.5f},
                      // 16:9 is narrower than 78:37: bars above and below.
                      Case{"hd_16_9", 1920, 1080, 0, 84, 1920, 911, 1920.0f / 2340},
                      Case{"xga_4_3", 1024, 768, 0, 141, 1024, 486, 1024.0f / 2340},
                      // 21:9 is wider: bars left and right.
                      Case{"ultrawide_21_9", 2560, 1080, 141, 0, 2277, 1080, 1080.0f / 1110},
                      Case{"portrait", 720, 1280, 0, 469, 720, 342, 720.0f / 2340}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, MapsWindowPixelsToReferenceAndBack) {
    Letterbox lb = Letterbox::Fit(2560, 1080);
    Vector2 topLeft = lb.WindowToReference({lb.x, lb.y});
    EXPECT_NEAR(topLeft.x, 0, 1e-4);
    EXPECT_NEAR(topLeft.y, 0, 1e-4);
    Vector2 centre = lb.WindowToReference({1280, 540});
    // Here x = (1280 - 141) / 0.973 = 1170.6, because the true bar is 141.5 pixels wide; a
    // tolerance of one window pixel allows for that.
    EXPECT_NEAR(centre.x, 1170, 1.0f / lb.scale);  // the viewport is rounded to whole pixels
    EXPECT_NEAR(centre.y, 555, 1e-3);
    // Both corners and a fractional point must survive the round trip, so neither direction may
    // round.
    for (Vector2 p : {Vector2{0, 0}, Vector2{2340, 1110}, Vector2{123.5f, 987.25f}}) {
        Vector2 back = lb.WindowToReference(lb.ReferenceToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    EXPECT_FALSE(lb.Contains({10, 540}));  // on the left bar
    EXPECT_TRUE(lb.Contains({1280, 540}));
}

TEST(Letterbox, EmptyWindowGivesAnEmptyViewport) {
    Letterbox lb = Letterbox::Fit(0, 600);
    EXPECT_EQ(lb.width, 0);
    EXPECT_EQ(lb.scale, 0);
    Vector2 p = lb.WindowToReference({10, 10});  // no division by zero
    EXPECT_EQ(p.x, 0);
}

}  // namespace
