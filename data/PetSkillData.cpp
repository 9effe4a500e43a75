/*
 * Works out a pet's active skill from its species and stats: the kind, the cool-down, the range,
 * the amount of damage or healing, and the localised name, description and icon. Constant tables
 * indexed by species or by skill kind hold the data, so the order of their rows has to follow the
 * enums. SetData runs the steps in a fixed order, because the formula is chosen by the kind and
 * the description quotes the result. A species outside the table leaves the previous kind in
 * place, and the kind None ends the work before any text is built.
 */
#include "data/PetSkillData.h"

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Format.h"

// Indexed by the integer value of SkillType, so a name moved or inserted shifts the ones after it
// onto the wrong kind. SetData passes the entry to engine::L as a lookup key, so its wording has
// to stay equal to the key in the locale data. A list that is too short still compiles and leaves
// empty strings at the end.
const std::array<std::string, kSkillTypeCount> PetSkillData::strSkillNameKr = {
    "월광참",
    "일렉트릭",
    "저지먼트 블레이드",
    "다크 라이트닝",
    "글리치 펄스",
    "라바 니들",
    "라이트닝",
    "소어 니들",
    "그라운드 시저",
    "휩 스윙",
    "포이즌 포그",
    "크리스탈",
    "헤븐 디바인",
    "아이스 니들",
    "프리즌",
    "프리즈 소드",
    "파이어 뱅",
    "폭발",
    "더블 스매시",
    "번 오브",
    "오브 익스플로전",
    "파이어 슬래시",
    "스파이럴 붐",
    "라이트 뱅",
    "러쉬 더스트",
    "일렉트릭 봄버",
    "차지 라이트닝",
    "플레임 서클",
    "헬릭스 스톰",
    "스필 헤일",
    "스팀 플레어",
    "다크 위스프",
    "선라이즈",
    "여우불",
    "지옥불",
    "스플래시 윈드",
    "중력장",
    "포이즌 풀",
    "자연의 복수",
    "파동권",
    "마하 슬래시",
    "썬더볼트",
    "록 블라스트",
    "신성 빛",
    "물폭탄",
    "토네이도",
};

// Same order as strSkillNameKr. SetData appends the entry to SkillIcon/PetSkillIcon/ to form the
// icon path, and placeholderart compares the same word exactly with the names in kPetSkills. If
// Fog were renamed here alone, that search would fail and the icon would be requested without a
// look or a label.
const std::array<std::string, kSkillTypeCount> PetSkillData::strSkillNameEng = {
    "Slash",
    "Electric",
    "Sword",
    "DarkLightning",
    "ElectricSlash",
    "LavaNeedle",
    "Lightning",
    "Needle",
    "Scissors",
    "Whip",
    "Fog",
    "IceCrystal",
    "IceLion",
    "IceNeedle",
    "IcePrison",
    "IceSword",
    "FireBang",
    "FireCrossBang",
    "FireDoubleSmash",
    "FireOrb",
    "FireOrbBang",
    "FireSlash",
    "FireSpiral",
    "LightBang",
    "DashSand",
    "ElectricBomber",
    "ChargeLightning",
    "FlameCircle",
    "HelixStorm",
    "SpillHail",
    "SteamFlare",
    "DarkWisp",
    "Sunrise",
    "FoxFire",
    "HellFire",
    "SplashWind",
    "GravityZone",
    "PoisonSpirit",
    "RevengeNature",
    "WaveSphere",
    "MachSlash",
    "Thunderbolt",
    "RockBlast",
    "HolyLight",
    "FallingWater",
    "Tornado",
};

