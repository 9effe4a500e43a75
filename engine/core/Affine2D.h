#pragma once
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
    Vector2 InverseApply(Vector2 p) const;
    // Local position, z rotation in degrees and scale of one transform, then composed down its parents.
    static Affine2D Local(Vector2 position, float rotationDegrees, Vector2 scale);
    static Affine2D World(const Transform* t);
    Affine2D operator*(const Affine2D& local) const;
};

}  // namespace engine
