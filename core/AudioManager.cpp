/*
 * Plays the game's music and sound effects by enum value. The constructor loads the clips and
 * Awake builds the sources, so a play request before Awake finds no source to use. PlaySfx takes a
 * free source from the pool, marks the effect in activeSfxSet and starts RemoveFromActiveSet,
 * which clears the mark later. Volumes are kept in two fields: SetVolume copies them from
 * GameManager, and UpdateData puts them on the sources.
 */
#include "core/AudioManager.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/text/Random.h"

AudioManager* AudioManager::instance = nullptr;

namespace {

// The lists' names, in their order: each value's default clip carries its name.
const char* const kBgmNames[] = {"Battle1", "Battle2", "Battle3", "Main1", "Main2", "Start"};
// The position of a name is the number of its Sfx value, since PlaySfx indexes the clips with it.
// A new effect must go in at the same place in both lists.
const char* const kSfxNames[] = {
    "Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Bush_Atk", "Bush_Die", "Bush_Hit", "Critical1",
    "Critical2", "DarkLightning", "Coin1", "Coin2", "DashSand", "Electric4Dir", "ElectricSlash", "FireBang",
    "FireCrossBang", "FireDoubleSmash", "FireOrb", "FireSlash", "FireSpiral", "Fog", "IceCrystal", "IceLion",
    "IceNeedle", "IcePrison", "IceSword", "InventorySelect", "itemGet", "LavaNeedle", "LevelUp", "LightBang",
    "Lightning", "Manticora_Atk", "Manticora_Dead", "Manticora_Hit", "Monster_Atk", "Monster_Die",
    "Monster_Hit", "Needle", "PetRebirth", "Pig_Atk", "Pig_Dead", "Pig_Hit", "Potion", "Quest", "QuestAccept",
    "QuestClear", "QuestGiveup", "Rat_Atk", "Rat_Hit", "Rat_Die", "Return", "Revival", "Sell", "Buy", "Shop",
    "Scissor", "Sword", "Slash", "Spider_Atk", "Spider_Die", "Spider_Hit", "Sprit_Atk", "Sprit_Die",
    "Sprit_Hit", "StatUpgrade", "SwordSwing", "Toad_Atk", "Toad_Die", "Toad_Hit", "Touch", "Equip",
    "RemoveEquip", "UnLock", "ButtonTouch", "PopUp", "UpgradeFail", "UpgradeSuccess", "Wolf_Atk", "Wolf_Die",
    "Wolf_Hit", "Crab_Atk", "Crab_Die", "Crab_Hit", "PopUpClose", "GetPet", "Upgrading", "RandomSlot",
    "DragonBreath", "MixFail", "MixHole", "Mixing", "MixSuccess", "PetSkillCharge", "RebirthFog",
    "RebirthWhiteOut", "TrollEarthQauke", "TrollSoarStone", "AwakeSfx", "ItemMixSfx", "SkillLevelUp",
    "FightPower", "AwakeReturn", "AwakeReset", "SteamFlare", "SpillHail", "FlameCircle", "ChargeLightning",
    "ElectricBomber", "HelixStorm", "Wisp", "Heal", "FoxFire", "HellFire", "SplashWind", "GravityZone",
    "RevengeNature", "WaveSphere", "MachSlash", "Thunderbolt", "RockBlast", "DrawPet", "ArrowShot",
    "BulletShot", "EnergySword", "Boomerang", "ChainGlacier", "Laser", "EnergyBall", "DarkBurnFlame",
    "Warning", "UpgradeSound", "StagePlayerLevelUp", "Taming",
};
static_assert(sizeof(kBgmNames) / sizeof(kBgmNames[0]) == 6);
static_assert(sizeof(kSfxNames) / sizeof(kSfxNames[0]) == 136);
// These checks catch a missing or extra name, but not two names that have changed places.
static_assert(static_cast<int>(AudioManager::Sfx::Taming) == 135);

}  // namespace

AudioManager::AudioManager() {
    for (const char* name : kBgmNames) bgmClip.push_back(engine::AudioClip::Load(name, engine::AudioClipKind::Music));
    for (const char* name : kSfxNames) sfxClips.push_back(engine::AudioClip::Load(name, engine::AudioClipKind::Effect));
}

AudioManager::~AudioManager() {
    // Only the registered manager clears the pointer, so the end of a second one leaves the first
    // in service.
    if (instance == this) instance = nullptr;
}

