#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time. See AudioSystem for when a source counts as playing.
// Playing needs the source enabled on an active object; deactivating it stops the sound.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only: a clone is silent until played
    ~AudioSource() override;

    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;  // plays its clip when it becomes enabled

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0 to 1, clamped

    void Play();  // from the start, also when already playing
    void Stop();
    bool isPlaying() const;
    int voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    float volume_ = 1.0f;
    AudioSystem* system_ = nullptr;
    int voice_ = -1;
    bool playing_ = false;
    double startedAt_ = 0;
    float playingLength_ = 0;
    bool playingLoop_ = false;
};

}  // namespace engine
