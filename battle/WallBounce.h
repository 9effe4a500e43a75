#pragma once

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// The arena's walls are triggers, so the drifting skill objects (energy ball, glacier spawner)
// bounce in code: on touching a wall, the velocity's component toward it turns around. A wall
// taller than wide is a side wall, one wider than tall a top or bottom wall.
void BounceOffWall(engine::Rigidbody2D* body, const engine::Collider2D* wall);
