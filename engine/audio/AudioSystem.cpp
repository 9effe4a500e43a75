#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
AudioDriver g_preferred = AudioDriver::Auto;

int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void AudioSystem::SetPreferredDriver(AudioDriver driver) { g_preferred = driver; }
AudioDriver AudioSystem::PreferredDriver() { return g_preferred; }

AudioSystem::AudioSystem() {
    if (g_preferred == AudioDriver::None) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound: no audio (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("sound: no audio device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);  // decoders load on demand when this fails
    Mix_AllocateChannels(0);
    driver_ = AudioDriver::Mixer;
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = -1;
        s->playing_ = false;
    }
    if (driver_ != AudioDriver::Mixer) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, entry] : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    for (auto& [clip, entry] : music_)
        if (entry.second) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (driver_ == AudioDriver::Mixer) Mix_AllocateChannels(static_cast<int>(voiceUsed_.size()));
    return static_cast<int>(voiceUsed_.size()) - 1;
}

void AudioSystem::ReleaseVoice(AudioSource* owner, int voice) {
    sources_.erase(owner);
    if (voice < 0 || voice >= static_cast<int>(voiceUsed_.size())) return;
    Stop(voice);
    voiceUsed_[voice] = false;
}

double AudioSystem::Now() const {
    Engine* e = Engine::Current();
    return e ? e->realTime() : 0.0;
}

Mix_Chunk* AudioSystem::ChunkFor(const AudioClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.second;
    Mix_Chunk* chunk = nullptr;
    if (clip->generated()) {
        std::vector<uint8_t> wav = clip->ToneWav();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else {
        chunk = Mix_LoadWAV(clip->file().string().c_str());
    }
    if (!chunk)
        Log::Warning("sound: '" + clip->name() + "' could not be decoded (" + Mix_GetError() + "); it stays silent");
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

Mix_Music* AudioSystem::MusicFor(const AudioClipRef& clip) {
    auto it = music_.find(clip.get());
    if (it != music_.end()) return it->second.second;
    Mix_Music* m = Mix_LoadMUS(clip->file().string().c_str());
    if (!m) Log::Warning("sound: '" + clip->name() + "' could not be opened (" + Mix_GetError() + "); it stays silent");
    music_[clip.get()] = {clip, m};
    return m;
}

void AudioSystem::Play(int voice, const AudioClipRef& clip, float volume, bool loop) {
    if (driver_ != AudioDriver::Mixer || voice < 0 || !clip) return;
    Mix_HaltChannel(voice);
    if (musicVoice_ == voice) {
        Mix_HaltMusic();
        musicVoice_ = -1;
    }
    if (clip->kind() == AudioClipKind::Music && !clip->generated()) {
        // One stream: a second music source takes it over.
        if (Mix_Music* m = MusicFor(clip)) {
            Mix_VolumeMusic(MixerVolume(volume));
            if (Mix_PlayMusic(m, loop ? -1 : 1) == 0) musicVoice_ = voice;
        }
        return;
    }
    if (Mix_Chunk* chunk = ChunkFor(clip)) {
        Mix_Volume(voice, MixerVolume(volume));
        Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
    }
}

void AudioSystem::Stop(int voice) {
    if (driver_ != AudioDriver::Mixer || voice < 0) return;
    Mix_HaltChannel(voice);
    if (musicVoice_ == voice) {
        Mix_HaltMusic();
        musicVoice_ = -1;
    }
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (driver_ != AudioDriver::Mixer || voice < 0) return;
    if (musicVoice_ == voice) Mix_VolumeMusic(MixerVolume(volume));
    else Mix_Volume(voice, MixerVolume(volume));
}

}  // namespace engine
