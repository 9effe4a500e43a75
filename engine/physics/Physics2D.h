#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// The scene's 2D physics, reached from anywhere in the current engine.
//
// Layers are the objects' `layer` numbers, 0 to 31; a layer mask has bit n set for layer n.
// Overlap queries see every enabled collider of an active object, triggers included, except the
// colliders of a body that is not simulated. They measure the shapes where the transforms are now
// and return colliders in the order the colliders were created (oldest first), so the same scene
// gives the same list every time.
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int LayerCount = 32;

    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
    // A box of that size centred there, turned by angleDegrees counter-clockwise.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  int layerMask = AllLayers);
    // The first collider (in creation order) under the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);

    // The layer collision matrix: whether colliders of two layers touch at all (contacts and
    // triggers). Every pair touches until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // World gravity in units per second squared; (0, -9.81) at the start.
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
};

}  // namespace engine
