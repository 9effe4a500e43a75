#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

// A looping beat on its own transform: up to bounceScale, back to 1, a rest; 0.75 s a beat. A
// switch-off ends the loop, so a switch-on starts a single new one.
class HeartBeatEffect : public engine::Component {
public:
    HeartBeatEffect() = default;
    HeartBeatEffect(const HeartBeatEffect&) = default;

    engine::Vector3 bounceScale{1.1f, 1.1f, 1.1f};  // factor on the rest scale at the beat's top
    float duration = 0.25f;                         // seconds to grow, and again to shrink back
    float interval = 0.25f;                         // seconds of rest between beats

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence beat_;
};
