/*
 * Answers targeting questions by asking the physics engine which colliders overlap an area around
 * the owner. Each query replaces the shared targets list, and the result is then drawn or filtered
 * from that list. The random queries leave the draw to RandomHit, which therefore has to run after
 * the list is filled.
 */
#include "battle/PlayerScanner.h"

#include <cmath>
#include <string>

#include "battle/Pet.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/base/Log.h"
#include "engine/text/Random.h"

namespace {
engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }
}  // namespace

// The upper bound of the draw is exclusive, so the list size itself is never used as an index.
engine::GameObject* PlayerScanner::RandomHit() {
    if (targets.empty()) return nullptr;
    int k = engine::Random::Range(0, static_cast<int>(targets.size()));
    return targets[static_cast<size_t>(k)]->gameObject();
}

engine::GameObject* PlayerScanner::GetRandomEnemyBox(float fScanRange) {
    engine::Vector2 at = Flat(transform()->position());
    // The box query takes full side lengths, hence the doubling: a range of 3 searches a 6 by 6
    // square.
    targets = engine::Physics2D::OverlapBoxAll(at, {fScanRange * 2, fScanRange * 2}, 0, targetLayer);
    return RandomHit();
}

engine::GameObject* PlayerScanner::GetRandomEnemyCircle(float fScanRange) {
    engine::Vector2 at = Flat(transform()->position());
    targets = engine::Physics2D::OverlapCircleAll(at, fScanRange, targetLayer);
    return RandomHit();
}

engine::GameObject* PlayerScanner::GetNearestCircle(float fScanRange) {
    engine::Vector3 at = transform()->position();
    targets = engine::Physics2D::OverlapCircleAll(Flat(at), fScanRange, targetLayer);
    // Starting at the range itself also drops a collider whose edge overlaps the circle while its
    // object's position lies outside it.
    float best = fScanRange;
    engine::GameObject* result = nullptr;
    for (engine::Collider2D* c : targets) {
        engine::Vector3 p = c->transform()->position();
        float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
        float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < best) {
            best = d;
            result = c->gameObject();
        }
    }
    return result;
}

std::vector<Pet*> PlayerScanner::GetPleyerLayer(float fScanRange) {
    engine::Vector2 at = Flat(transform()->position());
    targets = engine::Physics2D::OverlapCircleAll(at, fScanRange, targetPlayerLayer);
    engine::Log::Info("플레이어 레이어 탐색 결과 카운트 : " + std::to_string(targets.size()));
    std::vector<Pet*> pets;
    for (engine::Collider2D* c : targets)
        if (auto* pet = c->gameObject()->GetComponent<Pet>()) pets.push_back(pet);
    return pets;
}