namespace {

// One row of kSpeciesSkill. The PetType value is used directly as the row number, so the numbers
// in the row comments show whether the table still lines up with the enum after a species is
// added. A row left out at the end would compile and be zero-filled, giving that species kind 0,
// Slash, with a cool-down of 0.
struct SpeciesSkill {
    // Many species share a kind. The formula and the texts depend on this value alone, so changing
    // a formula changes the skill of each species that has the kind.
    SkillType eSkillType;
    // Kept per species and not per kind. At present rows with the same kind also have the same
    // cool-down, so rebalancing a kind means editing each of its rows: Lightning has four, all at
    // 15.0.
    float fCoolDown;
};

// The active skill of every species, by PetType.
const std::array<SpeciesSkill, kPetTypeCount> kSpeciesSkill = {{
    {SkillType::ElectricSlash, 12.0f},  // 0 BrownBear
    {SkillType::Sword, 12.0f},  // 1 BlackBear
    {SkillType::Needle, 13.0f},  // 2 YellowBee
    {SkillType::ElectricSlash, 12.0f},  // 3 BrownBoar
    {SkillType::Sword, 12.0f},  // 4 BlackBoar
    {SkillType::IceCrystal, 12.0f},  // 5 RedCrab
    {SkillType::IceCrystal, 12.0f},  // 6 BlueCrab
    {SkillType::LightBang, 11.0f},  // 7 YellowDuck
    {SkillType::FireOrbBang, 13.0f},  // 8 GreenDuck
    {SkillType::FireOrbBang, 13.0f},  // 9 GreenFrog
    {SkillType::FireBang, 12.0f},  // 10 RedFrog
    {SkillType::DashSand, 12.0f},  // 11 PinkPig
    {SkillType::DashSand, 12.0f},  // 12 BrownPig
    {SkillType::DashSand, 12.0f},  // 13 BrownRat
    {SkillType::DashSand, 12.0f},  // 14 GreyRat
    {SkillType::FireBang, 12.0f},  // 15 RedSpider
    {SkillType::Fog, 14.0f},  // 16 PurpleSpider
    {SkillType::Whip, 12.0f},  // 17 BrownStump
    {SkillType::Whip, 12.0f},  // 18 DarkStump
    {SkillType::Sword, 12.0f},  // 19 BlackWolf
    {SkillType::IceNeedle, 13.0f},  // 20 BlueWolf
    {SkillType::IceSword, 13.0f},  // 21 BlueHellHound
    {SkillType::FireSpiral, 12.0f},  // 22 RedHellHound
    {SkillType::IceLion, 14.0f},  // 23 BlueManticora
    {SkillType::DarkLightning, 14.0f},  // 24 RoyalManticora
    {SkillType::IcePrison, 15.0f},  // 25 BlueSpirit
    {SkillType::Needle, 13.0f},  // 26 BrownSpirit
    {SkillType::FireCrossBang, 13.0f},  // 27 FireSalamandra
    {SkillType::FireOrbBang, 13.0f},  // 28 GreenSalamandra
    {SkillType::Fog, 14.0f},  // 29 BrownMushroom
    {SkillType::Fog, 14.0f},  // 30 PurpleMushroom
    {SkillType::Lightning, 15.0f},  // 31 BlackSpider
    {SkillType::Lightning, 15.0f},  // 32 BrownSpider
    {SkillType::LavaNeedle, 12.0f},  // 33 GoldenDemigrif
    {SkillType::LavaNeedle, 12.0f},  // 34 GreenDemigrif
    {SkillType::Whip, 12.0f},  // 35 GreenBush
    {SkillType::Whip, 12.0f},  // 36 PurpleBush
    {SkillType::ElectricSlash, 12.0f},  // 37 BrownWolf
    {SkillType::Sword, 12.0f},  // 38 GreyWolf
    {SkillType::FireOrb, 12.0f},  // 39 BloodyJelly
    {SkillType::FireOrb, 12.0f},  // 40 GreenJelly
    {SkillType::ElectricSlash, 12.0f},  // 41 GreenSnake
    {SkillType::LightBang, 11.0f},  // 42 YellowSnake
    {SkillType::Fog, 14.0f},  // 43 Beholder
    {SkillType::LightBang, 11.0f},  // 44 Bird
    {SkillType::DarkLightning, 14.0f},  // 45 Cube
    {SkillType::Lightning, 15.0f},  // 46 Demon
    {SkillType::LavaNeedle, 12.0f},  // 47 EarthGolem
    {SkillType::LightBang, 11.0f},  // 48 Fairy
    {SkillType::FireSpiral, 12.0f},  // 49 FlameGolem
    {SkillType::DarkLightning, 14.0f},  // 50 FlyingEye
    {SkillType::IceLion, 14.0f},  // 51 IceGolem
    {SkillType::IceCrystal, 12.0f},  // 52 Squid
    {SkillType::DashSand, 12.0f},  // 53 Rabbit
    {SkillType::Needle, 13.0f},  // 54 SpottedRabbit
    {SkillType::ElectricSlash, 12.0f},  // 55 Panda
    {SkillType::ElectricSlash, 12.0f},  // 56 MutationPanda
    {SkillType::SteamFlare, 14.0f},  // 57 BlackDog
    {SkillType::FlameCircle, 15.0f},  // 58 BlackCat
    {SkillType::ElectricBomber, 15.0f},  // 59 Unicorn
    {SkillType::SpillHail, 17.0f},  // 60 ForestFairy
    {SkillType::HelixStorm, 14.0f},  // 61 Puppet
    {SkillType::LavaNeedle, 12.0f},  // 62 GoblinClub
    {SkillType::Needle, 13.0f},  // 63 GoblinDagger
    {SkillType::FireCrossBang, 13.0f},  // 64 GoblinHammer
    {SkillType::IceSword, 13.0f},  // 65 GoblinSword
    {SkillType::DarkWisp, 18.0f},  // 66 CursePuppet
    {SkillType::Lightning, 15.0f},  // 67 Eagle
    {SkillType::DarkLightning, 14.0f},  // 68 ThreeLegCrow
    {SkillType::Sunrise, 30.0f},  // 69 Phoenix
    {SkillType::IcePrison, 15.0f},  // 70 TheifSpecter
    {SkillType::IceSword, 13.0f},  // 71 KnightSpecter
    {SkillType::IceNeedle, 13.0f},  // 72 SpearmanSpecter
    {SkillType::FlameCircle, 15.0f},  // 73 BerserkerSpecter
    {SkillType::FireOrbBang, 13.0f},  // 74 OneTail
    {SkillType::FireBang, 12.0f},  // 75 TwoTail
    {SkillType::FireOrb, 12.0f},  // 76 ThreeTail
    {SkillType::FoxFire, 20.0f},  // 77 SixTail
    {SkillType::HellFire, 20.0f},  // 78 NineTail
    {SkillType::Whip, 12.0f},  // 79 BushSheep
    {SkillType::Needle, 13.0f},  // 80 Mandrake
    {SkillType::Fog, 14.0f},  // 81 Mushturtle
    {SkillType::SplashWind, 20.0f},  // 82 Mantis
    {SkillType::GravityZone, 20.0f},  // 83 Nightmare
    {SkillType::PoisonSpirit, 20.0f},  // 84 WoodSpirit
    {SkillType::RevengeNature, 26.0f},  // 85 Alraune
    {SkillType::Thunderbolt, 17.0f},  // 86 NingaRat
    {SkillType::MachSlash, 15.0f},  // 87 KnightRat
    {SkillType::WaveSphere, 15.0f},  // 88 FighterRat
    {SkillType::RockBlast, 21.0f},  // 89 ElementalGolem
    {SkillType::HolyLight, 26.0f},  // 90 NunRat
    {SkillType::DashSand, 12.0f},  // 91 HatSpider
    {SkillType::Whip, 12.0f},  // 92 HatToad
    {SkillType::Needle, 13.0f},  // 93 HatCat
    {SkillType::FallingWater, 15.0f},  // 94 ChildWitch
    {SkillType::Tornado, 17.0f},  // 95 Witch
}};

// Description pieces by kind: first piece (key), stat tags (not localised), last piece (key).
// For the healing kinds other than Sunrise the last piece is the middle one, before the heal line.
struct DescriptionPieces {
    // A key for engine::L. It ends without a space; where a space follows it in the text, it comes
    // from the start of tags.
    const char* first;
    // Names the stats that the kind's formula in UpdateSkillDamage uses besides attack, so the two
    // have to change together: (INT)(DEX) for IceLion goes with 0.2f * fInt + 0.1f * fDex. It ends
    // in an open magenta tag, which BuildDescription closes after the number.
    const char* tags;
    // Also a key for engine::L. The hit count is fixed text inside it, 5 for Fog, and is not
    // derived from any value here, so a different number of hits needs a new text too.
    const char* last;
};

// The row number is the SkillType value. A missing last row would compile but hold null pointers,
// which the string concatenation in BuildDescription cannot take, so a new kind needs its row here
// together with its enumerator.
const std::array<DescriptionPieces, kSkillTypeCount> kDescription = {{
    {"빠른 공격으로 대상과 주변의 적들에게", "<color=magenta>", "의 대미지를 <color=cyan>4</color> 회 준다."},  // 0 Slash
    {"자신의 주변에 전격을 보내 대상과 주변의 적들에게", " <color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 1 Electric
    {"땅에서 커다란 검을 소환하여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 2 Sword
    {"검은 낙뢰를 떨어뜨려 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 3 DarkLightning
    {"전격이 담긴 베기를 시전하여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 4 ElectricSlash
    {"용암을 소환하여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 5 LavaNeedle
    {"낙뢰를 떨어뜨려 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 6 Lightning
    {"가시를 소환해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 7 Needle
    {"지면을 가르는 거대한 가위를 소환해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 8 Scissors
    {"자연의 힘을 빌려 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 9 Whip
    {"강한 독성의 안개를 소환해 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>5</color> 회 준다."},  // 10 Fog
    {"얼음을 터트린 조각으로 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 11 IceCrystal
    {"하늘에서 거대한 얼음을 내리쳐 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 12 IceLion
    {"얼음 가시를 소환해 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 13 IceNeedle
    {"얼음 감옥을 만들어 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>4</color> 회 준다."},  // 14 IcePrison
    {"얼음으로 만든 검을 소환해 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 15 IceSword
    {"짧은 폭발을 일으켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 16 FireBang
    {"교차 폭발을 일으켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 17 FireCrossBang
    {"불의 기운으로 강력한 공격을 가해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 18 FireDoubleSmash
    {"불의 오브를 소환해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 19 FireOrb
    {"불의 오브를 폭발시켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 20 FireOrbBang
    {"불의 힘으로 강력한 베기를 시전해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 21 FireSlash
    {"불꽃 소용돌이를 일으켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 22 FireSpiral
    {"짧은 빛의 폭발로 대상과 주변의 적들에게", " <color=red>(STR)</color><color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 23 LightBang
    {"지면을 일으켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 24 DashSand
    {"강력한 낙뢰를 일으켜 넓은 범위의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 준다."},  // 25 ElectricBomber
    {"전력을 한 곳에 모아 폭발시켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>4</color> 회 준다."},  // 26 ChargeLightning
    {"화염을 원형으로 빠르게 회전시켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 준다."},  // 27 FlameCircle
    {"나선의 소용돌이를 일으켜 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 28 HelixStorm
    {"수많은 얼음을 떨어뜨려 넓은 범위의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 29 SpillHail
    {"지면에서부터 강력한 불꽃을 일으켜 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>2</color> 회 준다."},  // 30 SteamFlare
    {"어둠의 정령을 불러들여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>7</color> 회 준다."},  // 31 DarkWisp
    {"신성한 빛을 쏘아올려 아군의 HP를", " <color=cyan>(INT)</color><color=magenta>", "만큼 회복 시킨다."},  // 32 Sunrise
    {"여우 구슬로 지면에 강한 불꽃을 일으켜 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 주고, 아군의 HP를 <color=magenta>"},  // 33 FoxFire: healing, middle piece
    {"지옥불을 소환하여 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 주고, 아군의 HP를 <color=magenta>"},  // 34 HellFire: healing, middle piece
    {"강력한 바람을 불어 넓은 범위의 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 준다."},  // 35 SplashWind
    {"이공간에서 강력한 중력장을 일으켜 넓은 범위의 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 준다."},  // 36 GravityZone
    {"독의 정령을 불러들여 대상과 주변의 적들에게", " <color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 주고, 아군의 HP를 <color=magenta>"},  // 37 PoisonSpirit: healing, middle piece
    {"분노한 자연의 힘을 소환하여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 주고, 아군의 HP를 <color=magenta>"},  // 38 RevengeNature: healing, middle piece
    {"마력이 실린 주먹으로 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 39 WaveSphere
    {"빠른 검술로 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 40 MachSlash
    {"수많은 번개를 소환해 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 41 Thunderbolt
    {"낙석을 소환해 대상과 주변의 적들에게", " <color=red>(STR)</color><color=magenta>", "의 대미지를 <color=cyan>4</color> 회 준다."},  // 42 RockBlast
    {"신성한 힘을 소환하여 대상과 주변의 적들에게", " <color=red>(STR)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 주고, 아군의 HP를 <color=magenta>"},  // 43 HolyLight: healing, middle piece
    {"물을 던져 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>1</color> 회 준다."},  // 44 FallingWater
    {"물의 폭풍을 소환하여 대상과 주변의 적들에게", " <color=orange>(DEX)</color><color=cyan>(INT)</color><color=magenta>", "의 대미지를 <color=cyan>3</color> 회 준다."},  // 45 Tornado
}};

// Closes the text of the healing kinds. It goes through engine::L like the pieces in the table, so
// its wording is a key as well. BuildDescription uses it for Sunrise too, in place of the last
// piece of that row.
constexpr const char* kHealEnd = "만큼 회복 시킨다.";

}  // namespace

// Decides whether BuildDescription adds a heal figure. Apart from Sunrise, the kinds listed have
// to be exactly those whose last piece in kDescription ends in an open magenta tag: a kind present
// on one side only would get an unclosed tag or a heal figure that its sentence does not
// introduce.
bool PetSkillData::IsHealingSkill(SkillType eType) {
    switch (eType) {
        case SkillType::Sunrise:
        case SkillType::FoxFire:
        case SkillType::HellFire:
        case SkillType::PoisonSpirit:
        case SkillType::RevengeNature:
        case SkillType::HolyLight:
            return true;
        default:
            // Covers None as well. A newly added kind counts as damage only until it is listed
            // above.
            return false;
    }
}

void PetSkillData::SetSkillTypeAndCooldown(PetType eType) {
    // Runs before the bounds check, so a rejected species also resets the range. Without this line
    // an object used for a Phoenix and then for another species would keep 100.0.
    fSkillRange = 5.0f;
    const int n = static_cast<int>(eType);
    // Both ends are tested because n goes straight into operator[] of a std::array, which does no
    // checking of its own.
    if (n < 0 || n >= kPetTypeCount) return;  // Error: kind and cool-down stay
    eSkillType = kSpeciesSkill[n].eSkillType;
    fSkillCoolDown = kSpeciesSkill[n].fCoolDown;
    // Has to come after the general 5.0 above. The test is on the species and not on the kind:
    // Phoenix is the only row with Sunrise, and a second species given Sunrise would still get
    // 5.0.
    if (eType == PetType::Phoenix) fSkillRange = 100.0f;  // heals the whole field
}

// Computes one amount for the current eSkillType, so the kind must be set first. The description
// quotes it per hit: Fog with fAtk 100 and fInt 50 gives 20 + 5 = 25, and its text speaks of 5
// hits. Healing kinds use the same amount for the heal. The stats are not clamped.
void PetSkillData::UpdateSkillDamage(float fStr, float fDex, float fInt, float fAtk) {
    // Each formula is evaluated left to right in single precision, as balanced.
    switch (eSkillType) {
        // With fAtk 100 and fStr 40 this is 100 + 10 = 110. Kinds that hit once and do not heal
        // take 0.8 or the whole of the attack.
        case SkillType::Sword: fSkillDamage = fAtk + 0.25f * fStr; break;
        // Two hits in the text, so each takes half of the attack: fAtk 100 and fStr 40 give 50 +
        // 10 = 60 per hit, 120 over both.
        case SkillType::DarkLightning: fSkillDamage = 0.5f * fAtk + 0.25f * fStr; break;
        case SkillType::ElectricSlash: fSkillDamage = fAtk + 0.25f * fStr; break;
        case SkillType::LavaNeedle: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::Lightning: fSkillDamage = fAtk + 0.5f * fInt; break;
        case SkillType::Needle: fSkillDamage = fAtk + 0.25f * fStr; break;
        case SkillType::Scissors: fSkillDamage = fAtk + 0.25f * fStr; break;
        case SkillType::Whip: fSkillDamage = 0.5f * fAtk + 0.3f * fInt; break;
        case SkillType::Fog: fSkillDamage = 0.2f * fAtk + 0.1f * fInt; break;
        case SkillType::IceCrystal: fSkillDamage = fAtk + 0.6f * fInt; break;
        case SkillType::IceLion: fSkillDamage = 0.5f * fAtk + 0.2f * fInt + 0.1f * fDex; break;
        case SkillType::IceNeedle: fSkillDamage = fAtk + 0.6f * fInt; break;
        // Four hits: fAtk 100, fInt 50 and fDex 50 give 22 + 4 + 3 = 29 per hit, 116 in total.
        case SkillType::IcePrison: fSkillDamage = 0.22f * fAtk + 0.08f * fInt + 0.06f * fDex; break;
        case SkillType::IceSword: fSkillDamage = fAtk + 0.6f * fDex; break;
        case SkillType::FireBang: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::FireCrossBang: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::FireDoubleSmash: fSkillDamage = 0.5f * fAtk + 0.05f * fStr + 0.125f * fInt; break;
        case SkillType::FireOrb: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::FireOrbBang: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::FireSlash: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::FireSpiral: fSkillDamage = 0.8f * fAtk + 0.3f * fStr; break;
        case SkillType::LightBang: fSkillDamage = fAtk + 0.25f * fDex + 0.1f * fStr; break;
        case SkillType::DashSand: fSkillDamage = fAtk + 0.25f * fDex + 0.1f * fStr; break;
        // Three hits with about a third of the attack each: fAtk 300, fDex 20 and fInt 10 give 99
        // + 3 + 1 = 103 per hit.
        case SkillType::ElectricBomber: fSkillDamage = 0.33f * fAtk + 0.15f * fDex + 0.1f * fInt; break;
        case SkillType::ChargeLightning: fSkillDamage = 0.22f * fAtk + 0.025f * fStr + 0.1f * fInt; break;
        case SkillType::FlameCircle: fSkillDamage = 0.33f * fAtk + 0.075f * fStr; break;
        case SkillType::HelixStorm: fSkillDamage = 0.5f * fAtk + 0.2f * fDex + 0.15f * fInt; break;
        case SkillType::SpillHail: fSkillDamage = 0.4f * fAtk + 0.23f * fDex + 0.125f * fInt; break;
        case SkillType::SteamFlare: fSkillDamage = 0.5f * fAtk + 0.075f * fStr + 0.2f * fInt; break;
        // Seven hits, the highest count in the texts, so the share of attack is small: fAtk 100,
        // fStr 40 and fInt 40 give 10 + 2 + 5 = 17 per hit, 119 over all seven.
        case SkillType::DarkWisp: fSkillDamage = 0.1f * fAtk + 0.05f * fStr + 0.125f * fInt; break;
        // Here the amount is healing and no damage, going by its text: fAtk 100 and fInt 50
        // restore 50 + 30 = 80.
        case SkillType::Sunrise: fSkillDamage = 0.5f * fAtk + 0.6f * fInt; break;
        // One figure serves as damage per hit and as the heal: fAtk 100, fDex 40 and fInt 40 give
        // 10 + 4 + 7 = 21 for both. Tuning the damage of such a kind therefore moves its healing
        // by the same amount.
        case SkillType::FoxFire: fSkillDamage = 0.1f * fAtk + 0.1f * fDex + 0.175f * fInt; break;
        case SkillType::HellFire: fSkillDamage = 0.15f * fAtk + 0.15f * fDex + 0.2f * fInt; break;
        case SkillType::SplashWind: fSkillDamage = 0.33f * fAtk + 0.25f * fDex + 0.2f * fInt; break;
        case SkillType::GravityZone: fSkillDamage = 0.33f * fAtk + 0.075f * fStr + 0.25f * fInt; break;
        case SkillType::PoisonSpirit: fSkillDamage = 0.25f * fAtk + 0.35f * fInt; break;
        case SkillType::RevengeNature: fSkillDamage = 0.25f * fAtk + 0.1f * fStr + 0.3f * fInt; break;
        case SkillType::WaveSphere: fSkillDamage = fAtk + 0.6f * fDex; break;
        case SkillType::MachSlash: fSkillDamage = fAtk + 0.6f * fDex; break;
        case SkillType::Thunderbolt: fSkillDamage = fAtk + 0.6f * fDex; break;
        case SkillType::RockBlast: fSkillDamage = 0.25f * fAtk + 0.06f * fStr; break;
        case SkillType::HolyLight: fSkillDamage = 0.25f * fAtk + 0.1f * fStr + 0.35f * fInt; break;
        case SkillType::FallingWater: fSkillDamage = fAtk + 0.1f * fDex + 0.15f * fInt; break;
        case SkillType::Tornado: fSkillDamage = 0.33f * fAtk + 0.15f * fDex + 0.25f * fInt; break;
        // fSkillDamage keeps its earlier value here, as nothing resets it. No row of kSpeciesSkill
        // leads to Slash or Electric.
        default:
            break;  // Slash, Electric, None: no formula
    }
}

// Reads the kind and the amount as they stand, so both must be up to date before the call. For
// ElectricSlash at 110 the text is the first piece, a red (STR), 110 in magenta, and the last
// piece with its single hit.
std::string PetSkillData::BuildDescription() const {
    // None has no row in kDescription, so it must not reach the index below.
    if (eSkillType == SkillType::None) return {};
    const auto& p = kDescription[static_cast<int>(eSkillType)];
    // Formatted once and used for both the damage and the heal, so the two figures in one sentence
    // cannot differ.
    const std::string number = engine::ToStringF(fSkillDamage, 1);
    // The closing tag belongs to the magenta tag at the end of p.tags; without it the colour would
    // run on into the last piece.
    std::string text = engine::L(p.first) + p.tags + number + "</color>";
    // Has to return before the heal step: IsHealingSkill is true for Sunrise as well, and going on
    // would print the amount a second time.
    if (eSkillType == SkillType::Sunrise) return text + engine::L(kHealEnd);
    text += engine::L(p.last);
    // The closing tag here ends the magenta tag left open by p.last. HolyLight with fAtk 100, fStr
    // 20 and fInt 40 comes to 25 + 2 + 14 = 41, so 41 appears once as damage and once as healing.
    if (IsHealingSkill(eSkillType)) text += number + "</color>" + engine::L(kHealEnd);
    return text;
}

// Needed again whenever the species or a stat changes. The description holds the amount as text,
// so calling UpdateSkillDamage alone would leave the old number on display.
void PetSkillData::SetData(PetType ePetType, float fStr, float fDex, float fInt, float fAtk) {
    // When the species is rejected, the steps below go on with the kind from an earlier call and
    // the new stats.
    SetSkillTypeAndCooldown(ePetType);
    UpdateSkillDamage(fStr, fDex, fInt, fAtk);
    // Also keeps None away from the name tables, which have no row for it. Name, description and
    // image stay as they were.
    if (eSkillType == SkillType::None) return;  // no species given yet: nothing to name
    const int k = static_cast<int>(eSkillType);
    // The localised text is stored, so a later change of language shows only after SetData has run
    // again.
    strSkillName = engine::L(strSkillNameKr[k]);
    // Has to follow UpdateSkillDamage, whose result is written into the text.
    strSkillDescription = BuildDescription();
    // The path uses the English name and so stays the same in each language, while the localised
    // name set above becomes the label on the icon.
    spriteSkillImage = placeholderart::SkillIcon("SkillIcon/PetSkillIcon/" + strSkillNameEng[k], strSkillName);
}
