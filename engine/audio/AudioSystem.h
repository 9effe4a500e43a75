#pragma once
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioSource;

enum class AudioDriver {
    Auto,   // SDL_mixer when an audio device opens, otherwise None
    Mixer,  // SDL_mixer (falls back to None when no device opens)
    None,   // silent; every source keeps its playing state and lengths all the same
};

// The sound output of one engine. Every AudioSource holds one voice (a mixer channel) while it
// is enabled on an active object; voices of removed sources are reused, and the pool grows when
// all are taken. Music clips with a file stream through the mixer's one music stream; everything
// else is decoded into memory.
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
    AudioDriver driver() const { return driver_; }  // Mixer or None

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
    Mix_Chunk* ChunkFor(const AudioClipRef& clip);
    Mix_Music* MusicFor(const AudioClipRef& clip);

    AudioDriver driver_ = AudioDriver::None;
    std::vector<bool> voiceUsed_;
    std::unordered_set<AudioSource*> sources_;
    int musicVoice_ = -1;  // the voice now holding the music stream
    std::map<const AudioClip*, std::pair<AudioClipRef, Mix_Chunk*>> chunks_;
    std::map<const AudioClip*, std::pair<AudioClipRef, Mix_Music*>> music_;
};

}  // namespace engine
