/*
 * Turns a species' table entry into a pet's fighting stats and holds the tables of names and
 * summon costs, indexed by enum number. The constructor makes a base record with its sprites and
 * skill records. SetPetStat combines the species' row from PetDatabase with a player's
 * PetDataInfo: level growth, awakenings, combat type bonus and runes, in that order, then cost and
 * skills. It starts from the row each time, so repeated calls on a copy do not pile up bonuses.
 * SetStatNormal works out STR, DEX and INT from level and growth alone.
 */
#include "data/PetStat.h"

#include <algorithm>
#include <string>

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "data/Rune.h"
#include "data/RuneDatabase.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"
#include "data/PetGrowthRank.h"

// The position is the PetType value, so this list, the Korean names and the cost table must keep
// the same order. The names are also parts of asset paths ("PetIcon/BrownBear"), so renaming one
// changes which art is loaded. Too few entries would still compile and leave empty names at the
// end.
const std::array<std::string, kPetTypeCount> PetStat::strPetNameList = {
    "BrownBear",
    "BlackBear",
    "YellowBee",
    "BrownBoar",
    "BlackBoar",
    "RedCrab",
    "BlueCrab",
    "YellowDuck",
    "GreenDuck",
    "GreenFrog",
    "RedFrog",
    "PinkPig",
    "BrownPig",
    "BrownRat",
    "GreyRat",
    "RedSpider",
    "PurpleSpider",
    "BrownStump",
    "DarkStump",
    "BlackWolf",
    "BlueWolf",
    "BlueHellHound",
    "RedHellHound",
    "BlueManticora",
    "RoyalManticora",
    "BlueSpirit",
    "BrownSpirit",
    "FireSalamandra",
    "GreenSalamandra",
    "BrownMushroom",
    "PurpleMushroom",
    "BlackSpider",
    "BrownSpider",
    "GoldenDemigrif",
    "GreenDemigrif",
    "GreenBush",
    "PurpleBush",
    "BrownWolf",
    "GreyWolf",
    "BloodyJelly",
    "GreenJelly",
    "GreenSnake",
    "YellowSnake",
    "Beholder",
    "Bird",
    "Cube",
    "Demon",
    "EarthGolem",
    "Fairy",
    "FlameGolem",
    "FlyingEye",
    "IceGolem",
    "Squid",
    "Rabbit",
    "SpottedRabbit",
    "Panda",
    "MutationPanda",
    "BlackDog",
    "BlackCat",
    "Unicorn",
    "ForestFairy",
    "Puppet",
    "GoblinClub",
    "GoblinDagger",
    "GoblinHammer",
    "GoblinSword",
    "CursePuppet",
    "Eagle",
    "ThreeLegCrow",
    "Phoenix",
    "TheifSpecter",
    "KnightSpecter",
    "SpearmanSpecter",
    "BerserkerSpecter",
    "OneTail",
    "TwoTail",
    "ThreeTail",
    "SixTail",
    "NineTail",
    "BushSheep",
    "Mandrake",
    "Mushturtle",
    "Mantis",
    "Nightmare",
    "WoodSpirit",
    "Alraune",
    "NingaRat",
    "KnightRat",
    "FighterRat",
    "ElementalGolem",
    "NunRat",
    "HatSpider",
    "HatToad",
    "HatCat",
    "ChildWitch",
    "Witch",
};

