/*
 * Chooses the sound effects of pets and plays them through the AudioManager. Species map to a set
 * of three sounds, and active skill kinds map to one sound or none. The PlayPet... functions take
 * a PetStat, look up the entry by its species or skill kind and pass it to PlayPetSfx, the one
 * place that touches the audio service. Nothing is stored here, so calls may come in any order.
 */
#include "pets/PetSounds.h"

#include <string>

#include "engine/base/Log.h"
#include "data/PetSkillData.h"
#include "data/PetStat.h"

namespace {

// Filled by position in SoundsOf. All three fields have the same type, so a swapped pair would
// compile and simply play the wrong sound.
struct SpeciesSounds {
    PetSfx hit, attack, dead;
};

// Colour variants and related species share one set; BlackDog and the five Tail species, for
// example, sound like the wolves.
SpeciesSounds SoundsOf(PetType t) {
    switch (t) {
        case PetType::RedCrab:
        case PetType::BlueCrab:
            return {PetSfx::Crab_Hit, PetSfx::Crab_Atk, PetSfx::Crab_Die};
        case PetType::GreenFrog:
        case PetType::RedFrog:
            return {PetSfx::Toad_Hit, PetSfx::Toad_Atk, PetSfx::Toad_Die};
        case PetType::PinkPig:
        case PetType::BrownPig:
            // The endings differ between sets: Pig and Manticora use _Dead, the others _Die. Copy
            // the enumerator's name instead of deriving it from a pattern.
            return {PetSfx::Pig_Hit, PetSfx::Pig_Atk, PetSfx::Pig_Dead};
        case PetType::BrownRat:
        case PetType::GreyRat:
        case PetType::NingaRat:
        case PetType::KnightRat:
        case PetType::FighterRat:
            return {PetSfx::Rat_Hit, PetSfx::Rat_Atk, PetSfx::Rat_Die};
        case PetType::RedSpider:
        case PetType::PurpleSpider:
        case PetType::BlackSpider:
        case PetType::BrownSpider:
            return {PetSfx::Spider_Hit, PetSfx::Spider_Atk, PetSfx::Spider_Die};
        case PetType::BlackWolf:
        case PetType::BlueWolf:
        case PetType::BrownWolf:
        case PetType::GreyWolf:
        case PetType::BlackDog:
        case PetType::OneTail:
        case PetType::TwoTail:
        case PetType::ThreeTail:
        case PetType::SixTail:
        case PetType::NineTail:
            return {PetSfx::Wolf_Hit, PetSfx::Wolf_Atk, PetSfx::Wolf_Die};
        case PetType::BlueManticora:
        case PetType::RoyalManticora:
            return {PetSfx::Manticora_Hit, PetSfx::Manticora_Atk, PetSfx::Manticora_Dead};
        case PetType::BlueSpirit:
        case PetType::BrownSpirit:
            return {PetSfx::Sprit_Hit, PetSfx::Sprit_Atk, PetSfx::Sprit_Die};
        // A species added to PetType lands here until it gets a case, so it still has sounds.
        default:
            return {PetSfx::Monster_Hit, PetSfx::Monster_Atk, PetSfx::Monster_Die};
    }
}

}  // namespace

// Each getter builds the species' whole set and returns one field, so the three cannot disagree
// about which set a species uses.
PetSfx GetHitSfx(PetType eType) { return SoundsOf(eType).hit; }
PetSfx GetAttackSfx(PetType eType) { return SoundsOf(eType).attack; }
PetSfx GetDeadSfx(PetType eType) { return SoundsOf(eType).dead; }

// An empty result means the kind is silent, which is a normal answer and not an error. A new kind
// stays silent until it gets a case.
std::optional<PetSfx> GetSkillSfx(SkillType eSkillType) {
    switch (eSkillType) {
        case SkillType::Sword: return PetSfx::Sword;
        case SkillType::DarkLightning: return PetSfx::DarkLightning;
        case SkillType::ElectricSlash: return PetSfx::ElectricSlash;
        case SkillType::LavaNeedle: return PetSfx::LavaNeedle;
        case SkillType::Lightning: return PetSfx::Lightning;
        case SkillType::Needle: return PetSfx::Needle;
        case SkillType::Fog: return PetSfx::Fog;
        case SkillType::IceCrystal: return PetSfx::IceCrystal;
        case SkillType::IceLion: return PetSfx::IceLion;
        case SkillType::IceNeedle: return PetSfx::IceNeedle;
        case SkillType::IcePrison: return PetSfx::IcePrison;
        case SkillType::IceSword: return PetSfx::IceSword;
        case SkillType::FireBang: return PetSfx::FireBang;
        case SkillType::FireCrossBang: return PetSfx::FireCrossBang;
        case SkillType::FireOrb: return PetSfx::FireOrb;
        case SkillType::FireSpiral: return PetSfx::FireSpiral;
        case SkillType::LightBang: return PetSfx::LightBang;
        case SkillType::DashSand: return PetSfx::DashSand;
        case SkillType::ElectricBomber: return PetSfx::ElectricBomber;
        case SkillType::FlameCircle: return PetSfx::FlameCircle;
        case SkillType::HelixStorm: return PetSfx::HelixStorm;
        case SkillType::SpillHail: return PetSfx::SpillHail;
        case SkillType::SteamFlare: return PetSfx::SteamFlare;
        case SkillType::FoxFire: return PetSfx::FoxFire;
        case SkillType::HellFire: return PetSfx::HellFire;
        case SkillType::SplashWind: return PetSfx::SplashWind;
        case SkillType::GravityZone: return PetSfx::GravityZone;
        case SkillType::RevengeNature: return PetSfx::RevengeNature;
        case SkillType::WaveSphere: return PetSfx::WaveSphere;
        case SkillType::MachSlash: return PetSfx::MachSlash;
        case SkillType::Thunderbolt: return PetSfx::Thunderbolt;
        case SkillType::RockBlast: return PetSfx::RockBlast;
        // Kinds that borrow another sound.
        case SkillType::Whip: return PetSfx::SwordSwing;
        case SkillType::PoisonSpirit: return PetSfx::Fog;
        case SkillType::FireOrbBang: return PetSfx::FireOrb;
        case SkillType::DarkWisp: return PetSfx::Wisp;
        case SkillType::Sunrise: return PetSfx::Heal;
        default: return std::nullopt;  // Slash, Electric, Scissors, FireDoubleSmash, FireSlash,
                                       // ChargeLightning, HolyLight, FallingWater, Tornado, None
    }
}

// Without an AudioManager the request is dropped silently, so pets can act in a scene that has no
// sound service.
void PlayPetSfx(PetSfx sfx) {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(sfx);
}

void PlayPetSkillSound(const PetStat& pet) {
    if (!pet.petSkillData) return;
    // Tests whether the optional holds a value, not the value itself, so an entry numbered 0 would
    // still play. A FireOrbBang pet gets FireOrb here, and a Tornado pet plays nothing.
    if (auto sfx = GetSkillSfx(pet.petSkillData->eSkillType)) PlayPetSfx(*sfx);
}

// These three need only the species, so they work for a pet without a skill record too.
void PlayPetHitSound(const PetStat& pet) { PlayPetSfx(GetHitSfx(pet.eType)); }
void PlayPetAttackSound(const PetStat& pet) { PlayPetSfx(GetAttackSfx(pet.eType)); }
void PlayPetDeadSound(const PetStat& pet) { PlayPetSfx(GetDeadSfx(pet.eType)); }
