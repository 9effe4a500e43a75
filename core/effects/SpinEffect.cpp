/*
 * Adds a frame's share of rotation to its transform, measured in unscaled time.
 */
#include "core/effects/SpinEffect.h"

#include <cmath>

#include "engine/core/Engine.h"

void SpinEffect::Update() {
    const float turned = transform()->localRotation() + degreesPerSecond * engine::Time::UnscaledDeltaTime();
    // Wrapping keeps the angle small however long it spins; fmod keeps the sign, so -365 becomes
    // -5.
    transform()->SetLocalRotation(std::fmod(turned, 360.0f));
}
