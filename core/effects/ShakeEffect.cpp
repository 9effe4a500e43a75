/*
 * Plays a shake tween around a rest position that is recorded once and restored between shakes.
 */
#include "core/effects/ShakeEffect.h"

void ShakeEffect::Start() {
    // ShakeImage may get here before the engine does; a second run in mid-shake would record a
    // displaced position as the rest.
    if (started_) return;
    started_ = true;
    originalPosition = transform()->localPosition();
}

void ShakeEffect::ShakeImage() {
    Start();  // a hit before the first frame still knows the rest position
    if (currentShakeTween.IsActive()) {
        currentShakeTween.Kill();
        // The new shake reads the current position through its getter, so the transform must be
        // back at rest before it is created.
        transform()->SetLocalPosition(originalPosition);
    }
    engine::Transform* t = transform();
    const engine::Vector3 rest = originalPosition;
    currentShakeTween = engine::Tweens::Shake([t] { return t->localPosition(); },
                                              [t](engine::Vector3 p) { t->SetLocalPosition(p); },
                                              {strength, strength, 0}, duration, vibrato, randomness, true)
                            .OnComplete([t, rest] { t->SetLocalPosition(rest); });
}
