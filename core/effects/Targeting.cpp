/*
 * Punches its transform's scale from a coroutine that never ends by itself.
 */
#include "core/effects/Targeting.h"

#include "engine/tween/Tween.h"

void Targeting::Bounce() { engine::Tweens::DOPunchScale(transform(), vecScale, 0.15f, 4, 0.5f); }

engine::Routine Targeting::Repeat() {
    while (true) {
        Bounce();
        // The wait outlasts the 0.15 s punch, so Repeat's punches do not overlap.
        co_await engine::WaitForSeconds(0.5f);
    }
}
