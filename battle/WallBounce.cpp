#include "battle/WallBounce.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void BounceOffWall(engine::Rigidbody2D* body, const engine::Collider2D* wall) {
    const auto* box = dynamic_cast<const engine::BoxCollider2D*>(wall);
    if (!body || !box) return;
    const engine::Vector3 me = body->transform()->position();
    const engine::Vector3 w = wall->transform()->position();
    engine::Vector2 v = body->velocity();
    if (box->size.y >= box->size.x) {
        // Only a velocity toward the wall turns, so a second touch cannot send it back out.
        if ((w.x - me.x) * v.x > 0) v.x = -v.x;
    } else if ((w.y - me.y) * v.y > 0) {
        v.y = -v.y;
    }
    body->SetVelocity(v);
}
