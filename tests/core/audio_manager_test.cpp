/*
 * Checks AudioManager on an Engine whose clock the tests advance by hand, with the audio driver
 * set to None. A played effect leaves two traces: a source in sfxPlayers that is busy for the
 * clip's length, and a mark in activeSfxSet that lasts that length in game time and blocks a
 * repeat. Tests must therefore advance the engine before they ask for the same effect again.
 * nChannelIndex tells which source took the last effect, and the helpers read the clip from there.
 * Music runs on its own looping source and has no such mark, so it can be restarted at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/text/Random.h"

using namespace engine;
using S = AudioManager::Sfx;
using B = AudioManager::Bgm;

namespace {

// A fresh engine and manager per test, so marks, volumes and the channel index never carry over.
// The helpers below read am, not the further managers that some tests make.
struct AudioManagerFixture : ::testing::Test {
    Engine eng;
    AudioManager* am = nullptr;

    void SetUp() override {
        // The driver is chosen before the manager exists, because activating the manager already
        // creates audio sources.
        AudioSystem::SetPreferredDriver(AudioDriver::None);
        // A fixed seed makes the random choice of variants the same on each run, so the tests that
        // collect every variant cannot fail now and then.
        Random::InitState(20240611);
        am = Make(4, 0.8f, 0.6f);
    }
    // As a scene does it: the values go in while the object is inactive.
    AudioManager* Make(int channels, float bgmVolume = 1, float sfxVolume = 1) {
        GameObject* g = GameObject::Create("AudioManager", nullptr, false);
        auto* m = g->AddComponent<AudioManager>();
        m->nChannels = channels;
        m->fBgmVolume = bgmVolume;
        m->fSfxVolume = sfxVolume;
        // The sources are built on activation from the fields above: with nChannels at 4,
        // sfxPlayers has four entries as soon as this returns.
        g->SetActive(true);
        return m;
    }
    int PlayingCount() const {
        int n = 0;
        for (auto* s : am->sfxPlayers) n += s->isPlaying() ? 1 : 0;
        return n;
    }
    // Uses the enum value as the index into sfxClips, which holds as long as the two lists keep
    // the same order; the first test guards that.
    float Len(S s) const { return am->sfxClips[static_cast<int>(s)]->length(); }
    // Names the clip last put on a source, even after it has ended. The source must have been
    // given a clip, as the pointer is not checked.
    std::string ClipOn(int source) const { return am->sfxPlayers[source]->clip->name(); }
};

}  // namespace

// Clips are found by enum number, so an enumerator inserted or moved without its clip would make
// effects play the wrong sound. The numbers are written out here to make such a shift fail by
// name.
TEST_F(AudioManagerFixture, ListsInTheirOrderWithOneClipEach) {
    struct Row {
        S sfx;
        int value;
        const char* name;
    };
    const Row rows[] = {
    {S::Attack1, 0, "Attack1"}, {S::Attack2, 1, "Attack2"}, {S::Attack3, 2, "Attack3"},
    {S::Attack4, 3, "Attack4"}, {S::Attack5, 4, "Attack5"}, {S::Bush_Atk, 5, "Bush_Atk"},
    {S::Bush_Die, 6, "Bush_Die"}, {S::Bush_Hit, 7, "Bush_Hit"}, {S::Critical1, 8, "Critical1"},
    {S::Critical2, 9, "Critical2"}, {S::DarkLightning, 10, "DarkLightning"}, {S::Coin1, 11, "Coin1"},
    {S::Coin2, 12, "Coin2"}, {S::DashSand, 13, "DashSand"}, {S::Electric4Dir, 14, "Electric4Dir"},
    {S::ElectricSlash, 15, "ElectricSlash"}, {S::FireBang, 16, "FireBang"},
    {S::FireCrossBang, 17, "FireCrossBang"}, {S::FireDoubleSmash, 18, "FireDoubleSmash"},
    {S::FireOrb, 19, "FireOrb"}, {S::FireSlash, 20, "FireSlash"}, {S::FireSpiral, 21, "FireSpiral"},
    {S::Fog, 22, "Fog"}, {S::IceCrystal, 23, "IceCrystal"}, {S::IceLion, 24, "IceLion"},
    {S::IceNeedle, 25, "IceNeedle"}, {S::IcePrison, 26, "IcePrison"}, {S::IceSword, 27, "IceSword"},
    {S::InventorySelect, 28, "InventorySelect"}, {S::itemGet, 29, "itemGet"},
    {S::LavaNeedle, 30, "LavaNeedle"}, {S::LevelUp, 31, "LevelUp"}, {S::LightBang, 32, "LightBang"},
    {S::Lightning, 33, "Lightning"}, {S::Manticora_Atk, 34, "Manticora_Atk"},
    {S::Manticora_Dead, 35, "Manticora_Dead"}, {S::Manticora_Hit, 36, "Manticora_Hit"},
    {S::Monster_Atk, 37, "Monster_Atk"}, {S::Monster_Die, 38, "Monster_Die"},
    {S::Monster_Hit, 39, "Monster_Hit"}, {S::Needle, 40, "Needle"}, {S::PetRebirth, 41, "PetRebirth"},
    {S::Pig_Atk, 42, "Pig_Atk"}, {S::Pig_Dead, 43, "Pig_Dead"}, {S::Pig_Hit, 44, "Pig_Hit"},
    {S::Potion, 45, "Potion"}, {S::Quest, 46, "Quest"}, {S::QuestAccept, 47, "QuestAccept"},
    {S::QuestClear, 48, "QuestClear"}, {S::QuestGiveup, 49, "QuestGiveup"}, {S::Rat_Atk, 50, "Rat_Atk"},
    {S::Rat_Hit, 51, "Rat_Hit"}, {S::Rat_Die, 52, "Rat_Die"}, {S::Return, 53, "Return"},
    {S::Revival, 54, "Revival"}, {S::Sell, 55, "Sell"}, {S::Buy, 56, "Buy"}, {S::Shop, 57, "Shop"},
    {S::Scissor, 58, "Scissor"}, {S::Sword, 59, "Sword"}, {S::Slash, 60, "Slash"},
    {S::Spider_Atk, 61, "Spider_Atk"}, {S::Spider_Die, 62, "Spider_Die"}, {S::Spider_Hit, 63, "Spider_Hit"},
    {S::Sprit_Atk, 64, "Sprit_Atk"}, {S::Sprit_Die, 65, "Sprit_Die"}, {S::Sprit_Hit, 66, "Sprit_Hit"},
    {S::StatUpgrade, 67, "StatUpgrade"}, {S::SwordSwing, 68, "SwordSwing"}, {S::Toad_Atk, 69, "Toad_Atk"},
    {S::Toad_Die, 70, "Toad_Die"}, {S::Toad_Hit, 71, "Toad_Hit"}, {S::Touch, 72, "Touch"},
    {S::Equip, 73, "Equip"}, {S::RemoveEquip, 74, "RemoveEquip"}, {S::UnLock, 75, "UnLock"},
    {S::ButtonTouch, 76, "ButtonTouch"}, {S::PopUp, 77, "PopUp"}, {S::UpgradeFail, 78, "UpgradeFail"},
    {S::UpgradeSuccess, 79, "UpgradeSuccess"}, {S::Wolf_Atk, 80, "Wolf_Atk"}, {S::Wolf_Die, 81, "Wolf_Die"},
    {S::Wolf_Hit, 82, "Wolf_Hit"}, {S::Crab_Atk, 83, "Crab_Atk"}, {S::Crab_Die, 84, "Crab_Die"},
    {S::Crab_Hit, 85, "Crab_Hit"}, {S::PopUpClose, 86, "PopUpClose"}, {S::GetPet, 87, "GetPet"},
    {S::Upgrading, 88, "Upgrading"}, {S::RandomSlot, 89, "RandomSlot"}, {S::DragonBreath, 90, "DragonBreath"},
    {S::MixFail, 91, "MixFail"}, {S::MixHole, 92, "MixHole"}, {S::Mixing, 93, "Mixing"},
    {S::MixSuccess, 94, "MixSuccess"}, {S::PetSkillCharge, 95, "PetSkillCharge"},
    {S::RebirthFog, 96, "RebirthFog"}, {S::RebirthWhiteOut, 97, "RebirthWhiteOut"},
    {S::TrollEarthQauke, 98, "TrollEarthQauke"}, {S::TrollSoarStone, 99, "TrollSoarStone"},
    {S::AwakeSfx, 100, "AwakeSfx"}, {S::ItemMixSfx, 101, "ItemMixSfx"}, {S::SkillLevelUp, 102, "SkillLevelUp"},
    {S::FightPower, 103, "FightPower"}, {S::AwakeReturn, 104, "AwakeReturn"},
    {S::AwakeReset, 105, "AwakeReset"}, {S::SteamFlare, 106, "SteamFlare"}, {S::SpillHail, 107, "SpillHail"},
    {S::FlameCircle, 108, "FlameCircle"}, {S::ChargeLightning, 109, "ChargeLightning"},
    {S::ElectricBomber, 110, "ElectricBomber"}, {S::HelixStorm, 111, "HelixStorm"}, {S::Wisp, 112, "Wisp"},
    {S::Heal, 113, "Heal"}, {S::FoxFire, 114, "FoxFire"}, {S::HellFire, 115, "HellFire"},
    {S::SplashWind, 116, "SplashWind"}, {S::GravityZone, 117, "GravityZone"},
    {S::RevengeNature, 118, "RevengeNature"}, {S::WaveSphere, 119, "WaveSphere"},
    {S::MachSlash, 120, "MachSlash"}, {S::Thunderbolt, 121, "Thunderbolt"}, {S::RockBlast, 122, "RockBlast"},
    {S::DrawPet, 123, "DrawPet"}, {S::ArrowShot, 124, "ArrowShot"}, {S::BulletShot, 125, "BulletShot"},
    {S::EnergySword, 126, "EnergySword"}, {S::Boomerang, 127, "Boomerang"},
    {S::ChainGlacier, 128, "ChainGlacier"}, {S::Laser, 129, "Laser"}, {S::EnergyBall, 130, "EnergyBall"},
    {S::DarkBurnFlame, 131, "DarkBurnFlame"}, {S::Warning, 132, "Warning"},
    {S::UpgradeSound, 133, "UpgradeSound"}, {S::StagePlayerLevelUp, 134, "StagePlayerLevelUp"},
    {S::Taming, 135, "Taming"},
    };
    // Both sizes are asserted before the loop, which indexes sfxClips up to 135 and would read
    // past the end of a shorter list.
    ASSERT_EQ(std::size(rows), 136u);
    ASSERT_EQ(am->sfxClips.size(), 136u);
    for (const Row& r : rows) {
        EXPECT_EQ(static_cast<int>(r.sfx), r.value) << r.name;
        ASSERT_TRUE(am->sfxClips[r.value]) << r.name;
        EXPECT_EQ(am->sfxClips[r.value]->name(), r.name);
        EXPECT_EQ(am->sfxClips[r.value]->kind(), AudioClipKind::Effect);
    }
    const std::pair<B, const char*> music[] = {{B::Battle1, "Battle1"}, {B::Battle2, "Battle2"}, {B::Battle3, "Battle3"},
                                               {B::Main1, "Main1"},     {B::Main2, "Main2"},     {B::Start, "Start"}};
    ASSERT_EQ(am->bgmClip.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<int>(music[i].first), i);
        EXPECT_EQ(am->bgmClip[i]->name(), music[i].second);
        EXPECT_EQ(am->bgmClip[i]->kind(), AudioClipKind::Music);
    }
}

TEST_F(AudioManagerFixture, CreationPublishesAndBuildsTheSources) {
    EXPECT_EQ(AudioManager::instance, am);
    Transform* bgm = am->transform()->Find("PlayerBgm");
    Transform* sfx = am->transform()->Find("PlayerSfx");
    ASSERT_TRUE(bgm && sfx);
    // Comparing the whole list, not just its first element, also proves that the child holds no
    // second music source.
    EXPECT_EQ(bgm->gameObject()->GetComponents<AudioSource>(), std::vector<AudioSource*>{am->bgmPlayer});
    EXPECT_TRUE(am->bgmPlayer->loop);
    EXPECT_FALSE(am->bgmPlayer->playOnAwake);
    EXPECT_FLOAT_EQ(am->bgmPlayer->volume(), 0.8f);
    EXPECT_FALSE(am->bgmPlayer->isPlaying());
    EXPECT_EQ(sfx->gameObject()->GetComponents<AudioSource>(), am->sfxPlayers) << "in the order made";
    ASSERT_EQ(am->sfxPlayers.size(), 4u);
    for (auto* s : am->sfxPlayers) {
        EXPECT_FLOAT_EQ(s->volume(), 0.6f);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(am->activeSfxSet.empty());

    // A second manager makes its own sources but leaves the published one while it lives.
    AudioManager* second = Make(2);
    EXPECT_EQ(AudioManager::instance, am);
    EXPECT_EQ(second->sfxPlayers.size(), 2u);
    EXPECT_NE(second->bgmPlayer, am->bgmPlayer);
    // Destruction takes effect as the frame advances, hence the step before the check. The
    // published pointer then becomes null; it does not pass to the second manager, which is still
    // alive.
    GameObject::Destroy(am->gameObject());
    eng.AdvanceFrames(1);
    EXPECT_EQ(AudioManager::instance, nullptr);
}

TEST_F(AudioManagerFixture, AnEffectAlreadyPlayingIsNotStartedAgain) {
    am->PlaySfx(S::ButtonTouch);
    EXPECT_EQ(PlayingCount(), 1);
    EXPECT_EQ(ClipOn(0), "ButtonTouch");
    EXPECT_EQ(am->activeSfxSet, (std::set<S>{S::ButtonTouch}));
    // Three of the four sources are still free here, so it is the mark that refuses the repeat and
    // not a lack of channels.
    am->PlaySfx(S::ButtonTouch);
    EXPECT_EQ(PlayingCount(), 1) << "asked twice within its length: played once";

    am->PlaySfx(S::PopUp);
    EXPECT_EQ(PlayingCount(), 2) << "a different effect plays on the next free source";
    EXPECT_EQ(ClipOn(1), "PopUp");
    // Source 0 is busy with ButtonTouch, so the search moved on by one and stayed at the source it
    // took.
    EXPECT_EQ(am->nChannelIndex, 1);

    // Waits for the longer of the two clips, so that both marks have ended and sources 0 and 1 are
    // both free. Otherwise the next check could not tell where the search begins: from 0 it would
    // pick source 0, from 1 it picks source 1.
    eng.Advance(std::max(Len(S::ButtonTouch), Len(S::PopUp)) + 0.05);
    EXPECT_TRUE(am->activeSfxSet.empty());
    am->PlaySfx(S::ButtonTouch);
    EXPECT_EQ(ClipOn(1), "ButtonTouch") << "the search starts at the source used last";
    EXPECT_EQ(am->nChannelIndex, 1);
}

// The mark waits on game time: faster game, shorter mark; stopped game, no end at all.
TEST_F(AudioManagerFixture, TheMarkEndsAfterTheClipsLengthOfGameTime) {
    const float len = Len(S::Warning);
    struct Case {
        float timeScale;
        double before, after;  // real seconds: still marked, then not
    };
    // Each case looks 0.05 s before and after the expected end. For a clip of 0.4 s at double
    // speed the mark should last 0.2 real seconds, so it is checked at 0.15 and at 0.25.
    for (Case k : {Case{1, len - 0.05, len + 0.05}, Case{2, len / 2 - 0.05, len / 2 + 0.05}}) {
        SCOPED_TRACE(k.timeScale);
        Time::SetTimeScale(k.timeScale);
        am->PlaySfx(S::Warning);
        eng.Advance(k.before);
        EXPECT_TRUE(am->activeSfxSet.count(S::Warning));
        eng.Advance(k.after - k.before);
        EXPECT_FALSE(am->activeSfxSet.count(S::Warning));
        // At double speed the mark ends before the sound does, as sound runs in real time. The
        // extra second lets the source fall silent before the next case.
        eng.Advance(1);
    }
    Time::SetTimeScale(0);
    am->PlaySfx(S::Warning);
    eng.Advance(10);
    EXPECT_FALSE(am->sfxPlayers[am->nChannelIndex]->isPlaying()) << "the sound itself is over";
    EXPECT_TRUE(am->activeSfxSet.count(S::Warning)) << "but its mark waits for game time";
    int before = PlayingCount();
    am->PlaySfx(S::Warning);
    EXPECT_EQ(PlayingCount(), before) << "not heard again while time stands";
    Time::SetTimeScale(1);
    // None of the mark's time passed during the ten stopped seconds, so the clip's full length
    // still has to run once the scale is back at 1.
    eng.Advance(len + 0.05);
    EXPECT_FALSE(am->activeSfxSet.count(S::Warning));
}

// Asking for a group's head plays one clip of the group at random, while any other member plays
// just itself. The mark is kept under the effect asked for, not the clip picked: if Attack1 picks
// Attack3, the set still holds Attack1 alone.
TEST_F(AudioManagerFixture, GroupHeadsPickAVariantAndHoldTheMarkUnderTheHead) {
    struct Case {
        S head;
        std::set<std::string> variants;
    };
    const Case cases[] = {
        {S::Attack1, {"Attack1", "Attack2", "Attack3", "Attack4", "Attack5"}},
        {S::Critical1, {"Critical1", "Critical2"}},
        {S::Coin1, {"Coin1", "Coin2"}},
        {S::ButtonTouch, {"ButtonTouch"}},
        {S::Attack2, {"Attack2"}},  // not a head
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.head));
        std::set<std::string> heard;
        // Forty rounds are ample for the largest group: with five equally likely variants, a given
        // one is missed with a chance of 0.8^40, about 0.013%.
        for (int i = 0; i < 40; ++i) {
            am->PlaySfx(k.head);
            heard.insert(ClipOn(am->nChannelIndex));
            EXPECT_EQ(am->activeSfxSet, (std::set<S>{k.head}));
            int playing = PlayingCount();
            am->PlaySfx(k.head);
            EXPECT_EQ(PlayingCount(), playing) << "every variant is held back by the head's mark";
            eng.Advance(0.55);  // longer than any effect tone
        }
        // Set equality works both ways: each variant was heard at least once, and no clip from
        // outside the group was.
        EXPECT_EQ(heard, k.variants);
    }
}

TEST_F(AudioManagerFixture, WithEverySourceBusyAnEffectIsDroppedUnmarked) {
    AudioManager* two = Make(2);
    two->PlaySfx(S::PopUp);
    two->PlaySfx(S::PopUpClose);
    two->PlaySfx(S::Touch);
    EXPECT_EQ(two->activeSfxSet, (std::set<S>{S::PopUp, S::PopUpClose})) << "Touch was silent and not marked";
    // 77 and 86 are the list positions of PopUp and PopUpClose. The shorter length is enough,
    // since Touch needs just one free source.
    const float first = std::min(two->sfxClips[77]->length(), two->sfxClips[86]->length());
    eng.Advance(first + 0.02);
    two->PlaySfx(S::Touch);
    EXPECT_TRUE(two->activeSfxSet.count(S::Touch)) << "asked again once a source is free";

    // A manager with zero channels is a valid setup: the search for a source must cope with an
    // empty list and leave no mark behind.
    AudioManager* none = Make(0);
    none->PlaySfx(S::Touch);
    EXPECT_TRUE(none->sfxPlayers.empty());
    EXPECT_TRUE(none->activeSfxSet.empty()) << "with no source every effect is silent";
}

TEST_F(AudioManagerFixture, VolumesComeFromTheHubAndReachEverySource) {
    GameManager* hub = GameObject::Create("GameManager")->AddComponent<GameManager>();
    hub->fBGMScale = 0.25f;
    hub->fSFXScale = 0.0f;  // a slider at 0 silences the channel
    am->SetVolume();
    EXPECT_FLOAT_EQ(am->fBgmVolume, 0.25f);
    EXPECT_FLOAT_EQ(am->fSfxVolume, 0.0f);
    EXPECT_FLOAT_EQ(am->bgmPlayer->volume(), 0.25f);
    for (auto* s : am->sfxPlayers) EXPECT_FLOAT_EQ(s->volume(), 0.0f);

    // The settings screen writes the fields and calls UpdateData.
    am->fSfxVolume = 0.7f;
    // One source is put out of step with the others, to show that UpdateData writes the volume to
    // each source whatever it had before.
    am->sfxPlayers[2]->SetVolume(0.1f);
    am->UpdateData();
    for (auto* s : am->sfxPlayers) EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    // UpdateData is deliberately not called after this change, so the new volume can reach the
    // source only through PlaySfx itself.
    am->fSfxVolume = 0.4f;
    am->PlaySfx(S::Equip);
    EXPECT_FLOAT_EQ(am->sfxPlayers[am->nChannelIndex]->volume(), 0.4f) << "a started effect takes fSfxVolume";

    GameObject::Destroy(hub->gameObject());
    eng.AdvanceFrames(1);
    // The capture has to exist before SetVolume runs in order to catch its message. Without a hub
    // the volume read earlier, 0.25, stays in force.
    LogCapture log;
    am->SetVolume();
    EXPECT_FLOAT_EQ(am->fBgmVolume, 0.25f);
    EXPECT_TRUE(log.Contains("no hub"));
}

TEST_F(AudioManagerFixture, MusicPicksAVariantLoopsAndStops) {
    struct Case {
        B bgm;
        std::set<std::string> pieces;
    };
    const Case cases[] = {{B::Main1, {"Main1", "Main2"}}, {B::Battle1, {"Battle1", "Battle2", "Battle3"}},
                          {B::Start, {"Start"}}, {B::Main2, {"Main2"}}};
    // Set on the source alone, so it differs from fBgmVolume, which is 0.8. If PlayBgm applied the
    // field again, the check after the loop would read 0.8.
    am->bgmPlayer->SetVolume(0.3f);
    for (const Case& k : cases) {
        std::set<std::string> heard;
        // No time passes between rounds, so from the second call on each one interrupts a piece
        // that is still playing. Effects would be held back here by their mark.
        for (int i = 0; i < 30; ++i) {
            am->PlayBgm(k.bgm);  // restarts a playing piece with a fresh pick
            ASSERT_TRUE(am->bgmPlayer->isPlaying());
            heard.insert(am->bgmPlayer->clip->name());
        }
        EXPECT_EQ(heard, k.pieces);
    }
    EXPECT_FLOAT_EQ(am->bgmPlayer->volume(), 0.3f) << "PlayBgm leaves the volume alone";
    eng.Advance(30);
    EXPECT_TRUE(am->bgmPlayer->isPlaying()) << "music loops";
    am->StopBgm();
    EXPECT_FALSE(am->bgmPlayer->isPlaying());
    // Stopping music that is already stopped must change nothing, so callers need not check first.
    am->StopBgm();
    EXPECT_FALSE(am->bgmPlayer->isPlaying());
}
