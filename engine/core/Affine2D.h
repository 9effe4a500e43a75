#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2D affine map, column-major: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 Column0() const { return {a, b}; }
    Vector2 Column1() const { return {c, d}; }
    // The point that Apply maps onto p; the origin of a degenerate (zero-scale) map.
    // (Inline: thousands of moving objects a step go through these two.)
    Vector2 InverseApply(Vector2 p) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0};
        float x = p.x - tx, y = p.y - ty;
        if (det == 1.0f) return {d * x - c * y, -b * x + a * y};  // a division by 1 is exact
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
    // Local position, z rotation in degrees and scale of one transform, then composed down its parents.
    static Affine2D Local(Vector2 position, float rotationDegrees, Vector2 scale);
    static Affine2D World(const Transform* t);
    Affine2D operator*(const Affine2D& l) const {
        Affine2D m;
        m.a = a * l.a + c * l.b;
        m.b = b * l.a + d * l.b;
        m.c = a * l.c + c * l.d;
        m.d = b * l.c + d * l.d;
        m.tx = a * l.tx + c * l.ty + tx;
        m.ty = b * l.tx + d * l.ty + ty;
        return m;
    }
};

}  // namespace engine
