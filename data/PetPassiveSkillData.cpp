/*
 * Turns a pet type into its passive skill's kind, chance, duration, texts and icon. SetData is the
 * full path: it has SetPassiveSkillType choose the kind and numbers, then uses the kind as an
 * index into the three static tables. The Korean tables supply the keys for localisation and the
 * English one supplies icon names, so all three must stay in the order of PassiveSkillType.
 */
#include "data/PetPassiveSkillData.h"

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"

const std::array<std::string, kPassiveSkillTypeCount> PetPassiveSkillData::strPassiveSkillNameKr = {
    "돌진 공격", "플레어 러쉬", "방어막", "버서커", "스피드업", "더블 어택",
};

// These names form the end of the icon path, as in "SkillIcon/PetSkillIcon/Shield", so changing
// one changes which icon is requested.
const std::array<std::string, kPassiveSkillTypeCount> PetPassiveSkillData::strSkillNameEng = {
    "RushAttack", "BulletFire", "Shield", "Berserker", "SpeedUp", "DoubleAttack",
};

// The numbers in these texts are fixed words, not read from the record.
const std::array<std::string, kPassiveSkillTypeCount> PetPassiveSkillData::strSkillDescriptionKr = {
    "펫이 처음 소환될 때 맵 전체에 먼지 바람을 일으켜 대미지를 입힌다.",
    "펫이 처음 소환될 때 맵 전체에 불꽃을 일으켜 대미지를 입힌다.",
    "펫이 처음 소환될 때 20초간 모든 공격에 면역이 된다.",
    "펫이 처음 소환될 때 30초간 공격력 증가 상태가 된다.",
    "펫이 처음 소환될 때 30초간 공격속도, 이동속도 증가 상태가 된다.",
    "펫 공격 시 5%의 확률로 50%의 공격력으로 스킬을 한번 더 사용한다.",
};

void PetPassiveSkillData::SetPassiveSkillType(PetType eType) {
    // Both numbers are cleared first because each case sets at most one of them: Shield leaves the
    // chance at 0, DoubleAttack leaves the duration at 0.
    fSkillPercent = 0.0f;
    fSkillMaintainTime = 0.0f;
    switch (eType) {
        case PetType::Unicorn:
            eSkillType = PassiveSkillType::RushAttack;
            break;
        case PetType::Nightmare:
            eSkillType = PassiveSkillType::BulletFire;
            break;
        case PetType::Phoenix:
        case PetType::NineTail:
        case PetType::Alraune:
        case PetType::NunRat:
            eSkillType = PassiveSkillType::Shield;
            // Seconds; the description table states the same 20 in words, so the two have to
            // change together, as do the 30s and the 5% below.
            fSkillMaintainTime = 20.0f;
            break;
        case PetType::BerserkerSpecter:
            eSkillType = PassiveSkillType::Berserker;
            fSkillMaintainTime = 30.0f;
            break;
        case PetType::Puppet:
        case PetType::Mantis:
        case PetType::NingaRat:
            eSkillType = PassiveSkillType::SpeedUp;
            fSkillMaintainTime = 30.0f;
            break;
        case PetType::CursePuppet:
        case PetType::ElementalGolem:
        case PetType::Witch:
            eSkillType = PassiveSkillType::DoubleAttack;
            // In percent, not a fraction: 5.0 is the 5% of the description.
            fSkillPercent = 5.0f;
            break;
        default:
            break;  // no passive: the kind stays None from construction
    }
}

void PetPassiveSkillData::SetData(PetType ePetType) {
    SetPassiveSkillType(ePetType);
    // None has no row in the tables, so it must return before being used as an index; the texts
    // and icon stay as they were.
    if (eSkillType == PassiveSkillType::None) return;
    const int k = static_cast<int>(eSkillType);
    strSkillName = engine::L(strPassiveSkillNameKr[k]);
    strSkillDescription = engine::L(strSkillDescriptionKr[k]);
    // Needs strSkillName already localised, since that is passed along with the path.
    spriteSkillImage = placeholderart::SkillIcon("SkillIcon/PetSkillIcon/" + strSkillNameEng[k], strSkillName);
}
