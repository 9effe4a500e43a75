#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// A bouncing target marker: a scale punch at once and then every 0.5 seconds of game time.
class Targeting : public engine::Component {
public:
    Targeting() = default;
    Targeting(const Targeting&) = default;

    engine::Vector3 vecScale{0.15f, 0.15f, 0};  // scale added at the punch's peak, over 0.15 s

    void OnEnable() override { StartCoroutine(Repeat()); }
    void Bounce();

private:
    engine::Routine Repeat();
};
