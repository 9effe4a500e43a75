/*
 * Builds circles and oriented boxes in world space and tests them for overlap and for holding a
 * point. Each factory stores the axis-aligned bounds with the shape, and Overlaps compares those
 * before it picks the exact test for the two kinds. Code that changes a shape's fields by hand
 * must keep the bounds in step, or Overlaps rejects real hits.
 */
#include "engine/physics/Shape2D.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.minX = center.x - radius;
    s.maxX = center.x + radius;
    s.minY = center.y - radius;
    s.maxY = center.y + radius;
    return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleRadians) {
    return BoxFromAxes(center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f},
                       {std::cos(angleRadians), std::sin(angleRadians)});
}

Shape2D Shape2D::BoxFromAxes(Vector2 center, Vector2 half, Vector2 axisX) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = half;
    s.axisX = axisX;
    s.axisY = {-axisX.y, axisX.x};
    // Projects both half extents onto the world axes. With half {2, 1} turned 90 degrees, axisX is
    // {0, 1} and axisY {-1, 0}, so ex = 1 and ey = 2.
    float ex = std::fabs(s.axisX.x) * half.x + std::fabs(s.axisY.x) * half.y;
    float ey = std::fabs(s.axisX.y) * half.x + std::fabs(s.axisY.y) * half.y;
    s.minX = center.x - ex;
    s.maxX = center.x + ex;
    s.minY = center.y - ey;
    s.maxY = center.y + ey;
    return s;
}

namespace {

bool CircleCircle(const Shape2D& p, const Shape2D& q) {
    Vector2 d = q.center - p.center;
    float r = p.radius + q.radius;
    return Dot(d, d) <= r * r;
}

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
    Vector2 d = circle.center - box.center;
    float lx = Dot(d, box.axisX), ly = Dot(d, box.axisY);
    // Clamping the circle's centre in the box's own frame gives the nearest point of the box; a
    // centre inside gives distance 0. With half {2, 1}, centre (3, 0) clamps to (2, 0), so a
    // radius of 1 just touches. std::clamp needs half to be non-negative.
    float cx = std::clamp(lx, -box.half.x, box.half.x);
    float cy = std::clamp(ly, -box.half.y, box.half.y);
    float dx = lx - cx, dy = ly - cy;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

// Separating axes: the two axes of each box.
bool BoxBox(const Shape2D& p, const Shape2D& q) {
    Vector2 d = q.center - p.center;
    const Vector2 axes[4] = {p.axisX, p.axisY, q.axisX, q.axisY};
    for (const Vector2& n : axes) {
        float rp = p.half.x * std::fabs(Dot(p.axisX, n)) + p.half.y * std::fabs(Dot(p.axisY, n));
        float rq = q.half.x * std::fabs(Dot(q.axisX, n)) + q.half.y * std::fabs(Dot(q.axisY, n));
        // A gap on one axis is enough to keep the boxes apart; equality counts as touching.
        if (std::fabs(Dot(d, n)) > rp + rq) return false;
    }
    return true;
}

}  // namespace

bool Shape2D::Overlaps(const Shape2D& o) const {
    if (!BoundsOverlap(o)) return false;
    if (kind == Kind::Circle && o.kind == Kind::Circle) return CircleCircle(*this, o);
    if (kind == Kind::Circle) return CircleBox(*this, o);
    // CircleBox takes the circle first, so the operands swap here.
    if (o.kind == Kind::Circle) return CircleBox(o, *this);
    return BoxBox(*this, o);
}

bool Shape2D::Contains(Vector2 p) const {
    Vector2 d = p - center;
    if (kind == Kind::Circle) return Dot(d, d) <= radius * radius;
    return std::fabs(Dot(d, axisX)) <= half.x && std::fabs(Dot(d, axisY)) <= half.y;
}

}  // namespace engine
