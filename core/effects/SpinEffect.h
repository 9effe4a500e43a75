#pragma once
#include "engine/core/Object.h"

// Turns its own transform at a steady pace in real time, so a busy sign turns also while the game
// stands still (time scale 0).
class SpinEffect : public engine::Component {
public:
    SpinEffect() = default;
    SpinEffect(const SpinEffect&) = default;

    float degreesPerSecond = -270;  // clockwise

    void Update() override;
};
