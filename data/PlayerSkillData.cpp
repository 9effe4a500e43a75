/*
 * Builds the numbers, icons and texts of a hero skill from fixed tables that are indexed by the
 * skill's type. The constructor stores the type and calls SetSkillData, which reads that type's
 * row, computes damage for the level, then derives the type's extra values from it. Calling
 * SetSkillData again re-levels the same record and gives it new option arrays, so it no longer
 * shares in-stage upgrades with its copies. Icon names and milestone texts go through engine::L,
 * so they follow the selected locale.
 */
#include "data/PlayerSkillData.h"

#include <string>

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"

// The texts double as lookup keys: a name changed only here no longer matches its table row, and
// engine::L then returns the Korean text itself in every locale.
const std::array<std::string, 10> PlayerSkillData::strPlayerSkillNameKr = {
    "화살", "총", "검기", "번개", "지면 강타", "부메랑", "빙하 연쇄", "레이저", "에너지 볼", "다크 번 플레임",
};

const std::array<std::string, 10> PlayerSkillData::strPlayerSkillNameEng = {
    "Arrow",        "Bullet", "Sword",      "Lightning",    "Earthquake", "Boomerang",
    "ChainGlacier", "Laser",  "EnergyBall", "DarkBurnFlame",
};

const std::array<std::string, 8> PlayerSkillData::strProperty = {
    "Fire", "Water", "Lightning", "Natural", "Land", "Light", "Darkness", "None",
};

const std::array<std::array<std::string, PlayerSkillData::kMilestoneCount>, 10>
    PlayerSkillData::strSkillLevelEffectDesKr = {{
        {"다중 발사 해금", "대미지 증가 10%", "연사 해금", "대미지 증가 20%"},
        {"연사 해금", "대미지 증가 10%", "총알 폭발 해금", "대미지 증가 20%"},
        {"연사 해금", "대미지 증가 10%", "쿨타임 감소 해금", "대미지 증가 20%"},
        {"스턴 시간 증가 해금", "대미지 증가 10%", "자기장 생성 해금", "대미지 증가 20%"},
        {"넉백 거리 증가 해금", "대미지 증가 10%", "쿨타임 감소 해금", "대미지 증가 20%"},
        {"범위 증가 해금", "대미지 증가 10%", "쿨타임 감소 해금", "대미지 증가 20%"},
        {"쿨타임 감소 해금", "대미지 증가 10%", "유지 시간 증가 해금", "대미지 증가 20%"},
        {"범위 증가 해금", "대미지 증가 10%", "다중 레이저 해금", "대미지 증가 20%"},
        {"범위 증가 해금", "대미지 증가 10%", "연사 해금", "대미지 증가 20%"},
        {"쿨타임 감소 해금", "대미지 증가 10%", "범위 증가 해금", "대미지 증가 20%"},
    }};

