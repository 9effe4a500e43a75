/*
 * Hands out voice numbers to sources and passes their requests on to a sound driver chosen once,
 * at construction. It keeps a used flag per voice and the set of sources it serves, so that either
 * side can be destroyed first.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
AudioDriver g_preferred = AudioDriver::Auto;
}  // namespace

void AudioSystem::SetPreferredDriver(AudioDriver driver) { g_preferred = driver; }
AudioDriver AudioSystem::PreferredDriver() { return g_preferred; }

AudioSystem::AudioSystem() {
    if (g_preferred != AudioDriver::None) driver_ = MakeMixerSoundDriver();
    // Covers both a choice of None and a mixer that could not open, so the other methods use
    // driver_ without a null check.
    if (!driver_) driver_ = MakeSilentSoundDriver();
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system. Clearing their pointer keeps their destructors from calling
    // back into it.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = -1;
        s->playing_ = false;
    }
}

int AudioSystem::VoicesInUse() const { return static_cast<int>(std::count(voiceUsed_.begin(), voiceUsed_.end(), true)); }

int AudioSystem::AcquireVoice(AudioSource* owner) {
    sources_.insert(owner);
    for (size_t i = 0; i < voiceUsed_.size(); ++i)
        if (!voiceUsed_[i]) {
            voiceUsed_[i] = true;
            return static_cast<int>(i);
        }
    voiceUsed_.push_back(true);
    driver_->SetVoiceCount(static_cast<int>(voiceUsed_.size()));
    return static_cast<int>(voiceUsed_.size()) - 1;
}

void AudioSystem::ReleaseVoice(AudioSource* owner, int voice) {
    sources_.erase(owner);
    if (voice < 0 || voice >= static_cast<int>(voiceUsed_.size())) return;
    Stop(voice);
    // The slot stays in the list, so the numbers held by other sources remain valid; AcquireVoice
    // reuses the lowest free one.
    voiceUsed_[voice] = false;
}

double AudioSystem::Now() const {
    Engine* e = Engine::Current();
    return e ? e->realTime() : 0.0;
}

void AudioSystem::Play(int voice, const AudioClipRef& clip, float volume, bool loop) {
    if (voice >= 0 && clip) driver_->Play(voice, clip, volume, loop);
}

void AudioSystem::Stop(int voice) {
    if (voice >= 0) driver_->Stop(voice);
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (voice >= 0) driver_->SetVolume(voice, volume);
}

}  // namespace engine
