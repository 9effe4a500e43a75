/*
 * Walks an object in a straight line towards a stored destination by writing its transform once
 * per Update. SetDestination just stores the target. Arriving does not clear the path, so an agent
 * moved away afterwards walks back; OnDisable clears it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        Log::Error("NavMeshAgent.SetDestination: the agent of '" + (gameObject() ? gameObject()->name : std::string("?")) +
                   "' is disabled or inactive, so no destination was set");
        return false;
    }
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) {
        Log::Error("NavMeshAgent.SetDestination: '" + gameObject()->name + "' was given a destination that is not a number");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || !gameObject()) return 0.0f;
    Vector3 p = transform()->position();
    return Vector2::Distance({p.x, p.y}, {destination_.x, destination_.y});
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!gameObject()) return false;
    Vector3 p = transform()->position();
    transform()->SetPosition({position.x, position.y, p.z});
    velocity_ = {};
    return true;
}

void NavMeshAgent::Update() {
    // Cleared first, so that every early return below reports a standing agent.
    velocity_ = {};
    if (!hasPath_ || isStopped) return;
    float dt = Time::DeltaTime();
    if (dt <= 0) return;
    Transform* t = transform();
    Vector3 pos = t->position();
    Vector2 to{destination_.x - pos.x, destination_.y - pos.y};
    float dist = to.Magnitude();
    // What is left to walk: at distance 5 with stoppingDistance 1, reach is 4, and speed 3.5 over
    // 0.1 s covers 0.35 of it.
    float reach = dist - std::max(0.0f, stoppingDistance);
    // Also keeps the division by dist below from dividing by zero.
    if (reach <= 0 || dist <= 0) return;
    float step = std::max(0.0f, speed) * dt;
    if (step <= 0) return;
    Vector2 dir = to / dist;
    Vector3 next;
    if (step >= reach) {
        // Arrive exactly: at the destination itself, or at the stopping distance from it.
        next = stoppingDistance > 0 ? Vector3{pos.x + dir.x * reach, pos.y + dir.y * reach, pos.z}
                                    : Vector3{destination_.x, destination_.y, pos.z};
    } else {
        next = {pos.x + dir.x * step, pos.y + dir.y * step, pos.z};
    }
    t->SetPosition(next);
    // Taken from the real displacement, so a shortened last step shows a lower velocity than
    // speed.
    velocity_ = Vector3{next.x - pos.x, next.y - pos.y, 0} / dt;
    if (updateRotation) t->SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg);
}

void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    velocity_ = {};
}

}  // namespace engine
