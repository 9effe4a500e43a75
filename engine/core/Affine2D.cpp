#include "engine/core/Affine2D.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Affine2D Affine2D::Local(Vector2 position, float rotationDegrees, Vector2 scale) {
    // Most objects never turn: +0 degrees gives cos 1 and sin +0 exactly, without the calls.
    float cs = 1, sn = 0;
    if (rotationDegrees != 0 || std::signbit(rotationDegrees)) {
        const float r = rotationDegrees * kDeg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    return m;
}

Affine2D Affine2D::operator*(const Affine2D& l) const {
    Affine2D m;
    m.a = a * l.a + c * l.b;
    m.b = b * l.a + d * l.b;
    m.c = a * l.c + c * l.d;
    m.d = b * l.c + d * l.d;
    m.tx = a * l.tx + c * l.ty + tx;
    m.ty = b * l.tx + d * l.ty + ty;
    return m;
}

Affine2D Affine2D::World(const Transform* t) { return t->worldMatrix(); }

Vector2 Affine2D::InverseApply(Vector2 p) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

}  // namespace engine
