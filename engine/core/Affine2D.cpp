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

Affine2D Affine2D::World(const Transform* t) { return t->worldMatrix(); }

}  // namespace engine
