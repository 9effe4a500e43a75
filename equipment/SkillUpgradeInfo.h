#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class PlayerSkillData;
class SkillUpgradeEffectDesSlot;

// One panel of the skill upgrade screen: a skill record at one permanent level, with its damage
// and its four milestone lines (levels 10, 20, 30 and 40).
class SkillUpgradeInfo : public engine::Component {
public:
    SkillUpgradeInfo() = default;
    SkillUpgradeInfo(const SkillUpgradeInfo&) = delete;

    engine::Image* imageSkillIcon = nullptr;
    engine::Image* imageSkillPropertyIcon = nullptr;
    engine::Text* textSkillDamage = nullptr;
    engine::Text* textSKillCurLevel = nullptr;
    engine::Transform* transformDesSlotContents = nullptr;
    std::vector<SkillUpgradeEffectDesSlot*> skillUpgradeEffectDesSlots;  // gathered from transformDesSlotContents

    void Awake() override { GatherSlots(); }
    // Draws a record already set to its level (PlayerSkillData::SetSkillData).
    void SetData(const PlayerSkillData& playerSkillData);

private:
    void GatherSlots();
};

// A panel of `size` under the parent, headed by the localised `headingKey`.
SkillUpgradeInfo* BuildSkillUpgradeInfo(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size, const std::string& headingKey);
