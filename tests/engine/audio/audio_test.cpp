/*
 * Checks sound clips, sources and the voice pool by advancing an Engine's clock rather than by
 * listening. A global environment prefers the driver None before the first test, so the fixture's
 * sources keep their playing state with no device. The clip tests need no Engine: they load
 * generated tones, or small files written into a temporary assets root. The two mixer tests at the
 * end choose their driver through the preference and SDL_AUDIODRIVER, both of which have to be set
 * before their Engine is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// GoogleTest calls SetUp once before the first test runs, so the preference is in place before a
// fixture builds its Engine.
struct SilentDriver : ::testing::Environment {
    void SetUp() override { AudioSystem::SetPreferredDriver(AudioDriver::None); }
};
// Initialising this variable is what registers the environment, ahead of main. GoogleTest owns the
// object and deletes it, so it must not be deleted here.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new SilentDriver);

// A throw-away assets folder with a sound/ folder in it.
struct TempAssets {
    fs::path root;
    // Member initialisers run before the constructor's body, so this holds the root from before
    // SetAssetsRoot replaces it.
    fs::path previous = Paths::AssetsRoot();
    TempAssets() {
        // The process id keeps test programs that run side by side out of each other's folder. Two
        // TempAssets alive in one process would share one.
        root = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "sound");
        Paths::SetAssetsRoot(root);
    }
    ~TempAssets() {
        Paths::SetAssetsRoot(previous);
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing a filesystem
        // error, which would end the program if it left a destructor.
        fs::remove_all(root, ec);
    }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        // The stream closes when Write returns, so the bytes are in the file before a test loads
        // it.
        std::ofstream out(root / "sound" / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    // Lowest byte first, whatever the machine's own order: 44100 (0xAC44) becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put64(std::vector<uint8_t>& v, uint64_t x) {
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// An Ogg Vorbis skeleton: the identification page and a last page ending at `samples`.
std::vector<uint8_t> OggVorbis(uint32_t rate, uint64_t samples) {
    std::vector<uint8_t> f;
    // Appends one page holding one packet. The single length byte works only for packets below 255
    // bytes, since 255 would mean that the packet goes on; the two used here have 30 and 20.
    auto page = [&](uint8_t flags, uint64_t granule, const std::vector<uint8_t>& packet) {
        for (char c : std::string("OggS")) f.push_back(static_cast<uint8_t>(c));
        f.push_back(0);
        f.push_back(flags);
        Put64(f, granule);
        Put32(f, 1);  // serial
        Put32(f, 0);  // sequence
        Put32(f, 0);  // checksum (not read)
        f.push_back(1);
        f.push_back(static_cast<uint8_t>(packet.size()));
        f.insert(f.end(), packet.begin(), packet.end());
    };
    // The packet type, the codec name, version, channel count and rate take 16 bytes. The resize
    // pads them with zeros to the 30 bytes of a full identification packet.
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(id, 0);
    id.push_back(2);
    Put32(id, rate);
    id.resize(30, 0);
    page(2, 0, id);
    // The packet's content is filler. What counts is the page's position, which divided by the
    // rate gives the length.
    page(4, samples, std::vector<uint8_t>(20, 0x55));
    return f;
}

struct AudioFixture : ::testing::Test {
    Engine eng;
    AudioSystem& sys() { return Engine::Get().GetSystem<AudioSystem>(); }
    // The default clip is loaded anew at each call that omits it. Passing nullptr gives a source
    // without a clip, which the refusal test needs.
    AudioSource* Source(const std::string& name, AudioClipRef clip = AudioClip::Load("ButtonTouch")) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
};

}  // namespace

TEST(AudioClipTest, GeneratedTonesAreFixedByTheirName) {
    AudioClipRef a = AudioClip::Load("ButtonTouch");
    ASSERT_TRUE(a);
    EXPECT_EQ(AudioClip::Load("ButtonTouch"), a) << "cached";
    EXPECT_TRUE(a->generated());
    // Tone is called directly here, so the result is compared by its length, pitch and samples and
    // not as the same clip.
    AudioClipRef again = AudioClip::Tone("ButtonTouch", AudioClipKind::Effect);
    EXPECT_EQ(again->length(), a->length());
    EXPECT_EQ(again->toneFrequency(), a->toneFrequency());
    EXPECT_EQ(again->TonePcm(), a->TonePcm());

    // Sets keep only distinct values, so their sizes tell how many of the eight names differ.
    // Requiring four leaves room for names that happen to share a length or a pitch.
    std::set<float> lengths, pitches;
    for (const char* n : {"Attack1", "Attack2", "Coin1", "PopUp", "PopUpClose", "Laser", "Warning", "Taming"}) {
        AudioClipRef c = AudioClip::Load(n);
        EXPECT_GE(c->length(), 0.12f - 1e-6f) << n;
        EXPECT_LE(c->length(), 0.50f + 1e-6f) << n;
        lengths.insert(c->length());
        pitches.insert(c->toneFrequency());
        std::vector<int16_t> pcm = c->TonePcm();
        // The sample count is rounded to the nearest whole number. Cutting off the fraction would
        // lose a sample whenever float error puts the product just below it.
        EXPECT_EQ(pcm.size(), static_cast<size_t>(std::lround(c->length() * AudioClip::ToneSampleRate)));
        int peak = 0;
        // Widened to int, where the magnitude of -32768 fits; it has no positive counterpart in 16
        // bits.
        for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << n << " is audible";
    }
    EXPECT_GE(lengths.size(), 4u) << "names give different tones";
    EXPECT_GE(pitches.size(), 4u);

    AudioClipRef music = AudioClip::Load("Battle1", AudioClipKind::Music);
    EXPECT_NE(music, AudioClip::Load("Battle1")) << "music and effect of one name are two clips";
    EXPECT_FLOAT_EQ(music->length(), 2.4f);
    std::vector<uint8_t> wav = music->ToneWav();
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // A 44-byte header, then two bytes for each 16-bit sample: 1000 samples would make 2044 bytes.
    EXPECT_EQ(wav.size(), 44 + 2 * music->TonePcm().size());
}

TEST(AudioClipTest, FilesGiveTheirOwnLengths) {
    // Must stand before the loads, which look in its sound folder. The names below are loaded
    // nowhere else in these tests, since a clip loaded earlier could come back from the cache.
    TempAssets assets;
    assets.Write("Ding.wav", AudioClip::Tone("anything", AudioClipKind::Effect)->ToneWav());
    // 88200 + 22050 = 110250 samples at 44100 a second make the 2.5 s expected below.
    assets.Write("Theme.ogg", OggVorbis(44100, 88200 + 22050));
    // A RIFF/WAVE header with no chunk after it, so there is neither a format nor data to take a
    // length from.
    assets.Write("Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    AudioClipRef ding = AudioClip::Load("Ding");
    EXPECT_FALSE(ding->generated());
    EXPECT_EQ(ding->file(), assets.root / "sound" / "Ding.wav");
    EXPECT_FLOAT_EQ(ding->length(), AudioClip::Tone("anything", AudioClipKind::Effect)->length());
    AudioClipRef theme = AudioClip::Load("Theme", AudioClipKind::Music);
    EXPECT_FALSE(theme->generated());
    EXPECT_FLOAT_EQ(theme->length(), 2.5f);

    LogCapture log;
    AudioClipRef broken = AudioClip::Load("Broken");
    EXPECT_TRUE(broken->generated()) << "a tone stands in";
    EXPECT_TRUE(log.Contains("Broken.wav")) << "and the file is named in the log";
}

TEST(AudioClipTest, NamesThatWouldLeaveTheSoundFolderAreRefused) {
    LogCapture log;
    for (const char* bad : {"", "../secret", "/etc/passwd", "a//b", "sfx/", "a b", "x.wav"}) {
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
    }
    // One message for each refused name, so this number has to follow the list above when a name
    // is added. The accepted name below shows that a subfolder, an underscore, a digit and a
    // hyphen are allowed.
    EXPECT_EQ(log.Count("not a sound name"), 7);
    EXPECT_NE(AudioClip::Load("sfx/Hit_2-b"), nullptr);
}

TEST_F(AudioFixture, ASourcePlaysForItsClipsLengthInRealTime) {
    EXPECT_EQ(sys().driver(), AudioDriver::None);
    AudioSource* s = Source("sfx");
    const float len = s->clip->length();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Paused game time does not hold the sound back.
    Time::SetTimeScale(0);
    // The two advances end 0.05 s before and 0.05 s after the clip's end. That margin is three
    // frames of 1/60 s, so rounding to whole frames cannot tip either check.
    eng.Advance(len - 0.05);
    EXPECT_TRUE(s->isPlaying());
    eng.Advance(0.1);
    EXPECT_FALSE(s->isPlaying()) << "over after its length";
    Time::SetTimeScale(1);

    s->loop = true;
    s->Play();
    eng.Advance(5 * len);
    EXPECT_TRUE(s->isPlaying()) << "a loop goes on";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "deactivating stops it";
    // Showing the object again does not resume the sound; it takes another Play.
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, VolumeAndRefusedPlays) {
    AudioSource* s = Source("sfx");
    // Volumes are held to the range 0 to 1: 1.7 is kept as 1 and -0.2 as 0.
    s->SetVolume(1.7f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetVolume(-0.2f);
    EXPECT_EQ(s->volume(), 0.0f);

    LogCapture log;
    AudioSource* empty = Source("empty", nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(log.Contains("has no clip"));
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("disabled or inactive"));

    // Created inactive so that the clip and playOnAwake are set before SetActive(true) enables the
    // source, the moment at which it starts by itself.
    GameObject* later = GameObject::Create("later", nullptr, false);
    auto* auto_ = later->AddComponent<AudioSource>();
    auto_->clip = AudioClip::Load("PopUp");
    auto_->playOnAwake = true;
    later->SetActive(true);
    EXPECT_TRUE(auto_->isPlaying()) << "plays on becoming enabled";
}

TEST_F(AudioFixture, VoicesAreReusedAndThePoolGrows) {
    std::vector<AudioSource*> s;
    for (int i = 0; i < 3; ++i) s.push_back(Source("s" + std::to_string(i)));
    // A source holds a voice from the time it is added, not from Play: nothing has played yet, and
    // voices 0 to 2 are taken.
    EXPECT_EQ(sys().VoiceCount(), 3);
    EXPECT_EQ(s[0]->voice(), 0);
    EXPECT_EQ(s[2]->voice(), 2);
    GameObject::Destroy(s[1]->gameObject());
    // Destroy takes full effect at the end of a frame, so one has to pass before the voice counts
    // as free.
    eng.AdvanceFrames(1);
    EXPECT_EQ(sys().VoicesInUse(), 2);
    AudioSource* fresh = Source("fresh");
    EXPECT_EQ(fresh->voice(), 1) << "the freed voice is taken again";
    EXPECT_EQ(sys().VoiceCount(), 3);
    Source("more");
    EXPECT_EQ(sys().VoiceCount(), 4) << "grows when every voice is taken";
    // Several sources play at once, each on its own voice.
    for (auto* x : {s[0], s[2], fresh}) x->Play();
    EXPECT_TRUE(s[0]->isPlaying() && s[2]->isPlaying() && fresh->isPlaying());
}

// SDL's dummy output stands in for a sound card: the mixer path decodes and plays for real, and
// the playing state follows the same clock as without a device.
TEST(AudioMixerTest, TheMixerDriverPlaysOnADummyDevice) {
    const char* had = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text that getenv pointed to. Afterwards `had`
    // only tells whether the variable was set.
    std::string previous = had ? had : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::SetPreferredDriver(AudioDriver::Auto);
    {
        Engine eng;
        AudioSystem& sys = eng.GetSystem<AudioSystem>();
        if (sys.driver() != AudioDriver::Mixer) {
            AudioSystem::SetPreferredDriver(AudioDriver::None);
            GTEST_SKIP() << "no SDL dummy audio driver here";
        }
        auto* music = GameObject::Create("bgm")->AddComponent<AudioSource>();
        music->clip = AudioClip::Load("Main1", AudioClipKind::Music);
        music->loop = true;
        auto* sfx = GameObject::Create("sfx")->AddComponent<AudioSource>();
        sfx->clip = AudioClip::Load("Coin1");
        music->Play();
        sfx->Play();
        sfx->SetVolume(0.5f);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(sfx->isPlaying());
        // Long enough for the effect to end, while the looping music carries on.
        eng.Advance(sfx->clip->length() + 0.05);
        EXPECT_FALSE(sfx->isPlaying());
        EXPECT_TRUE(music->isPlaying());
        music->Stop();
        EXPECT_FALSE(music->isPlaying());
    }
    AudioSystem::SetPreferredDriver(AudioDriver::None);
    if (had) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// No device to open: the system falls back to the silent driver, says so once, and sources keep
// their playing state by the clock.
TEST(AudioMixerTest, WithoutADeviceTheSystemRunsSilent) {
    const char* had = std::getenv("SDL_AUDIODRIVER");
    std::string previous = had ? had : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    AudioSystem::SetPreferredDriver(AudioDriver::Mixer);
    {
        // Made before the Engine so that it hears the messages of the start-up, among them the one
        // about running silent.
        LogCapture log;
        Engine eng;
        AudioSystem& sys = eng.GetSystem<AudioSystem>();
        EXPECT_EQ(sys.driver(), AudioDriver::None);
        EXPECT_EQ(log.Count("the game runs silent"), 1);
        auto* sfx = GameObject::Create("sfx")->AddComponent<AudioSource>();
        sfx->clip = AudioClip::Load("Coin1");
        sfx->Play();
        EXPECT_TRUE(sfx->isPlaying());
        eng.Advance(sfx->clip->length() + 0.05);
        EXPECT_FALSE(sfx->isPlaying());
    }
    AudioSystem::SetPreferredDriver(AudioDriver::None);
    // A variable that was not set before is removed, because one set to an empty text is not the
    // same as none.
    if (had) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
