#include "engine/audio/SoundDriver.h"

namespace engine {

namespace {

// No device (headless runs, tests): sources keep their playing state by the clock alone.
class SilentSoundDriver : public SoundDriver {
public:
    AudioDriver Kind() const override { return AudioDriver::None; }
    void SetVoiceCount(int) override {}
    void Play(int, const AudioClipRef&, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace

std::unique_ptr<SoundDriver> MakeSilentSoundDriver() { return std::make_unique<SilentSoundDriver>(); }

}  // namespace engine