// These texts are the keys DisplayName passes to the localisation, so editing one also changes its
// key.
const std::array<std::string, kPetTypeCount> PetStat::strPetKrNameList = {
    "갈색 곰",
    "검은 곰",
    "노란 벌",
    "갈색 멧돼지",
    "검은 멧돼지",
    "붉은 게",
    "푸른 게",
    "노란 오리",
    "녹색 오리",
    "녹색 개구리",
    "붉은 개구리",
    "분홍 돼지",
    "갈색 돼지",
    "갈색 쥐",
    "회색 쥐",
    "붉은 거미",
    "보라 거미",
    "갈색 스텀프",
    "검은 스텀프",
    "검은 늑대",
    "푸른 늑대",
    "푸른 헬하운드",
    "붉은 헬하운드",
    "푸른 만티코어",
    "로얄 만티코어",
    "푸른 영혼",
    "저주받은 영혼",
    "샐러맨더",
    "녹색 샐러맨더",
    "머쉬룸",
    "보라 머쉬룸",
    "컴뱃 스파이더",
    "스파이더",
    "황금 그리폰",
    "늪지 그리폰",
    "덩굴",
    "변이된 덩굴",
    "가디언",
    "어비스 가디언",
    "블러디 슬라임",
    "늪지 슬라임",
    "늪지 뱀",
    "사막 뱀",
    "비홀더",
    "공작새",
    "큐브",
    "데몬",
    "어스 골렘",
    "페어리",
    "플레임 골렘",
    "플라이 아이",
    "아이스 골렘",
    "배틀 스퀴드",
    "거대 토끼",
    "거대 얼룩 토끼",
    "무사 판다",
    "변이 무사 판다",
    "블랙 독",
    "네로",
    "유니콘",
    "숲의 요정",
    "수호 인형",
    "클럽 고블린",
    "대거 고블린",
    "해머 고블린",
    "스워드 고블린",
    "저주 인형",
    "이글",
    "삼족오",
    "피닉스",
    "도적의 망령",
    "기사의 망령",
    "창술사의 망령",
    "광전사의 망령",
    "일미",
    "이미",
    "삼미",
    "육미",
    "구미",
    "숲 양",
    "만드라고라",
    "머쉬터틀",
    "맨티스",
    "나이트메어",
    "나무 정령",
    "알라우네",
    "닌자 쥐",
    "기사 쥐",
    "격투가 쥐",
    "엘리멘탈 골렘",
    "수녀 쥐",
    "모자 거미",
    "모자 두꺼비",
    "모자 고양이",
    "어린 마녀",
    "마녀",
};

// Bosses reuse the low type numbers: with bIsBossMonster set, value 0 means BlackTroll here and
// not BrownBear.
const std::array<std::string, 4> PetStat::strBossMonsterNameList = {
    "BlackTroll", "BlackWerewolf", "BlueDragon", "RedRex",
};

const std::array<std::string, 4> PetStat::strBossMonsterKrNameList = {
    "블랙 트롤", "블랙 웨어울프", "블루 드래곤", "레드 렉스",
};

// By PropertyType; each word ends an icon path such as "Property/Fire".
const std::array<std::string, 8> PetStat::strProperty = {
    "Fire", "Water", "Lightning", "Natural", "Land", "Light", "Darkness", "None",
};

// By PetCombatType. The spelling is part of the icon path under "ItemIcon/", so it must match the
// asset names.
const std::array<std::string, 3> PetStat::strCombatType = {"Deffence", "Attacker", "Suporter"};

