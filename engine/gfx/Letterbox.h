#pragma once
#include "engine/core/Math.h"

namespace engine {

// The canvas every screen is laid out on; windows of other shapes show it with black bars.
constexpr int kReferenceWidth = 2340;
constexpr int kReferenceHeight = 1110;
constexpr float kReferenceAspect = 2340.0f / 1110.0f;  // 78:37

// The largest centred rectangle of the reference aspect inside a window, in window pixels
// (origin top-left, y down). Reference coordinates here are y down too, origin at the canvas's
// top-left corner; a y-up canvas uses kReferenceHeight - y.
struct Letterbox {
    // The viewport in whole window pixels.
    float x = 0, y = 0;
    float width = kReferenceWidth, height = kReferenceHeight;
    // Window pixels per reference unit (the same on both axes).
    float scale = 1;

    static Letterbox Fit(int windowWidth, int windowHeight);

    Vector2 WindowToReference(Vector2 windowPixel) const;
    Vector2 ReferenceToWindow(Vector2 reference) const;
    // Whether a window pixel is inside the viewport (not on a bar).
    bool Contains(Vector2 windowPixel) const;
};

}  // namespace engine
