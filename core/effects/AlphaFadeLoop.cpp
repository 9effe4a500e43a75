#include "core/effects/AlphaFadeLoop.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

void AlphaFadeLoop::OnEnable() { StartCoroutine(FadeLoop()); }

// The fades run inside the loop rather than as routines of their own, so that the next fade
// starts in the frame the last one ended (a routine awaiting another resumes a frame later).
engine::Routine AlphaFadeLoop::FadeLoop() {
    while (true) {
        for (const auto& [from, to] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}}) {
            float elapsed = 0;
            while (elapsed < duration) {
                SetAlpha(from, to, elapsed);
                co_await engine::NextFrame();
                elapsed += engine::Time::DeltaTime();
            }
            if (image) image->color.a = to;
        }
    }
}

void AlphaFadeLoop::SetAlpha(float startAlpha, float endAlpha, float elapsed) {
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (image) image->color.a = startAlpha + t * (endAlpha - startAlpha);
}

engine::Routine AlphaFadeLoop::Fade(float startAlpha, float endAlpha) {
    float elapsed = 0;
    while (elapsed < duration) {
        SetAlpha(startAlpha, endAlpha, elapsed);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (image) image->color.a = endAlpha;
}