namespace {

// Meat to summon and seconds before the same button works again, by PetType.
const std::array<PetStat::SummonCost, kPetTypeCount> kSummonCost = {{
    {17, 10.0f},  // 0 BrownBear
    {30, 13.0f},  // 1 BlackBear
    {12, 6.0f},  // 2 YellowBee
    {26, 10.0f},  // 3 BrownBoar
    {26, 10.0f},  // 4 BlackBoar
    {13, 8.0f},  // 5 RedCrab
    {15, 7.0f},  // 6 BlueCrab
    {11, 5.0f},  // 7 YellowDuck
    {15, 9.0f},  // 8 GreenDuck
    {11, 5.0f},  // 9 GreenFrog
    {17, 8.0f},  // 10 RedFrog
    {11, 5.0f},  // 11 PinkPig
    {24, 10.0f},  // 12 BrownPig
    {11, 5.0f},  // 13 BrownRat
    {24, 10.0f},  // 14 GreyRat
    {11, 5.0f},  // 15 RedSpider
    {25, 9.0f},  // 16 PurpleSpider
    {26, 10.0f},  // 17 BrownStump
    {25, 9.0f},  // 18 DarkStump
    {27, 11.0f},  // 19 BlackWolf
    {23, 12.0f},  // 20 BlueWolf
    {23, 12.0f},  // 21 BlueHellHound
    {33, 14.0f},  // 22 RedHellHound
    {25, 12.0f},  // 23 BlueManticora
    {25, 9.0f},  // 24 RoyalManticora
    {23, 12.0f},  // 25 BlueSpirit
    {23, 10.0f},  // 26 BrownSpirit
    {27, 11.0f},  // 27 FireSalamandra
    {17, 7.0f},  // 28 GreenSalamandra
    {17, 7.0f},  // 29 BrownMushroom: as FlyingEye, a Rare Darkness attacker of the same stats
    {24, 10.0f},  // 30 PurpleMushroom: the stronger colour, at the top of the Rare range
    {17, 8.0f},  // 31 BlackSpider
    {14, 8.0f},  // 32 BrownSpider
    {33, 14.0f},  // 33 GoldenDemigrif
    {20, 9.0f},  // 34 GreenDemigrif
    {17, 9.0f},  // 35 GreenBush
    {25, 9.0f},  // 36 PurpleBush
    {28, 11.0f},  // 37 BrownWolf
    {28, 11.0f},  // 38 GreyWolf
    {24, 10.0f},  // 39 BloodyJelly
    {15, 9.0f},  // 40 GreenJelly
    {17, 7.0f},  // 41 GreenSnake
    {13, 8.0f},  // 42 YellowSnake
    {25, 12.0f},  // 43 Beholder
    {18, 6.0f},  // 44 Bird
    {26, 8.0f},  // 45 Cube
    {27, 10.0f},  // 46 Demon
    {30, 15.0f},  // 47 EarthGolem
    {27, 10.0f},  // 48 Fairy
    {38, 17.0f},  // 49 FlameGolem
    {17, 7.0f},  // 50 FlyingEye
    {35, 17.0f},  // 51 IceGolem
    {23, 12.0f},  // 52 Squid
    {25, 8.0f},  // 53 Rabbit
    {25, 8.0f},  // 54 SpottedRabbit
    {35, 16.0f},  // 55 Panda
    {36, 17.0f},  // 56 MutationPanda
    {33, 18.0f},  // 57 BlackDog
    {33, 15.0f},  // 58 BlackCat
    {55, 40.0f},  // 59 Unicorn
    {40, 15.0f},  // 60 ForestFairy
    {55, 40.0f},  // 61 Puppet
    {14, 8.0f},  // 62 GoblinClub
    {15, 7.0f},  // 63 GoblinDagger
    {15, 7.0f},  // 64 GoblinHammer
    {19, 9.0f},  // 65 GoblinSword
    {55, 40.0f},  // 66 CursePuppet
    {27, 10.0f},  // 67 Eagle
    {38, 17.0f},  // 68 ThreeLegCrow
    {60, 50.0f},  // 69 Phoenix
    {40, 18.0f},  // 70 TheifSpecter
    {40, 18.0f},  // 71 KnightSpecter
    {40, 18.0f},  // 72 SpearmanSpecter
    {55, 35.0f},  // 73 BerserkerSpecter
    {12, 3.5f},  // 74 OneTail
    {16, 7.5f},  // 75 TwoTail
    {25, 8.5f},  // 76 ThreeTail
    {40, 30.0f},  // 77 SixTail
    {60, 45.0f},  // 78 NineTail
    {35, 16.0f},  // 79 BushSheep
    {36, 17.0f},  // 80 Mandrake
    {36, 17.0f},  // 81 Mushturtle
    {58, 35.0f},  // 82 Mantis
    {55, 40.0f},  // 83 Nightmare
    {40, 30.0f},  // 84 WoodSpirit
    {60, 60.0f},  // 85 Alraune
    {55, 30.0f},  // 86 NingaRat
    {40, 18.0f},  // 87 KnightRat
    {40, 18.0f},  // 88 FighterRat
    {55, 43.0f},  // 89 ElementalGolem
    {60, 60.0f},  // 90 NunRat
    {12, 3.5f},  // 91 HatSpider
    {16, 7.5f},  // 92 HatToad
    {25, 8.5f},  // 93 HatCat
    {35, 17.0f},  // 94 ChildWitch
    {58, 35.0f},  // 95 Witch
}};

template <class Array>
const std::string& NameAt(const Array& names, int index) {
    // Static, because the function returns a reference and the empty string has to outlive the
    // call.
    static const std::string empty;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : empty;
}

}  // namespace

