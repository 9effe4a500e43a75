/*
 * Makes sound clips from names. Load checks the name, fills the clip with its generated tone, then
 * lets a readable .wav or .ogg file replace the length and path, so a missing or broken file still
 * leaves a clip that sounds. Tone skips the file step. The seed hashed from the name fixes pitch
 * and length, and TonePcm computes the samples from it on request, which ToneWav wraps in a WAV
 * header. Loaded clips stay in a cache for the life of the process.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kMusicNote = 0.3f;  // seconds per note of a generated music loop
constexpr int kMusicNotes = 8;

// FNV-1a with fixed constants. The result must not vary between runs or platforms, which std::hash
// does not promise, because the sound of a generated clip depends on it.
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Equal temperament: 0 gives 220 Hz, 12 gives 440 Hz.
float NoteFrequency(int semitonesAboveA3) { return 220.0f * std::pow(2.0f, semitonesAboveA3 / 12.0f); }

// The seed picks a key of 0 to 11 semitones, and three of its bits pick the scale step for each
// note. Note 0 shifts by 4 and note 7 by 25, so notes 0 to 7 stay within the 32 bits; the sum runs
// from 0 to 27.
int MusicSemitone(uint32_t seed, int note) {
    static const int kPentatonic[8] = {0, 2, 4, 7, 9, 12, 14, 16};
    return static_cast<int>(seed % 12) + kPentatonic[(seed >> (3 * note + 4)) % 8];
}

// Little-endian, whatever the host's byte order. The top byte is cast before the shift because a
// byte of 128 or more would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The playing time of a RIFF/WAVE file: its data bytes over the bytes per second.
std::optional<float> WavLength(const std::vector<uint8_t>& f, std::string& why) {
    if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    uint32_t byteRate = 0;
    std::optional<uint32_t> dataBytes;
    size_t pos = 12;
    // Each chunk is a four-byte id, a four-byte size and a body, so eight bytes must remain before
    // either field is read.
    while (pos + 8 <= f.size()) {
        uint32_t size = U32(f.data() + pos + 4);
        const uint8_t* body = f.data() + pos + 8;
        if (std::memcmp(f.data() + pos, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= f.size()) {
            // Bytes per second lie 8 bytes into the format body. The loop ends at the data chunk,
            // so the format chunk has to come before it.
            byteRate = U32(body + 8);
        } else if (std::memcmp(f.data() + pos, "data", 4) == 0) {
            // A truncated file plays what it holds.
            dataBytes = static_cast<uint32_t>(std::min<size_t>(size, f.size() - (pos + 8)));
            break;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    // A zero byte rate is turned away here, before the division. 88200 data bytes at 44100 per
    // second make 2 seconds.
    if (byteRate == 0 || !dataBytes) {
        why = "no format or data chunk";
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(*dataBytes) / byteRate);
}

// The playing time of an Ogg Vorbis file: the last page's granule position (samples) over the
// rate in the identification header.
std::optional<float> OggLength(const std::vector<uint8_t>& f, std::string& why) {
    if (f.size() < 28 || std::memcmp(f.data(), "OggS", 4) != 0) {
        why = "not an Ogg file";
        return std::nullopt;
    }
    size_t segments = f[26];
    // The page header is 27 bytes followed by one length byte per segment, with the segment count
    // at byte 26; the first packet starts after them.
    size_t packet = 27 + segments;
    if (packet + 16 > f.size() || f[packet] != 1 || std::memcmp(f.data() + packet + 1, "vorbis", 6) != 0) {
        why = "no Vorbis identification header";
        return std::nullopt;
    }
    // The rate follows the type byte, "vorbis", a four-byte version and one channel byte: 1 + 6 +
    // 4 + 1 = 12. The size check above covers the four bytes read here.
    uint32_t rate = U32(f.data() + packet + 12);
    uint64_t granule = 0;
    bool found = false;
    // Searches backwards from the last place a 27-byte page header fits, so the granule bytes read
    // below lie inside the file. i is unsigned, so the loop leaves at 0 by a break, not by a
    // condition.
    for (size_t i = f.size() >= 27 ? f.size() - 27 : 0;; --i) {
        if (std::memcmp(f.data() + i, "OggS", 4) == 0) {
            for (int b = 7; b >= 0; --b) granule = (granule << 8) | f[i + 6 + b];
            found = true;
            break;
        }
        if (i == 0) break;
    }
    // A granule of all ones means that no packet ends on that page, so it gives no length.
    // Otherwise 96000 samples at a rate of 48000 make 2 seconds.
    if (rate == 0 || !found || granule == ~0ull) {
        why = "no sample rate or final page";
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(granule) / rate);
}
}  // namespace

// Checks the name segment by segment: "ui/click" passes, "ui//click" fails on its empty segment.
// Dots are refused, so neither ".." nor an extension can be part of a name.
bool AudioClip::IsValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string seg = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty()) return false;
        for (unsigned char c : seg)
            if (!std::isalnum(c) && c != '_' && c != '-') return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Builds clips (the constructor is private so that every clip comes from Load or Tone).
struct AudioClipFactory {
    // std::make_shared cannot reach the private constructor; this friend can.
    static std::shared_ptr<AudioClip> New() { return std::shared_ptr<AudioClip>(new AudioClip()); }
    static void SetTone(AudioClip& c, const std::string& name, AudioClipKind kind) {
        c.name_ = name;
        c.kind_ = kind;
        // The kind is mixed in so that an effect and a music clip of the same name get different
        // seeds.
        c.seed_ = Fnv1a(name) ^ (kind == AudioClipKind::Music ? 0x9E3779B9u : 0u);
        if (kind == AudioClipKind::Effect) {
            float seconds = 0.12f + static_cast<float>((c.seed_ >> 8) % 39) * 0.01f;
            c.samples_ = static_cast<int>(std::lround(seconds * AudioClip::ToneSampleRate));
            c.frequency_ = NoteFrequency(static_cast<int>(c.seed_ % 36));
        } else {
            // 8 notes of 0.3 s at 22050 Hz are 52920 samples. The length is then taken from the
            // rounded sample count, so it matches what TonePcm produces.
            c.samples_ = static_cast<int>(std::lround(kMusicNote * kMusicNotes * AudioClip::ToneSampleRate));
            c.frequency_ = NoteFrequency(MusicSemitone(c.seed_, 0));
        }
        c.length_ = static_cast<float>(c.samples_) / AudioClip::ToneSampleRate;
        c.file_.clear();
    }
    static void SetFile(AudioClip& c, const std::filesystem::path& file, float length) {
        // A non-empty path is what makes generated() false.
        c.file_ = file;
        c.length_ = length;
    }
};

AudioClipRef AudioClip::Tone(const std::string& name, AudioClipKind kind) {
    auto c = AudioClipFactory::New();
    AudioClipFactory::SetTone(*c, name, kind);
    return c;
}

AudioClipRef AudioClip::Load(const std::string& name, AudioClipKind kind) {
    if (!IsValidName(name)) {
        Log::Error("AudioClip.Load: '" + name + "' is not a sound name (letters, digits, '_', '-', '/' only)");
        return nullptr;
    }
    // By assets folder too, so that pointing the assets elsewhere (tests) finds that folder's files.
    static std::map<std::tuple<std::string, std::string, AudioClipKind>, AudioClipRef> cache;
    const std::filesystem::path base = Paths::AssetsRoot() / "sound";
    auto key = std::make_tuple(base.string(), name, kind);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto clip = AudioClipFactory::New();
    // The tone goes in first, so every failure below can simply leave the clip as it is.
    AudioClipFactory::SetTone(*clip, name, kind);
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = base / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto bytes = ReadFile(file);
        std::string why = "cannot be read";
        std::optional<float> length;
        if (bytes) length = std::string(ext) == ".wav" ? WavLength(*bytes, why) : OggLength(*bytes, why);
        if (length) {
            AudioClipFactory::SetFile(*clip, file, *length);
        } else {
            Log::Warning("AudioClip: '" + file.string() + "' " + why + "; a generated tone stands in");
        }
        // The first file that exists decides: a broken .wav is not followed by a try at the .ogg.
        break;
    }
    // Tones standing in for files are cached as well, so a file added later is not noticed while
    // the process runs.
    cache[key] = clip;
    return clip;
}

std::vector<int16_t> AudioClip::TonePcm() const {
    std::vector<int16_t> pcm(static_cast<size_t>(samples_));
    const float rate = static_cast<float>(ToneSampleRate);
    if (kind_ == AudioClipKind::Effect) {
        for (int n = 0; n < samples_; ++n) {
            float t = n / rate;
            // Rises over 5 ms to avoid a click at the start, then decays to e^-5, under 1% of the
            // peak, by the end of the clip.
            float env = std::min(1.0f, t / 0.005f) * std::exp(-5.0f * t / length_);
            pcm[n] = static_cast<int16_t>(std::lround(0.3f * 32767.0f * env * std::sin(2 * kPi * frequency_ * t)));
        }
        return pcm;
    }
    // 0.3 s at 22050 Hz is 6615 samples, and eight such notes fill the 52920 exactly. The clamp on
    // the note index matters only if changed constants round unevenly.
    const int perNote = static_cast<int>(std::lround(kMusicNote * rate));
    for (int n = 0; n < samples_; ++n) {
        int note = std::min(n / perNote, kMusicNotes - 1);
        float f = NoteFrequency(MusicSemitone(seed_, note));
        float local = (n - note * perNote) / rate;
        // A 10 ms rise and a 30 ms fall bring each note close to zero at its edges, which hides
        // the jump in frequency between notes and at the loop point.
        float env = std::min({1.0f, local / 0.01f, (kMusicNote - local) / 0.03f});
        env = std::max(env, 0.0f);
        pcm[n] = static_cast<int16_t>(std::lround(0.2f * 32767.0f * env * std::sin(2 * kPi * f * (n / rate))));
    }
    return pcm;
}

std::vector<uint8_t> AudioClip::ToneWav() const {
    std::vector<int16_t> pcm = TonePcm();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: the 44 header bytes less 8 are 36.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(ToneSampleRate);
    // Bytes per second: one channel of two-byte samples. The 2 and 16 below are the bytes per
    // sample frame and the bits per sample.
    put32(ToneSampleRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : pcm) put16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
