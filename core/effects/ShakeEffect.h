#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

// Shakes its own rectangle (the shield picture and bar when hit). A hit during a shake restarts it
// from the rest position, and every shake ends there.
class ShakeEffect : public engine::Component {
public:
    ShakeEffect() = default;
    ShakeEffect(const ShakeEffect&) = delete;

    float duration = 0.5f;  // seconds
    float strength = 20;    // canvas units, the largest offset from rest
    int vibrato = 10;       // shakes over the duration
    float randomness = 90;  // degrees a shake's direction may turn

    void Start() override;
    void ShakeImage();
    engine::Vector3 RestPosition() const { return originalPosition; }

private:
    bool started_ = false;
    engine::Vector3 originalPosition{};
    engine::Tween currentShakeTween;
};
