#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// Blinks an image's alpha in and out without end, in game time; each switch-on starts again with a
// fade in from alpha 0.
class AlphaFadeLoop : public engine::Component {
public:
    AlphaFadeLoop() = default;
    AlphaFadeLoop(const AlphaFadeLoop&) = default;

    engine::Image* image = nullptr;
    float duration = 0.5f;  // seconds of game time per fade

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { image = map.Remap(image); }
    engine::Routine FadeLoop();
    engine::Routine Fade(float startAlpha, float endAlpha);

private:
    void SetAlpha(float startAlpha, float endAlpha, float elapsed);
};
