/*
 * Runs a scale sequence from switch-on to switch-off, keeping its handle so that OnDisable can
 * kill it.
 */
#include "core/effects/HeartBeatEffect.h"

#include "engine/tween/Ease.h"

void HeartBeatEffect::OnEnable() {
    beat_ = engine::Tweens::NewSequence();
    beat_.Append(engine::Tweens::DOScale(transform(), bounceScale, duration).SetEase(engine::Ease::InOutQuad));
    beat_.Append(engine::Tweens::DOScale(transform(), engine::Vector3{1, 1, 1}, duration).SetEase(engine::Ease::InOutQuad));
    beat_.AppendInterval(interval);
    // -1 repeats without end, so the loop relies on OnDisable to stop it.
    beat_.SetLoops(-1);
}

void HeartBeatEffect::OnDisable() { beat_.Kill(); }
