/*
 * Keeps a running average of unscaled frame times and writes its reciprocal to a text label on
 * every update.
 */
#include "core/effects/FPSCheck.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

std::string FPSCheck::Label(float smoothedFrameTime) {
    const float fps = smoothedFrameTime > 0 ? 1.0f / smoothedFrameTime : 0.0f;
    return engine::ToStringFormat(std::isfinite(fps) ? fps : 0.0f, "0.") + " FPS";
}

void FPSCheck::Update() {
    // Moves a tenth of the way to the newest frame: starting at 0, frames of 0.02 s give 0.002,
    // then 0.0038.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    if (!text && gameObject()) text = gameObject()->GetComponent<engine::Text>();
    if (text) text->SetText(Label(deltaTime));
}
