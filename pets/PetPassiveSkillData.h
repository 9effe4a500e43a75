#pragma once
#include <array>
#include <string>

#include "engine/assets/Resources.h"
#include "data/PetEnums.h"

// A species' passive skill; shared by the species row and all its copies like the active skill.
class PetPassiveSkillData {
public:
    // By PassiveSkillType 0..5: name keys, icon names, description keys.
    static const std::array<std::string, kPassiveSkillTypeCount> strPassiveSkillNameKr;
    static const std::array<std::string, kPassiveSkillTypeCount> strSkillNameEng;
    static const std::array<std::string, kPassiveSkillTypeCount> strSkillDescriptionKr;

    PassiveSkillType eSkillType = PassiveSkillType::None;
    engine::SpriteRef spriteSkillImage;
    std::string strSkillName;
    std::string strSkillDescription;
    float fSkillPercent = 0.0f;       // chance per normal attack (DoubleAttack)
    float fSkillMaintainTime = 0.0f;  // seconds of a timed state (Shield, Berserker, SpeedUp)

    PetPassiveSkillData() = default;

    void SetPassiveSkillType(PetType eType);
    void SetData(PetType ePetType);
    PetPassiveSkillData ShallowCopy() const { return *this; }
};