// Builds a base record from the table's numbers. The health recovery argument is accepted but not
// used.
PetStat::PetStat(PetType eType_, PetCombatType ePetCombatType_, PropertyType ePetProperty_,
                 PetRating eRating, int nLevel_, float fAtk_, int nHp_, int /*nHealthRecovery*/,
                 float fStr_, float fDex_, float fInt_, bool bIsMixPet_, bool bIsGachaOnly_,
                 bool bIsDropOnly_, bool bIsBossMonster) {
    eType = eType_;
    nLevel = nLevel_;
    fAtk = fAtk_;
    nHp = nHp_;
    // A table value of 10 is stored as 20. SetPetStat and SetStatNormal read the row after this
    // doubling, so they must not double again.
    fStr = fStr_ * 2.0f;
    fDex = fDex_ * 2.0f;
    fInt = fInt_ * 2.0f;

    ePetCombatType = ePetCombatType_;
    placeholderart::Install();
    spritePetCombatType =
        engine::Resources::LoadSprite("ItemIcon/" + NameAt(strCombatType, static_cast<int>(ePetCombatType)));

    ePetRating = eRating;
    ePetProperty = ePetProperty_;
    spritePetProperty =
        engine::Resources::LoadSprite("Property/" + NameAt(strProperty, static_cast<int>(ePetProperty)));

    const int index = static_cast<int>(eType);
    // The flag chooses the name lists, and through the name also the art.
    if (bIsBossMonster) {
        strPetName = NameAt(strBossMonsterNameList, index);
        strPetNameKr = NameAt(strBossMonsterKrNameList, index);
    } else {
        strPetName = NameAt(strPetNameList, index);
        strPetNameKr = NameAt(strPetKrNameList, index);
    }
    // An index outside the chosen list gives an empty name, and then no body or icon is loaded.
    if (!strPetName.empty()) {
        // Without art, a species' body shows its build and its size its rating.
        const auto look = placeholderart::SpeciesLook(strPetName, static_cast<int>(eRating), bIsBossMonster);
        spriteLibraryData = engine::Resources::LoadSpriteLibrary("PetSpriteAsset/" + strPetName, look);
        spritePet = engine::Resources::LoadSprite("PetIcon/" + strPetName, look);
    }

    // Both skill records must exist before SetSkillData, which uses the pointers without a check.
    petSkillData = std::make_shared<PetSkillData>();
    petSkillData->eSkillType = SkillType::None;
    petPassiveSkillData = std::make_shared<PetPassiveSkillData>();
    petPassiveSkillData->eSkillType = PassiveSkillType::None;

    // The skills start from the doubled base stats and the base attack.
    SetPetCost();
    SetSkillData();

    fRange = 0.8f;
    nCurExp = 0;
    // A new record starts at full health.
    nCurHp = nHp;

    bIsMixPet = bIsMixPet_;
    bIsGachaOnly = bIsGachaOnly_;
    bIsDropOnly = bIsDropOnly_;
}

// Looks the name up on every call, so the text is not cached in the record.
std::string PetStat::DisplayName() const { return engine::L(strPetNameKr); }

// Lets callers read the cost without a pet record. Outside the species range it returns zeros,
// where SetPetCost stores a cost of 5.
PetStat::SummonCost PetStat::GetSummonCost(PetType eType) {
    const int n = static_cast<int>(eType);
    if (n < 0 || n >= kPetTypeCount) return {0, 0.0f};
    return kSummonCost[n];
}

