#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Resources.h"

// The drawing of generated placeholders: a small RGBA canvas and the shapes painted on it.
namespace engine::placeholder {

struct Rgb {
    float r, g, b;
};

inline Rgb FromHex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}
inline Rgb Shade(Rgb c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f)};
}
inline Rgb Tint(Rgb c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f}; }

// "Over" blending; coverage from a signed distance gives one pixel of anti-aliasing.
struct Canvas {
    int w, h;
    std::vector<float> px;  // r, g, b, a premultiplied
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        a = std::min(a, 1.0f);
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
    // Fills where the signed distance (negative inside) of the pixel centre is below 0, within
    // the box [x0, x1) x [y0, y1) (clamped to the canvas).
    template <class Sdf>
    void Fill(Rgb c, Sdf sdf, float alpha, float bx0, float by0, float bx1, float by1) {
        int x0 = std::max(0, static_cast<int>(std::floor(bx0)) - 1), y0 = std::max(0, static_cast<int>(std::floor(by0)) - 1);
        int x1 = std::min(w, static_cast<int>(std::ceil(bx1)) + 1), y1 = std::min(h, static_cast<int>(std::ceil(by1)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float d = sdf(x + 0.5f, y + 0.5f);
                float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov > 0) Blend(x, y, c, cov * alpha);
            }
    }
    template <class Sdf>
    void FillAll(Rgb c, Sdf sdf, float alpha = 1) {
        Fill(c, sdf, alpha, 0, 0, static_cast<float>(w), static_cast<float>(h));
    }
    void ToSprite(Sprite& s) const;
};

float EllipseSdf(float x, float y, float cx, float cy, float rx, float ry);
float RoundRectSdf(float x, float y, float x0, float y0, float x1, float y1, float r);
void FillEllipse(Canvas& cv, Rgb c, float cx, float cy, float rx, float ry, float alpha = 1);
void FillRoundRect(Canvas& cv, Rgb c, float x0, float y0, float x1, float y1, float r, float alpha = 1);

// Paints a described shape (anything but Shape::Auto) on a 128 x 128 canvas in the look's
// colours (`base` when the look names none). variant >= 0 is a frame of an animation: a creature
// bobs and squashes a little per frame.
void PaintLook(Canvas& cv, const PlaceholderLook& look, Rgb base, int variant);

// Where a look's label sits (its centre's height) and how wide it may be.
struct LabelPlace {
    float y, maxWidth;
    int size;
    float x = -1;  // negative: the picture's middle
};
LabelPlace LabelPlaceOf(const PlaceholderLook& look);

}  // namespace engine::placeholder
