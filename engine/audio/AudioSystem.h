#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDriver.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// The sound output of one engine. Every AudioSource holds one voice (a mixer channel) while it
// is enabled on an active object; voices of removed sources are reused, and the pool grows when
// all are taken. The sound itself comes from a driver (SoundDriver.h).
//
// Whether a source is playing does not depend on the driver: it is playing from Play until its
// clip's length has passed in real time (the engine's real clock; sound is not slowed by the time
// scale), or until Stop; a looping source plays until Stop.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The driver systems made from now on use (the app's --headless and the tests choose None).
    static void SetPreferredDriver(AudioDriver driver);
    static AudioDriver PreferredDriver();
    AudioDriver driver() const { return driver_->Kind(); }  // Mixer or None

    int VoiceCount() const { return static_cast<int>(voiceUsed_.size()); }
    int VoicesInUse() const;

    // Used by AudioSource.
    int AcquireVoice(AudioSource* owner);
    void ReleaseVoice(AudioSource* owner, int voice);
    void Play(int voice, const AudioClipRef& clip, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    double Now() const;

private:
    std::unique_ptr<SoundDriver> driver_;
    std::vector<bool> voiceUsed_;
    std::unordered_set<AudioSource*> sources_;
};

}  // namespace engine