void PetStat::SetPetCost() {
    // Set, never accumulate: this runs again after every stat computation.
    const int n = static_cast<int>(eType);
    if (n < 0 || n >= kPetTypeCount) {
        nSummonCost = 5;  // not a species: only the +5 step, once
        // The cool-down keeps its earlier value on this path.
        return;
    }
    nSummonCost = kSummonCost[n].nCost;
    fSummonCooldown = kSummonCost[n].fCooldown;
}

// Writes through the pointers, so every record that holds the same skill objects sees the new
// values. Call it after the stats are final, since the damage comes from them.
void PetStat::SetSkillData() {
    petSkillData->SetData(eType, fStr, fDex, fInt, fAtk);
    petPassiveSkillData->SetData(eType);
}

// Points that one awakening adds to each of STR, DEX and INT. A Legend with 3 awakenings gains 60
// in each.
float PetStat::GetAwakeFactor(PetRating eRating) {
    switch (eRating) {
        case PetRating::Normal: return 3.0f;
        case PetRating::Rare: return 7.0f;
        case PetRating::Unique: return 12.0f;
        case PetRating::Legend: return 20.0f;
        case PetRating::Epic: return 35.0f;
        default: return 3.0f;
    }
}

// Recomputes the pet from its species row and the player's record. The steps build on each other:
// growth and awakenings give STR, DEX and INT, these give the fighting values, and only then come
// the combat type bonus and the runes.
void PetStat::SetPetStat(const PetDataInfo& petDataInfo) {
    const PetStat* row = PetDatabase::Get().GetPetInfo(eType);
    if (!row) {
        engine::Log::Error("SetPetStat: no species row for type " + std::to_string(static_cast<int>(eType)));
        // The record stays as it was, without half-changed stats.
        return;
    }
    // This object must be a copy and not the table row itself; otherwise R would change during the
    // calculation and growth would pile up with each call.
    const PetStat& R = *row;

    fStrGrowthRate = petDataInfo.fStrGrowthRate;
    fDexGrowthRate = petDataInfo.fDexGrowthRate;
    fIntGrowthRate = petDataInfo.fIntGrowthRate;
    // A plain average: 0.3, 0.6 and 0.9 give 0.6.
    fTotalGrowthRate = (fStrGrowthRate + fDexGrowthRate + fIntGrowthRate) / 3.0f;

    nLevel = petDataInfo.nLevel;
    nAwakeCount = petDataInfo.nAwakeCount;

    const float a = GetAwakeFactor(ePetRating);
    fAwakeStr = a * static_cast<float>(nAwakeCount);
    fAwakeDex = a * static_cast<float>(nAwakeCount);
    fAwakeInt = a * static_cast<float>(nAwakeCount);

    // Level 1 gives 0, so a new pet has just the row's stats plus awakenings.
    const float levels = static_cast<float>(nLevel - 1);
    // Each level adds base * growth * 0.75. Base 20, growth 0.4, level 11 and two awakenings of a
    // Rare pet give 20 + 20 * 0.4 * 0.75 * 10 + 14 = 94.
    fStr = R.fStr + ((R.fStr * fStrGrowthRate) * 0.75f) * levels + fAwakeStr;
    fDex = R.fDex + ((R.fDex * fDexGrowthRate) * 0.75f) * levels + fAwakeDex;
    fInt = R.fInt + ((R.fInt * fIntGrowthRate) * 0.75f) * levels + fAwakeInt;

    // From here on fStr, fDex and fInt include growth and awakenings, so both also raise the
    // values below.
    fAtk = R.fAtk + fStr * 0.5f + fDex * 0.15f;
    fDef = R.fDef + fDex * 0.07f + fInt * 0.025f;
    // The two parts are cut to whole numbers separately: STR 94 gives 333.7 and adds 333, DEX 21
    // gives 31.5 and adds 31.
    nHp = R.nHp + static_cast<int>(fStr * 3.55f) + static_cast<int>(fDex * 1.5f);
    fAtkSpd = std::clamp(fDex * 0.035f, 0.0f, 100.0f);
    // Starts at 0.5 and reaches the cap of 2 at DEX 200 (1.5 + 0.5). The clamps on these lines act
    // before the runes, whose bonuses come on top.
    fMoveSpd = std::clamp(fDex * 0.0075f + 0.5f, 0.5f, 2.0f);
    fCriPer = std::clamp(fInt * 0.05f + fDex * 0.015f, 0.0f, 100.0f);
    fAddSkillDamage = std::clamp(fInt * 0.02f, 0.0f, 100.0f);
    // Only runes raise this, so it must be reset before SetRuneEffect adds to it.
    fIgnoreDef = 0.0f;

    // One value gets 20 % more according to the row's combat type. As this comes before the runes,
    // a percentage rune multiplies the raised value: attack 100 becomes 120, and a 10 % rune makes
    // it 132.
    switch (R.ePetCombatType) {
        case PetCombatType::Attacker:
            fAtk = fAtk * 1.2f;
            break;
        case PetCombatType::Deffence:
            fDef = fDef * 1.2f;
            break;
        case PetCombatType::Suporter:
            nHp = static_cast<int>(static_cast<float>(nHp) * 1.2f);
            break;
    }

    // Runes touch STR, DEX and INT only after attack, defence, HP and speeds are set.
    SetRuneEffect(petDataInfo);
    SetPetCost();
    // Comes after the runes, so skill damage is computed from STR, DEX, INT and attack with their
    // bonuses included.
    SetSkillData();
}

