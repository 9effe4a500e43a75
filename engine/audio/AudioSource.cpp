/*
 * Ties a component's life to one voice of the audio system. The first OnEnable takes the voice,
 * OnDisable only silences it, and OnDestroy or the destructor gives it back. Playing state is kept
 * here and judged by the clock, not asked of the driver.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), volume_(o.volume_) {}

AudioSource::~AudioSource() {
    if (system_) system_->ReleaseVoice(this, voice_);
}

void AudioSource::OnEnable() {
    // Enabling again finds system_ set and keeps the voice it already has.
    if (!system_) {
        system_ = &Engine::Get().GetSystem<AudioSystem>();
        voice_ = system_->AcquireVoice(this);
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (system_) system_->ReleaseVoice(this, voice_);
    // Cleared so that the destructor does not release the voice a second time, when another source
    // may hold it.
    system_ = nullptr;
    voice_ = -1;
    playing_ = false;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (playing_ && system_) system_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    const std::string who = gameObject() ? gameObject()->name : std::string("?");
    if (!isActiveAndEnabled() || !system_) {
        Log::Warning("AudioSource.Play: the source on '" + who + "' is disabled or inactive, so nothing plays");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource.Play: the source on '" + who + "' has no clip");
        return;
    }
    playing_ = true;
    startedAt_ = system_->Now();
    // Length and loop are copied so that changing clip or loop during playback does not alter when
    // this sound ends.
    playingLength_ = clip->length();
    playingLoop_ = loop;
    system_->Play(voice_, clip, volume_, loop);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (system_) system_->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !system_) return false;
    if (playingLoop_) return true;
    return system_->Now() - startedAt_ < playingLength_;
}

}  // namespace engine
