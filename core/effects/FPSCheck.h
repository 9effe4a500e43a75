#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

// A diagnostic frame-rate label: the frame time smoothed over about ten frames, shown as
// "60 FPS". It measures real frames, so a paused or sped-up fight does not change it and a time
// scale of 0 never divides by zero.
class FPSCheck : public engine::Component {
public:
    FPSCheck() = default;
    FPSCheck(const FPSCheck&) = default;

    engine::Text* text = nullptr;  // the label; its own object's when unset

    void Update() override;
    float SmoothedFrameTime() const { return deltaTime; }
    // The label's text for a smoothed frame time (0 or less shows "0 FPS").
    static std::string Label(float smoothedFrameTime);

private:
    float deltaTime = 0;  // seconds per frame, smoothed
};
