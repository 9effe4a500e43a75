#pragma once
#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2x2 linear map plus a translation: world = M * local + t.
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