// Sums the effects of all equipped runes by kind first, then applies the sums once. It changes the
// stats in place, so it must follow a fresh calculation as in SetPetStat; a second call alone
// would apply the runes twice.
void PetStat::SetRuneEffect(const PetDataInfo& petDataInfo) {
    std::array<float, static_cast<int>(RuneType::RuneTypeCount)> sum{};
    auto at = [&sum](RuneType t) -> float& { return sum[static_cast<int>(t)]; };

    for (int id : petDataInfo.nRuneId) {
        // Id 0 marks an empty rune slot.
        if (id == 0) continue;
        const Rune* rune = RuneDatabase::Get().GetRuneData(id);
        if (!rune) {
            engine::Log::Warning("SetRuneEffect: unknown rune id " + std::to_string(id) + " ignored");
            continue;
        }
        const RuneType kind = rune->GetRuneType();
        const int k = static_cast<int>(kind);
        // The kind is used as an array index below, so a value outside the enum must be skipped
        // here.
        if (k < 0 || k >= static_cast<int>(RuneType::RuneTypeCount)) continue;
        // Spread over the three flat sums, so AllStat needs no line of its own below and is not
        // scaled by the percentage runes.
        if (kind == RuneType::AllStat) {
            at(RuneType::STR) += rune->GetRuneEffect();
            at(RuneType::DEX) += rune->GetRuneEffect();
            at(RuneType::INT) += rune->GetRuneEffect();
        } else {
            at(kind) += rune->GetRuneEffect();
        }
        if (kind == RuneType::HP) engine::Log::Info("Rune HP : " + engine::ToStringDefault(at(RuneType::HP)));
    }

    // The percentage acts on the stat before the flat bonus is added: STR 94 with 10 % and +5
    // gives 94 * 1.1 + 5 = 108.4. Percentages of one kind add up first, so two 10 % runes give 20
    // % and not 21 %.
    fStr = fStr * (1.0f + at(RuneType::StrPer) / 100.0f) + at(RuneType::STR);
    fDex = fDex * (1.0f + at(RuneType::DexPer) / 100.0f) + at(RuneType::DEX);
    fInt = fInt * (1.0f + at(RuneType::IntPer) / 100.0f) + at(RuneType::INT);
    fAtk = fAtk * (1.0f + at(RuneType::AtkPer) / 100.0f) + at(RuneType::Atk);
    fDef = fDef * (1.0f + at(RuneType::DefPer) / 100.0f) + at(RuneType::Def);
    // Rounds down after the percentage and again for the flat part: 435 with 10 % gives 478, and a
    // flat 20 makes it 498.
    nHp = static_cast<int>(static_cast<float>(nHp) * (1.0f + at(RuneType::HpPer) / 100.0f));
    nHp += static_cast<int>(at(RuneType::HP));
    // From here the sums are added as they are, with no percentage step and no new clamp.
    fCriPer = fCriPer + at(RuneType::CriPer);
    fAtkSpd = fAtkSpd + at(RuneType::AtkSpd);
    fMoveSpd = fMoveSpd + at(RuneType::MoveSpd);
    fAddSkillDamage = fAddSkillDamage + at(RuneType::SkillDmg);
    fIgnoreDef = fIgnoreDef + at(RuneType::DefIgnore);
}

