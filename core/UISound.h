#pragma once
#include "core/AudioManager.h"

// Plays an effect through the sound manager when there is one (tests often run without).
inline void PlayUISound(AudioManager::Sfx sfx) {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(sfx);
}
