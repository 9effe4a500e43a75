#pragma once
#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2x2 linear map plus a translation: world = M * local + t.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 Column0() const { return {a, b}; }
    Vector2 Column1() const { return {c, d}; }
    // Local position, z rotation in degrees and scale of one transform, then composed down its parents.
    static Affine2D Local(Vector2 position, float rotationDegrees, Vector2 scale);
    static Affine2D World(const Transform* t);
    Affine2D operator*(const Affine2D& local) const;
};

// A circle or an oriented box in world space, with its axis-aligned bounds. Overlap tests count
// touching as overlapping, so that a point on an edge is inside.
struct Shape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center{};
    float radius = 0;           // circle
    Vector2 half{};             // box half extents along axisX and axisY
    Vector2 axisX{1, 0};        // box unit axes
    Vector2 axisY{0, 1};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    static Shape2D Circle(Vector2 center, float radius);
    // angleRadians turns the box counter-clockwise about its centre.
    static Shape2D Box(Vector2 center, Vector2 size, float angleRadians);
    // A box whose axes are given directly (axisX of unit length).
    static Shape2D BoxFromAxes(Vector2 center, Vector2 half, Vector2 axisX);

    bool BoundsOverlap(const Shape2D& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    bool Overlaps(const Shape2D& o) const;
    bool Contains(Vector2 p) const;
    float AngleRadians() const { return std::atan2(axisX.y, axisX.x); }
};

}  // namespace engine