// Grades one growth rate and also stores the result in ePetRank, so the field holds the grade
// asked for last, whichever stat that was.
PetStatRank PetStat::GetPetRank(PetStatGrowthRate petStatType) {
    float v;
    switch (petStatType) {
        case PetStatGrowthRate::Total: v = fTotalGrowthRate; break;
        case PetStatGrowthRate::Str: v = fStrGrowthRate; break;
        case PetStatGrowthRate::Dex: v = fDexGrowthRate; break;
        case PetStatGrowthRate::Int: v = fIntGrowthRate; break;
        default: v = 0.5f; break;
    }
    // A rate of 0 counts as not set, and the total stands in for it.
    if (v == 0.0f) v = fTotalGrowthRate;
    ePetRank = GradeGrowthRate(v);
    return ePetRank;
}

// Restores the species' rating, property and names, then computes STR, DEX and INT from level and
// growth only, without awakenings or runes. An unknown species logs an error and changes nothing.
void PetStat::SetStatNormal() {
    const PetStat* row = PetDatabase::Get().GetPetInfo(eType);
    if (!row) {
        engine::Log::Error("SetStatNormal: no species row for type " + std::to_string(static_cast<int>(eType)));
        return;
    }
    const PetStat& R = *row;
    ePetRating = R.ePetRating;
    ePetProperty = R.ePetProperty;
    spritePetProperty =
        engine::Resources::LoadSprite("Property/" + NameAt(strProperty, static_cast<int>(ePetProperty)));
    strPetName = NameAt(strPetNameList, static_cast<int>(eType));
    strPetNameKr = NameAt(strPetKrNameList, static_cast<int>(eType));

    // Missing rates must be filled in before they are used or averaged. With a total of 0.6 and
    // only STR set to 0.9, DEX and INT become 0.6 and the new total is 0.7; averaging the zeros
    // would give 0.3.
    if (fStrGrowthRate == 0.0f) fStrGrowthRate = fTotalGrowthRate;
    if (fDexGrowthRate == 0.0f) fDexGrowthRate = fTotalGrowthRate;
    if (fIntGrowthRate == 0.0f) fIntGrowthRate = fTotalGrowthRate;
    const float levels = static_cast<float>(nLevel - 1);
    // The same growth formula as in SetPetStat without the awakening part; keep the two in step
    // when changing the 0.75.
    fStr = R.fStr + ((R.fStr * fStrGrowthRate) * 0.75f) * levels;
    fDex = R.fDex + ((R.fDex * fDexGrowthRate) * 0.75f) * levels;
    fInt = R.fInt + ((R.fInt * fIntGrowthRate) * 0.75f) * levels;

    fTotalGrowthRate = (fStrGrowthRate + fDexGrowthRate + fIntGrowthRate) / 3.0f;
    fAtk = R.fAtk;
    // Called for its side effect: it stores the grade of the new total in ePetRank, so it must
    // follow the average above.
    GetPetRank(PetStatGrowthRate::Total);
}
