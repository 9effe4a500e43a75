#pragma once
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// The game's one sound service: a music source and a fixed pool of effect sources on two child
// objects, the music list Bgm and the effect list Sfx (each indexes its clip list), and the two
// volumes of the settings screen. An effect already counted as playing is not started again
// until its clip's length of game time has passed.
//
// Scene values are read when the manager first becomes active, so a scene sets them on an
// inactive object: the clip lists (by default the clips named after the lists' values), the
// number of effect sources and the two starting volumes.
class AudioManager : public engine::Component {
public:
    enum class Bgm : int {
        Battle1 = 0,
        Battle2 = 1,
        Battle3 = 2,
        Main1 = 3,
        Main2 = 4,
        Start = 5,
    };

    enum class Sfx : int {
        Attack1 = 0,
        Attack2 = 1,
        Attack3 = 2,
        Attack4 = 3,
        Attack5 = 4,
        Bush_Atk = 5,
        Bush_Die = 6,
        Bush_Hit = 7,
        Critical1 = 8,
        Critical2 = 9,
        DarkLightning = 10,
        Coin1 = 11,
        Coin2 = 12,
        DashSand = 13,
        Electric4Dir = 14,
        ElectricSlash = 15,
        FireBang = 16,
        FireCrossBang = 17,
        FireDoubleSmash = 18,
        FireOrb = 19,
        FireSlash = 20,
        FireSpiral = 21,
        Fog = 22,
        IceCrystal = 23,
        IceLion = 24,
        IceNeedle = 25,
        IcePrison = 26,
        IceSword = 27,
        InventorySelect = 28,
        itemGet = 29,
        LavaNeedle = 30,
        LevelUp = 31,
        LightBang = 32,
        Lightning = 33,
        Manticora_Atk = 34,
        Manticora_Dead = 35,
        Manticora_Hit = 36,
        Monster_Atk = 37,
        Monster_Die = 38,
        Monster_Hit = 39,
        Needle = 40,
        PetRebirth = 41,
        Pig_Atk = 42,
        Pig_Dead = 43,
        Pig_Hit = 44,
        Potion = 45,
        Quest = 46,
        QuestAccept = 47,
        QuestClear = 48,
        QuestGiveup = 49,
        Rat_Atk = 50,
        Rat_Hit = 51,
        Rat_Die = 52,
        Return = 53,
        Revival = 54,
        Sell = 55,
        Buy = 56,
        Shop = 57,
        Scissor = 58,
        Sword = 59,
        Slash = 60,
        Spider_Atk = 61,
        Spider_Die = 62,
        Spider_Hit = 63,
        Sprit_Atk = 64,
        Sprit_Die = 65,
        Sprit_Hit = 66,
        StatUpgrade = 67,
        SwordSwing = 68,
        Toad_Atk = 69,
        Toad_Die = 70,
        Toad_Hit = 71,
        Touch = 72,
        Equip = 73,
        RemoveEquip = 74,
        UnLock = 75,
        ButtonTouch = 76,
        PopUp = 77,
        UpgradeFail = 78,
        UpgradeSuccess = 79,
        Wolf_Atk = 80,
        Wolf_Die = 81,
        Wolf_Hit = 82,
        Crab_Atk = 83,
        Crab_Die = 84,
        Crab_Hit = 85,
        PopUpClose = 86,
        GetPet = 87,
        Upgrading = 88,
        RandomSlot = 89,
        DragonBreath = 90,
        MixFail = 91,
        MixHole = 92,
        Mixing = 93,
        MixSuccess = 94,
        PetSkillCharge = 95,
        RebirthFog = 96,
        RebirthWhiteOut = 97,
        TrollEarthQauke = 98,
        TrollSoarStone = 99,
        AwakeSfx = 100,
        ItemMixSfx = 101,
        SkillLevelUp = 102,
        FightPower = 103,
        AwakeReturn = 104,
        AwakeReset = 105,
        SteamFlare = 106,
        SpillHail = 107,
        FlameCircle = 108,
        ChargeLightning = 109,
        ElectricBomber = 110,
        HelixStorm = 111,
        Wisp = 112,
        Heal = 113,
        FoxFire = 114,
        HellFire = 115,
        SplashWind = 116,
        GravityZone = 117,
        RevengeNature = 118,
        WaveSphere = 119,
        MachSlash = 120,
        Thunderbolt = 121,
        RockBlast = 122,
        DrawPet = 123,
        ArrowShot = 124,
        BulletShot = 125,
        EnergySword = 126,
        Boomerang = 127,
        ChainGlacier = 128,
        Laser = 129,
        EnergyBall = 130,
        DarkBurnFlame = 131,
        Warning = 132,
        UpgradeSound = 133,
        StagePlayerLevelUp = 134,
        Taming = 135,
    };

    static AudioManager* instance;

    AudioManager();
    AudioManager(const AudioManager&) = delete;
    ~AudioManager() override;

    std::vector<engine::AudioClipRef> bgmClip;  // one per Bgm value, in Bgm order
    float fBgmVolume = 1.0f;                    // 0 to 1, the hub's fBGMScale
    engine::AudioSource* bgmPlayer = nullptr;
    std::vector<engine::AudioClipRef> sfxClips;  // one per Sfx value, in Sfx order
    float fSfxVolume = 1.0f;                     // 0 to 1, the hub's fSFXScale
    int nChannels = 16;
    std::vector<engine::AudioSource*> sfxPlayers;
    int nChannelIndex = 0;
    std::set<Sfx> activeSfxSet;

    void PlaySfx(Sfx sfx);
    void PlayBgm(Bgm bgm);
    void StopBgm();
    // Takes the hub's fBGMScale and fSFXScale, then UpdateData.
    void SetVolume();
    // Puts fBgmVolume on the music source and fSfxVolume on every effect source.
    void UpdateData();
    // Builds the sources; run once, when the manager is created.
    void Init();
    engine::Routine RemoveFromActiveSet(Sfx sfx, float clipLength);

    void Awake() override;
    void OnDestroy() override;
};
