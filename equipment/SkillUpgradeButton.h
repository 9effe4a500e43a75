#pragma once
#include <string>

#include "data/BattleEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One of the ten skill buttons of the skill upgrade screen: the skill's icons and permanent level,
// and a lock cover with the account level that opens it.
class SkillUpgradeButton : public engine::Component {
public:
    SkillUpgradeButton() = default;
    SkillUpgradeButton(const SkillUpgradeButton&) = delete;

    engine::Button* button = nullptr;  // on the same object; the screen binds it
    engine::Image* imageSkillIcon = nullptr;
    engine::Image* imageSkillPropertyIcon = nullptr;
    engine::Text* textLevel = nullptr;
    engine::GameObject* objectLock = nullptr;
    engine::Text* textOpenLevel = nullptr;  // inside objectLock

    // Draws the skill from the shared table row and the hub's level and open flag.
    void SetData(PlayerSkillType eSkillType);
};

SkillUpgradeButton* BuildSkillUpgradeButton(engine::Transform* parent, const std::string& name,
                                            engine::Vector2 position, engine::Vector2 size);
