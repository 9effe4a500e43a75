#pragma once
#include <array>
#include <string>

#include "engine/assets/Resources.h"
#include "data/PetEnums.h"

// A species' active skill. One record is made per species row and shared by every copy of that
// row, so the last SetData through any of them holds for all.
class PetSkillData {
public:
    // Korean names (localisation keys) and icon names, by SkillType 0..45.
    static const std::array<std::string, kSkillTypeCount> strSkillNameKr;
    static const std::array<std::string, kSkillTypeCount> strSkillNameEng;

    SkillType eSkillType = SkillType::None;
    engine::SpriteRef spriteSkillImage;
    std::string strSkillName;
    std::string strSkillDescription;  // rich text with colour tags
    float fSkillDamage = 0.0f;        // one hit; also the amount healed by the healing kinds
    float fSkillCoolDown = 0.0f;      // seconds between casts
    float fSkillRange = 0.0f;         // world units: how near a monster must be to cast

    PetSkillData() = default;

    // Kind, cool-down and range from the species.
    void SetSkillTypeAndCooldown(PetType eType);
    // Damage from the kind's formula; Slash, Electric and None keep the old value.
    void UpdateSkillDamage(float fStr, float fDex, float fInt, float fAtk);
    // The whole fill: kind, damage, localised name, description and icon.
    void SetData(PetType ePetType, float fStr, float fDex, float fInt, float fAtk);
    PetSkillData ShallowCopy() const { return *this; }

    // The six kinds whose number is also healed to the allies around the caster.
    static bool IsHealingSkill(SkillType eType);

private:
    std::string BuildDescription() const;
};
