#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioDriver {
    Auto,   // SDL_mixer when an audio device opens, otherwise None
    Mixer,  // SDL_mixer (falls back to None when no device opens)
    None,   // silent; every source keeps its playing state and lengths all the same
};

// Where the audio system's voices sound: an audio device through SDL_mixer, or nowhere. One
// driver a file: MixerSoundDriver.cpp, SilentSoundDriver.cpp. Voices are numbered from 0; the
// audio system decides which source holds which voice and when a source counts as playing, so a
// driver only makes (or skips) the sound.
class SoundDriver {
public:
    virtual ~SoundDriver() = default;
    virtual AudioDriver Kind() const = 0;  // Mixer or None
    // The audio system now has this many voices (it only grows).
    virtual void SetVoiceCount(int count) = 0;
    // Replaces whatever the voice was playing.
    virtual void Play(int voice, const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

std::unique_ptr<SoundDriver> MakeSilentSoundDriver();
// Null (logged) when no audio device opens.
std::unique_ptr<SoundDriver> MakeMixerSoundDriver();

}  // namespace engine
