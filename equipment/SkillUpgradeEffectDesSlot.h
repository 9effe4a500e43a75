#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

// One milestone line of a skill panel: the level it opens at, what it opens, and a lock cover
// while the panel's level is below it.
class SkillUpgradeEffectDesSlot : public engine::Component {
public:
    SkillUpgradeEffectDesSlot() = default;
    SkillUpgradeEffectDesSlot(const SkillUpgradeEffectDesSlot&) = delete;

    engine::Text* textEffectNeedLevel = nullptr;
    engine::Text* textEffectDes = nullptr;
    engine::GameObject* objectLock = nullptr;

    void SetData(int nNeedLevel, const std::string& strDes, bool bIsLock);
};

// One line of `size` under the parent, its lock hidden.
SkillUpgradeEffectDesSlot* BuildSkillUpgradeEffectDesSlot(engine::Transform* parent, const std::string& name,
                                                           engine::Vector2 position, engine::Vector2 size);
