#include "pets/PetSounds.h"

#include "core/AudioManager.h"

#include <string>

#include "engine/platform/Log.h"

// Each pet sound must keep its number in the game's sound list.
static_assert(static_cast<int>(PetSfx::DarkLightning) == static_cast<int>(AudioManager::Sfx::DarkLightning));
static_assert(static_cast<int>(PetSfx::DashSand) == static_cast<int>(AudioManager::Sfx::DashSand));
static_assert(static_cast<int>(PetSfx::ElectricSlash) == static_cast<int>(AudioManager::Sfx::ElectricSlash));
static_assert(static_cast<int>(PetSfx::FireBang) == static_cast<int>(AudioManager::Sfx::FireBang));
static_assert(static_cast<int>(PetSfx::FireCrossBang) == static_cast<int>(AudioManager::Sfx::FireCrossBang));
static_assert(static_cast<int>(PetSfx::FireOrb) == static_cast<int>(AudioManager::Sfx::FireOrb));
static_assert(static_cast<int>(PetSfx::FireSpiral) == static_cast<int>(AudioManager::Sfx::FireSpiral));
static_assert(static_cast<int>(PetSfx::Fog) == static_cast<int>(AudioManager::Sfx::Fog));
static_assert(static_cast<int>(PetSfx::IceCrystal) == static_cast<int>(AudioManager::Sfx::IceCrystal));
static_assert(static_cast<int>(PetSfx::IceLion) == static_cast<int>(AudioManager::Sfx::IceLion));
static_assert(static_cast<int>(PetSfx::IceNeedle) == static_cast<int>(AudioManager::Sfx::IceNeedle));
static_assert(static_cast<int>(PetSfx::IcePrison) == static_cast<int>(AudioManager::Sfx::IcePrison));
static_assert(static_cast<int>(PetSfx::IceSword) == static_cast<int>(AudioManager::Sfx::IceSword));
static_assert(static_cast<int>(PetSfx::LavaNeedle) == static_cast<int>(AudioManager::Sfx::LavaNeedle));
static_assert(static_cast<int>(PetSfx::LightBang) == static_cast<int>(AudioManager::Sfx::LightBang));
static_assert(static_cast<int>(PetSfx::Lightning) == static_cast<int>(AudioManager::Sfx::Lightning));
static_assert(static_cast<int>(PetSfx::Manticora_Atk) == static_cast<int>(AudioManager::Sfx::Manticora_Atk));
static_assert(static_cast<int>(PetSfx::Manticora_Dead) == static_cast<int>(AudioManager::Sfx::Manticora_Dead));
static_assert(static_cast<int>(PetSfx::Manticora_Hit) == static_cast<int>(AudioManager::Sfx::Manticora_Hit));
static_assert(static_cast<int>(PetSfx::Monster_Atk) == static_cast<int>(AudioManager::Sfx::Monster_Atk));
static_assert(static_cast<int>(PetSfx::Monster_Die) == static_cast<int>(AudioManager::Sfx::Monster_Die));
static_assert(static_cast<int>(PetSfx::Monster_Hit) == static_cast<int>(AudioManager::Sfx::Monster_Hit));
static_assert(static_cast<int>(PetSfx::Needle) == static_cast<int>(AudioManager::Sfx::Needle));
static_assert(static_cast<int>(PetSfx::Pig_Atk) == static_cast<int>(AudioManager::Sfx::Pig_Atk));
static_assert(static_cast<int>(PetSfx::Pig_Dead) == static_cast<int>(AudioManager::Sfx::Pig_Dead));
static_assert(static_cast<int>(PetSfx::Pig_Hit) == static_cast<int>(AudioManager::Sfx::Pig_Hit));
static_assert(static_cast<int>(PetSfx::Rat_Atk) == static_cast<int>(AudioManager::Sfx::Rat_Atk));
static_assert(static_cast<int>(PetSfx::Rat_Hit) == static_cast<int>(AudioManager::Sfx::Rat_Hit));
static_assert(static_cast<int>(PetSfx::Rat_Die) == static_cast<int>(AudioManager::Sfx::Rat_Die));
static_assert(static_cast<int>(PetSfx::Sword) == static_cast<int>(AudioManager::Sfx::Sword));
static_assert(static_cast<int>(PetSfx::Spider_Atk) == static_cast<int>(AudioManager::Sfx::Spider_Atk));
static_assert(static_cast<int>(PetSfx::Spider_Die) == static_cast<int>(AudioManager::Sfx::Spider_Die));
static_assert(static_cast<int>(PetSfx::Spider_Hit) == static_cast<int>(AudioManager::Sfx::Spider_Hit));
static_assert(static_cast<int>(PetSfx::Sprit_Atk) == static_cast<int>(AudioManager::Sfx::Sprit_Atk));
static_assert(static_cast<int>(PetSfx::Sprit_Die) == static_cast<int>(AudioManager::Sfx::Sprit_Die));
static_assert(static_cast<int>(PetSfx::Sprit_Hit) == static_cast<int>(AudioManager::Sfx::Sprit_Hit));
static_assert(static_cast<int>(PetSfx::SwordSwing) == static_cast<int>(AudioManager::Sfx::SwordSwing));
static_assert(static_cast<int>(PetSfx::Toad_Atk) == static_cast<int>(AudioManager::Sfx::Toad_Atk));
static_assert(static_cast<int>(PetSfx::Toad_Die) == static_cast<int>(AudioManager::Sfx::Toad_Die));
static_assert(static_cast<int>(PetSfx::Toad_Hit) == static_cast<int>(AudioManager::Sfx::Toad_Hit));
static_assert(static_cast<int>(PetSfx::Wolf_Atk) == static_cast<int>(AudioManager::Sfx::Wolf_Atk));
static_assert(static_cast<int>(PetSfx::Wolf_Die) == static_cast<int>(AudioManager::Sfx::Wolf_Die));
static_assert(static_cast<int>(PetSfx::Wolf_Hit) == static_cast<int>(AudioManager::Sfx::Wolf_Hit));
static_assert(static_cast<int>(PetSfx::Crab_Atk) == static_cast<int>(AudioManager::Sfx::Crab_Atk));
static_assert(static_cast<int>(PetSfx::Crab_Die) == static_cast<int>(AudioManager::Sfx::Crab_Die));
static_assert(static_cast<int>(PetSfx::Crab_Hit) == static_cast<int>(AudioManager::Sfx::Crab_Hit));
static_assert(static_cast<int>(PetSfx::SteamFlare) == static_cast<int>(AudioManager::Sfx::SteamFlare));
static_assert(static_cast<int>(PetSfx::SpillHail) == static_cast<int>(AudioManager::Sfx::SpillHail));
static_assert(static_cast<int>(PetSfx::FlameCircle) == static_cast<int>(AudioManager::Sfx::FlameCircle));
static_assert(static_cast<int>(PetSfx::ElectricBomber) == static_cast<int>(AudioManager::Sfx::ElectricBomber));
static_assert(static_cast<int>(PetSfx::HelixStorm) == static_cast<int>(AudioManager::Sfx::HelixStorm));
static_assert(static_cast<int>(PetSfx::Wisp) == static_cast<int>(AudioManager::Sfx::Wisp));
static_assert(static_cast<int>(PetSfx::Heal) == static_cast<int>(AudioManager::Sfx::Heal));
static_assert(static_cast<int>(PetSfx::FoxFire) == static_cast<int>(AudioManager::Sfx::FoxFire));
static_assert(static_cast<int>(PetSfx::HellFire) == static_cast<int>(AudioManager::Sfx::HellFire));
static_assert(static_cast<int>(PetSfx::SplashWind) == static_cast<int>(AudioManager::Sfx::SplashWind));
static_assert(static_cast<int>(PetSfx::GravityZone) == static_cast<int>(AudioManager::Sfx::GravityZone));
static_assert(static_cast<int>(PetSfx::RevengeNature) == static_cast<int>(AudioManager::Sfx::RevengeNature));
static_assert(static_cast<int>(PetSfx::WaveSphere) == static_cast<int>(AudioManager::Sfx::WaveSphere));
static_assert(static_cast<int>(PetSfx::MachSlash) == static_cast<int>(AudioManager::Sfx::MachSlash));
static_assert(static_cast<int>(PetSfx::Thunderbolt) == static_cast<int>(AudioManager::Sfx::Thunderbolt));
static_assert(static_cast<int>(PetSfx::RockBlast) == static_cast<int>(AudioManager::Sfx::RockBlast));

namespace {

struct SpeciesSounds {
    PetSfx hit, attack, dead;
};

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
        default:
            return {PetSfx::Monster_Hit, PetSfx::Monster_Atk, PetSfx::Monster_Die};
    }
}

}  // namespace

PetSfx GetHitSfx(PetType eType) { return SoundsOf(eType).hit; }
PetSfx GetAttackSfx(PetType eType) { return SoundsOf(eType).attack; }
PetSfx GetDeadSfx(PetType eType) { return SoundsOf(eType).dead; }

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

void PlayPetSfx(PetSfx sfx) {
    // Pet sounds carry their number in the game's sound list.
    if (AudioManager::instance) AudioManager::instance->PlaySfx(static_cast<AudioManager::Sfx>(static_cast<int>(sfx)));
}
