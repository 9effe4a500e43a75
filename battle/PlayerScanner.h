#pragma once
#include <vector>

#include "engine/core/Object.h"

class Pet;

namespace engine {
class Collider2D;
}

// The battle's one targeting service, on the hero, every monster and every battle pet. Each
// operation is an overlap query at the owner's position on a layer mask; the hits of the last
// query stay in `targets`, so a caller reads its answer at once.
class PlayerScanner : public engine::Component {
public:
    PlayerScanner() = default;
    PlayerScanner(const PlayerScanner&) = default;

    float scanRange = 0.0f;     // kept for the scene; no operation reads it
    int targetLayer = 0;        // layer mask of the targets
    int targetPlayerLayer = 0;  // layer mask of the player's side, for pet heals
    std::vector<engine::Collider2D*> targets;
    engine::GameObject* nearestTarget = nullptr;

    // A uniformly drawn hit in the axis-aligned square of half-side fScanRange, or null.
    engine::GameObject* GetRandomEnemyBox(float fScanRange);
    // A uniformly drawn hit in the circle of radius fScanRange, or null.
    engine::GameObject* GetRandomEnemyCircle(float fScanRange);
    // The hit whose object position lies strictly nearest and strictly closer than fScanRange
    // (3D distance between positions); the first listed wins a tie. Null when none.
    engine::GameObject* GetNearestCircle(float fScanRange);
    // Every Pet component of the hits on targetPlayerLayer, in hit order.
    std::vector<Pet*> GetPleyerLayer(float fScanRange);
    void ResetTarget() { nearestTarget = nullptr; }

private:
    engine::GameObject* RandomHit();
};
