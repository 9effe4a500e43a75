#include "core/effects/AlphaFadeLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

void AlphaFadeLoop::OnEnable() { StartCoroutine(FadeLoop()); }

engine::Routine AlphaFadeLoop::FadeLoop() {
    while (true) {
        const engine::RoutineHandle in = StartCoroutine(Fade(0, 1));
        co_await in;
        const engine::RoutineHandle out = StartCoroutine(Fade(1, 0));
        co_await out;
    }
}

engine::Routine AlphaFadeLoop::Fade(float startAlpha, float endAlpha) {
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (image) image->color.a = startAlpha + t * (endAlpha - startAlpha);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (image) image->color.a = endAlpha;
}