namespace {

// One skill type's constants. fBase and fGrowth feed the damage formula in SetSkillData; of
// nOptionCaps only the first nOptionCount entries are used, the rest is padding.
struct SkillTypeValues {
    float fBase;    // b
    float fGrowth;  // g
    float fRange;
    int nThroughCount;
    float fCoolDown;
    float fSpeed;
    bool bSetsSpeed;  // DarkBurnFlame keeps whatever speed the record had
    PropertyType eProperty;
    int nOptionCount;
    std::array<int, 5> nOptionCaps;
};

constexpr int kUnlimited = 99999;

// Indexed by the numeric value of PlayerSkillType, so rows must stay in the same order as the name
// and milestone arrays above.
constexpr std::array<SkillTypeValues, 10> kTypeValues = {{
    {8.0f, 0.1f, 15.0f, 1, 2.0f, 13.0f, true, PropertyType::None, 4, {20, 5, 6, 2, 0}},
    {10.0f, 0.1f, 16.0f, 1, 4.0f, 15.0f, true, PropertyType::Fire, 5, {20, 5, 4, 3, 2}},
    {4.0f, 0.15f, 13.0f, kUnlimited, 10.0f, 11.0f, true, PropertyType::Natural, 4, {20, 5, 3, 1, 0}},
    {17.0f, 0.2f, 14.0f, kUnlimited, 10.0f, 13.0f, true, PropertyType::Lightning, 4, {20, 7, 3, 4, 0}},
    {20.0f, 0.2f, 5.0f, kUnlimited, 12.0f, 13.0f, true, PropertyType::Land, 5, {20, 5, 3, 3, 1}},
    {12.0f, 0.1f, 10.0f, kUnlimited, 12.0f, 20.0f, true, PropertyType::None, 4, {20, 5, 3, 1, 0}},
    {30.0f, 0.33f, 10.0f, kUnlimited, 16.0f, 20.0f, true, PropertyType::Water, 5, {20, 3, 3, 1, 3}},
    {10.0f, 0.33f, 13.0f, kUnlimited, 30.0f, 20.0f, true, PropertyType::Light, 5, {20, 3, 2, 2, 1}},
    {15.0f, 0.33f, 12.0f, kUnlimited, 30.0f, 5.0f, true, PropertyType::Fire, 5, {20, 3, 2, 2, 1}},
    {25.0f, 0.33f, 8.0f, kUnlimited, 15.0f, 0.0f, false, PropertyType::Darkness, 5, {20, 4, 2, 2, 1}},
}};

// The level bonus multiplies in double and rounds once to float, which is how the balance
// numbers were produced (a float product differs in the last digits from level 40 on).
float Scaled(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

}  // namespace

// The type must be stored before SetSkillData, which picks its row by it. SetSkillData never
// touches fCurSkillCoolDown, so a later change of level keeps the seconds still left.
PlayerSkillData::PlayerSkillData(PlayerSkillType eSkillType) {
    nSkillLevel = 1;
    fCurSkillCoolDown = 0.0f;
    bIsBoom = false;
    bIsMagneticField = false;
    ePlayerSkillType = eSkillType;
    SetSkillData(1);
}

engine::SpriteRef PlayerSkillData::OptionImage(bool named) const {
    // A negative type wraps to a huge size_t, so the single comparison below rejects both ends of
    // the range.
    const auto t = static_cast<size_t>(ePlayerSkillType);
    if (t >= strPlayerSkillNameEng.size()) return nullptr;
    return placeholderart::SkillIcon("SkillIcon/" + strPlayerSkillNameEng[t], named ? engine::L(strPlayerSkillNameKr[t]) : "");
}

void PlayerSkillData::SetSkillData(int nLevel) {
    const int type = static_cast<int>(ePlayerSkillType);
    // An unknown type returns before anything is written, so the record keeps its previous values.
    if (type < 0 || type >= static_cast<int>(kTypeValues.size())) {
        engine::Log::Error("PlayerSkillData: no hero skill of type " + std::to_string(type));
        return;
    }
    const SkillTypeValues& v = kTypeValues[static_cast<size_t>(type)];

    spriteOptionImage = OptionImage();

    nSkillLevel = nLevel;
    nSeriesCount = 1;
    nShotCount = 1;
    fSkillScale = 1.0f;

    // Single precision, left to right; L / 9 keeps its fraction.
    const float L = static_cast<float>(nLevel);
    // Level 1 Arrow: 1.5 + 0.611 + 8 = about 10.11. Level 20 Arrow: 20.5 + 54.44 + 2.9 * 8 = about
    // 98.14.
    fSkillDamage = (L + 0.5f) + (L / 9.0f + 0.5f) * L + (1.0f + v.fGrowth * static_cast<float>(nLevel - 1)) * v.fBase;

    // The higher threshold is tested first, as level 40 also passes the test for 20. A level 20
    // Arrow gets about 98.14 * 1.1 = 107.96.
    if (nLevel >= 40) fCurSkillDamage = Scaled(fSkillDamage, 1.3);
    else if (nLevel >= 20) fCurSkillDamage = Scaled(fSkillDamage, 1.1);
    else fCurSkillDamage = fSkillDamage;

    fSkillRange = v.fRange;
    nSkillThroughCount = v.nThroughCount;
    fSkillCoolDown = v.fCoolDown;
    if (v.bSetsSpeed) fSkillSpeed = v.fSpeed;
    eProperty = v.eProperty;
    nOptionCount = v.nOptionCount;
    // New arrays are assigned instead of zeroing the old ones: a ShallowCopy shares its storage
    // with the source, and clearing it in place would wipe the source's option levels too.
    nOptionCurLevel = SharedIntArray(nOptionCount);
    nOptionMaxLevel = SharedIntArray(nOptionCount);
    for (int i = 0; i < nOptionCount; ++i) nOptionMaxLevel[i] = v.nOptionCaps[static_cast<size_t>(i)];

    // Runs after the damage lines because several cases derive from them. Bullet's explosion and
    // Lightning's field use fSkillDamage, without the level bonus. Fields of other types are left
    // as they were.
    switch (ePlayerSkillType) {
        case PlayerSkillType::Bullet:
            bIsBoom = false;
            fBoomDamage = fSkillDamage / 3.0f;
            fBoomScale = 0.5f;
            break;
        case PlayerSkillType::Lightning:
            fLightningStunTime = 1.0f;
            bIsMagneticField = false;
            fMagneticDamage = Scaled(fSkillDamage, 0.2);
            fMagneticFieldScale = 1.0f;
            fHoldTime = 1.0f;
            break;
        case PlayerSkillType::Earthquake:
            fKnockBackPower = 5.0f;
            break;
        case PlayerSkillType::ChainGlacier:
            fChainInterval = 1.5f;
            fHoldTime = 10.0f;
            break;
        case PlayerSkillType::Laser:
        case PlayerSkillType::EnergyBall:
            fHoldTime = 8.0f;
            break;
        case PlayerSkillType::DarkBurnFlame:
            // The burn follows the current damage, level bonus included.
            fFlameDotDamage = fCurSkillDamage / 3.0f;
            break;
        default:
            break;
    }

    // Needs eProperty from the row above; Arrow, for example, loads "Property/None".
    spritePropertyImage = engine::Resources::LoadSprite("Property/" + strProperty[static_cast<size_t>(eProperty)]);
}

std::string PlayerSkillData::GetSkillLevelEffectDescript(int nIndex) const {
    const int type = static_cast<int>(ePlayerSkillType);
    if (type < 0 || type >= 10 || nIndex < 0 || nIndex >= kMilestoneCount) {
        engine::Log::Error("GetSkillLevelEffectDescript: no milestone " + std::to_string(nIndex) + " of skill " +
                           std::to_string(type));
        return {};
    }
    return engine::L(strSkillLevelEffectDesKr[static_cast<size_t>(type)][static_cast<size_t>(nIndex)]);
}

int PlayerSkillData::GetSkillCurLevel() const {
    int level = 1;
    // Option levels 2, 0, 1, 0 give 1 + 3 = 4; a record without option arrays gives 1.
    for (int v : nOptionCurLevel) level += v;
    return level;
}
