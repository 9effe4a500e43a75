#pragma once
#include "data/BattleEnums.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PlayerSkillData;

// One card of the level-up window: a skill type and either one in-stage option of the held
// skill or, with nOption -1, the skill itself.
class OptionData : public engine::Component {
public:
    static constexpr int kSkillItself = -1;

    OptionData() = default;
    OptionData(const OptionData&) = delete;

    engine::Text* textOptionName = nullptr;
    engine::Image* imageOptionImage = nullptr;
    engine::Image* imagePropertyImage = nullptr;
    engine::Text* textOptionDescription = nullptr;
    engine::Button* button = nullptr;

    PlayerSkillType eType = PlayerSkillType::Arrow;
    int nOption = kSkillItself;

    // Fills the card; `source` answers the texts: the hero's held copy, or the table row of a
    // skill not held.
    void SetData(PlayerSkillType eType, int nOption, const PlayerSkillData& source);
};
