#pragma once
#include <optional>

#include "pets/PetEnums.h"

// The sound effects pets play, by their number in the game's sound list (AudioManager::Sfx).
enum class PetSfx : int {
    DarkLightning = 10,
    DashSand = 13,
    ElectricSlash = 15,
    FireBang = 16,
    FireCrossBang = 17,
    FireOrb = 19,
    FireSpiral = 21,
    Fog = 22,
    IceCrystal = 23,
    IceLion = 24,
    IceNeedle = 25,
    IcePrison = 26,
    IceSword = 27,
    LavaNeedle = 30,
    LightBang = 32,
    Lightning = 33,
    Manticora_Atk = 34,
    Manticora_Dead = 35,
    Manticora_Hit = 36,
    Monster_Atk = 37,
    Monster_Die = 38,
    Monster_Hit = 39,
    Needle = 40,
    Pig_Atk = 42,
    Pig_Dead = 43,
    Pig_Hit = 44,
    Rat_Atk = 50,
    Rat_Hit = 51,
    Rat_Die = 52,
    Sword = 59,
    Spider_Atk = 61,
    Spider_Die = 62,
    Spider_Hit = 63,
    Sprit_Atk = 64,
    Sprit_Die = 65,
    Sprit_Hit = 66,
    SwordSwing = 68,
    Toad_Atk = 69,
    Toad_Die = 70,
    Toad_Hit = 71,
    Wolf_Atk = 80,
    Wolf_Die = 81,
    Wolf_Hit = 82,
    Crab_Atk = 83,
    Crab_Die = 84,
    Crab_Hit = 85,
    SteamFlare = 106,
    SpillHail = 107,
    FlameCircle = 108,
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
};

// The sound of an active skill kind; none for the silent kinds.
std::optional<PetSfx> GetSkillSfx(SkillType eSkillType);
// Species sounds; species without their own set use the Monster_* sounds.
PetSfx GetHitSfx(PetType eType);
PetSfx GetAttackSfx(PetType eType);
PetSfx GetDeadSfx(PetType eType);

// Plays one pet sound through the game's sound service.
void PlayPetSfx(PetSfx sfx);
