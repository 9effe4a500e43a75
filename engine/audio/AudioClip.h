#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioClipKind { Effect, Music };

// A sound by name. A file assets/sound/<name>.wav or .ogg is the clip when there is one; otherwise
// a short tone is generated, the same for the same name on every run: an effect is one decaying
// note (0.12 to 0.50 s), music a loop of eight notes (2.4 s). Lengths of files are read from their
// headers, so they are known without an audio device.
class AudioClip {
public:
    // Cached by name and kind. Null (logged) for a name that is not a plain relative name of
    // letters, digits, '_', '-' and '/' segments.
    static std::shared_ptr<const AudioClip> Load(const std::string& name, AudioClipKind kind = AudioClipKind::Effect);
    // The generated tone of that name, whatever files exist.
    static std::shared_ptr<const AudioClip> Tone(const std::string& name, AudioClipKind kind);
    static bool IsValidName(const std::string& name);

    const std::string& name() const { return name_; }
    AudioClipKind kind() const { return kind_; }
    float length() const { return length_; }  // seconds
    bool generated() const { return file_.empty(); }
    const std::filesystem::path& file() const { return file_; }

    // Generated tones: mono 16-bit samples at ToneSampleRate, and the same as a WAV file image.
    static constexpr int ToneSampleRate = 22050;
    std::vector<int16_t> TonePcm() const;
    std::vector<uint8_t> ToneWav() const;
    float toneFrequency() const { return frequency_; }  // the first note, Hz

private:
    friend struct AudioClipFactory;
    AudioClip() = default;
    std::string name_;
    AudioClipKind kind_ = AudioClipKind::Effect;
    float length_ = 0;
    std::filesystem::path file_;
    // tone
    uint32_t seed_ = 0;
    int samples_ = 0;
    float frequency_ = 0;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
