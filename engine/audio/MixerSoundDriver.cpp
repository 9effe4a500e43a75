/*
 * Plays voices through SDL_mixer. The factory at the end opens the audio device before it makes
 * the driver, and the driver's destructor closes it again. Play sends music files to the single
 * music stream and other clips to the channel with the voice's number. Decoded sounds are cached
 * per clip until the driver is destroyed.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundDriver.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Maps 0 to 1 onto the mixer's integer scale, where the maximum is 128: 0.5 becomes 64.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A voice is a mixer channel. Music clips with a file stream through the mixer's one music
// stream; everything else is decoded into memory once per clip.
class MixerSoundDriver : public SoundDriver {
public:
    // SDL_mixer opens with channels of its own; starting from none keeps the channel count equal
    // to the system's voice count.
    MixerSoundDriver() { Mix_AllocateChannels(0); }
    ~MixerSoundDriver() override {
        // Playback stops before the chunks and music it reads from are freed, and they are freed
        // before the device closes.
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
    MixerSoundDriver(const MixerSoundDriver&) = delete;
    MixerSoundDriver& operator=(const MixerSoundDriver&) = delete;

    AudioDriver Kind() const override { return AudioDriver::Mixer; }

    void SetVoiceCount(int count) override { Mix_AllocateChannels(count); }

    void Play(int voice, const AudioClipRef& clip, float volume, bool loop) override {
        if (voice < 0 || !clip) return;
        // Also gives up the music stream if this voice held it, so a voice going from music to an
        // effect does not leave the music running.
        Stop(voice);
        if (clip->kind() == AudioClipKind::Music && !clip->generated()) {
            // One stream: a second music source takes it over.
            if (Mix_Music* m = MusicFor(clip)) {
                Mix_VolumeMusic(MixerVolume(volume));
                // The two calls count differently: 1 plays music once, while for a channel 0 means
                // no repeats. -1 loops without end in both.
                if (Mix_PlayMusic(m, loop ? -1 : 1) == 0) musicVoice_ = voice;
            }
            return;
        }
        if (Mix_Chunk* chunk = ChunkFor(clip)) {
            Mix_Volume(voice, MixerVolume(volume));
            Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
        }
    }

    void Stop(int voice) override {
        if (voice < 0) return;
        Mix_HaltChannel(voice);
        // Only the current holder may halt the stream. A source whose music was taken over can
        // stop without silencing the new one.
        if (musicVoice_ == voice) {
            Mix_HaltMusic();
            musicVoice_ = -1;
        }
    }

    void SetVolume(int voice, float volume) override {
        if (voice < 0) return;
        // By the same rule, a voice that lost the stream changes only its own channel's volume.
        if (musicVoice_ == voice) Mix_VolumeMusic(MixerVolume(volume));
        else Mix_Volume(voice, MixerVolume(volume));
    }

private:
    Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.second;
        Mix_Chunk* chunk = nullptr;
        if (clip->generated()) {
            std::vector<uint8_t> wav = clip->ToneWav();
            // The WAV image only has to last through this call, since the chunk gets its own
            // converted samples. The final 1 has the mixer close the memory stream.
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        } else {
            chunk = Mix_LoadWAV(clip->file().string().c_str());
        }
        if (!chunk)
            Log::Warning("sound: '" + clip->name() + "' could not be decoded (" + Mix_GetError() + "); it stays silent");
        // A failed decode is stored as null too, so the warning appears once per clip and later
        // plays return early from the cache.
        chunks_[clip.get()] = {clip, chunk};
        return chunk;
    }

    Mix_Music* MusicFor(const AudioClipRef& clip) {
        auto it = music_.find(clip.get());
        if (it != music_.end()) return it->second.second;
        Mix_Music* m = Mix_LoadMUS(clip->file().string().c_str());
        if (!m) Log::Warning("sound: '" + clip->name() + "' could not be opened (" + Mix_GetError() + "); it stays silent");
        music_[clip.get()] = {clip, m};
        return m;
    }

    int musicVoice_ = -1;  // the voice now holding the music stream
    // The clip is kept with its decoded form so that the address stays that clip's.
    std::map<const AudioClip*, std::pair<AudioClipRef, Mix_Chunk*>> chunks_;
    // Music reads its file while it plays, so these handles must stay open as long as the stream
    // may use them.
    std::map<const AudioClip*, std::pair<AudioClipRef, Mix_Music*>> music_;
};

}  // namespace

std::unique_ptr<SoundDriver> MakeMixerSoundDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound: no audio (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("sound: no audio device (") + Mix_GetError() + "); the game runs silent");
        // Undoes the successful init above, as no driver will exist whose destructor could do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // decoders load on demand when this fails
    return std::make_unique<MixerSoundDriver>();
}

}  // namespace engine
