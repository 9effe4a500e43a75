/*
 * Fits the fixed reference canvas into a window and converts points between the two, with
 * conversions that undo each other while the scale is above zero and do not clamp points on a bar.
 */
#include "engine/gfx/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox lb;
    // Scale 0 marks an empty window: WindowToReference tests it before dividing.
    if (windowWidth <= 0 || windowHeight <= 0) {
        lb.width = lb.height = 0;
        lb.scale = 0;
        return lb;
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    // Wider than the canvas: bars left and right; otherwise bars above and below.
    if (w * kReferenceHeight > h * kReferenceWidth) {
        lb.scale = h / kReferenceHeight;
        lb.height = h;
        lb.width = std::min(w, std::round(h * kReferenceWidth / kReferenceHeight));
        lb.x = std::floor((w - lb.width) / 2);
        lb.y = 0;
    } else {
        lb.scale = w / kReferenceWidth;
        lb.width = w;
        // For 1920 x 1080, 910.77 rounds to 911 and y floors 84.5 to 84, so the bar below gets the
        // odd pixel.
        lb.height = std::min(h, std::round(w * kReferenceHeight / kReferenceWidth));
        lb.x = 0;
        lb.y = std::floor((h - lb.height) / 2);
    }
    return lb;
}

Vector2 Letterbox::WindowToReference(Vector2 p) const {
    if (scale <= 0) return {};
    return {(p.x - x) / scale, (p.y - y) / scale};
}

Vector2 Letterbox::ReferenceToWindow(Vector2 r) const { return {x + r.x * scale, y + r.y * scale}; }

bool Letterbox::Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

}  // namespace engine