void AudioManager::Awake() {
    // The first manager to wake is kept as the instance; a later one still builds sources of its
    // own.
    if (!instance) instance = this;
    Init();
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Reads nChannels and both volumes as they stand now. A second run would add two more child
// objects, because clearing sfxPlayers only forgets the old sources.
void AudioManager::Init() {
    engine::GameObject* bgm = engine::GameObject::Create("PlayerBgm", transform());
    bgmPlayer = bgm->AddComponent<engine::AudioSource>();
    bgmPlayer->playOnAwake = false;
    bgmPlayer->loop = true;
    bgmPlayer->SetVolume(fBgmVolume);

    engine::GameObject* sfx = engine::GameObject::Create("PlayerSfx", transform());
    sfxPlayers.clear();
    for (int i = 0; i < nChannels; ++i) {
        auto* source = sfx->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->SetVolume(fSfxVolume);
        sfxPlayers.push_back(source);
    }
}

void AudioManager::PlaySfx(Sfx sfx) {
    // The mark is the value asked for, not the variant drawn below. While Attack1 is marked,
    // further Attack1 requests are dropped, but a direct request for Attack3 can still play.
    if (activeSfxSet.count(sfx)) return;

    // The first free source, from the one used last, round the pool.
    const int n = static_cast<int>(sfxPlayers.size());
    int chosen = -1;
    for (int i = 0; i < n; ++i) {
        // With 16 sources and nChannelIndex 14 the order is 14, 15, 0, 1 and so on. Adding n
        // before the second remainder keeps the index in range even for a negative start.
        int index = ((nChannelIndex + i) % n + n) % n;
        if (sfxPlayers[index] && !sfxPlayers[index]->isPlaying()) {
            chosen = index;
            break;
        }
    }
    // With every source busy the request is dropped unmarked, so the next one can try again.
    if (chosen < 0) return;

    // Variants are reached by adding to the first value, so each group must stay consecutive:
    // Attack1 to Attack5 are 0 to 4, Critical1 and Critical2 are 8 and 9, Coin1 and Coin2 are 11
    // and 12.
    int offset = 0;
    if (sfx == Sfx::Attack1) offset = engine::Random::Range(0, 5);
    else if (sfx == Sfx::Critical1 || sfx == Sfx::Coin1) offset = engine::Random::Range(0, 2);

    const int clipIndex = static_cast<int>(sfx) + offset;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(sfxClips.size()) || !sfxClips[clipIndex]) {
        // Without a clip nothing would ever end the mark, and the effect would stay mute for good.
        engine::Log::Warning("AudioManager.PlaySfx: no clip for effect " + std::to_string(clipIndex));
        return;
    }

    nChannelIndex = chosen;
    engine::AudioSource* source = sfxPlayers[chosen];
    source->clip = sfxClips[clipIndex];
    source->Play();
    // Set on each play, so a direct change of fSfxVolume is heard from the next effect on without
    // UpdateData.
    source->SetVolume(fSfxVolume);

    activeSfxSet.insert(sfx);
    // The mark goes in before the routine starts, so its erase cannot come first. If no routine
    // starts, the mark is taken back at once, as nothing else would clear it.
    if (!StartCoroutine(RemoveFromActiveSet(sfx, source->clip->length()))) activeSfxSet.erase(sfx);
}

engine::Routine AudioManager::RemoveFromActiveSet(Sfx sfx, float clipLength) {
    // Game time stands still at time scale 0, so a mark set before a pause holds until time runs
    // again.
    co_await engine::WaitForSeconds(clipLength);
    activeSfxSet.erase(sfx);
}

void AudioManager::PlayBgm(Bgm bgm) {
    if (!bgmPlayer) {
        engine::Log::Warning("AudioManager.PlayBgm: the music source is not built yet");
        return;
    }
    // The old track stops before the new clip is checked, so a missing clip leaves silence. Asking
    // for the track already playing starts it over.
    if (bgmPlayer->isPlaying()) bgmPlayer->Stop();

    // Main1 draws from the values starting at 3 and Battle1 from those starting at 0; other
    // values, such as Battle2, play exactly their own clip.
    int offset = 0;
    if (bgm == Bgm::Main1) offset = engine::Random::Range(0, 2);
    else if (bgm == Bgm::Battle1) offset = engine::Random::Range(0, 3);

    const int clipIndex = static_cast<int>(bgm) + offset;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(bgmClip.size()) || !bgmClip[clipIndex]) {
        engine::Log::Warning("AudioManager.PlayBgm: no clip for music " + std::to_string(clipIndex));
        return;
    }
    bgmPlayer->clip = bgmClip[clipIndex];
    bgmPlayer->Play();
}

void AudioManager::StopBgm() {
    if (bgmPlayer && bgmPlayer->isPlaying()) bgmPlayer->Stop();
}

void AudioManager::SetVolume() {
    if (!GameManager::instance) {
        engine::Log::Warning("AudioManager.SetVolume: no hub to take the volumes from");
        return;
    }
    fBgmVolume = GameManager::instance->fBGMScale;
    fSfxVolume = GameManager::instance->fSFXScale;
    UpdateData();
}

// Before Init there is no source to change; the fields keep the volumes and Init applies them.
void AudioManager::UpdateData() {
    if (bgmPlayer) bgmPlayer->SetVolume(fBgmVolume);
    for (engine::AudioSource* source : sfxPlayers)
        if (source) source->SetVolume(fSfxVolume);
}
