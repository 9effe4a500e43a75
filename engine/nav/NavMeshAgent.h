#pragma once
#include "engine/core/Object.h"

namespace engine {

// Walks its object to a destination on the open field: a straight line in the XY plane at
// `speed` units per second of game time, moved in Update by the frame's scaled time. It stops
// `stoppingDistance` short of the destination and never overshoots it. The object's z stays.
//
// Moving the transform is enough for the physics: a body on the object follows it at the next
// step. A disabled or inactive agent does not move and forgets its path.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    bool isStopped = false;  // keeps the path but stands still
    // True: the object's z rotation turns to the direction of travel (its +x axis leads).
    // False: the rotation is left alone.
    bool updateRotation = true;
    // The field is always the XY plane, so there is no up axis to turn the object to; the flag is
    // kept for callers that set it, and the object always stays upright.
    bool updateUpAxis = true;

    // Refused (false, logged) while the agent is disabled or its object inactive.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Straight-line distance left to the destination; 0 without a path.
    float remainingDistance() const;
    // The motion of the last frame, units per second; zero when standing.
    Vector3 velocity() const { return velocity_; }
    // Puts the object there at once; the path, if any, goes on from there.
    bool Warp(Vector3 position);

    void Update() override;
    void OnDisable() override;

private:
    Vector3 destination_{};
    bool hasPath_ = false;
    Vector3 velocity_{};
};

}  // namespace engine
