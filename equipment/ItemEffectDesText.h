#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

// One line of an item's stat list: a name and a value.
class ItemEffectDesText : public engine::Component {
public:
    ItemEffectDesText() = default;
    ItemEffectDesText(const ItemEffectDesText&) = default;

    engine::Text* textEffectName = nullptr;
    engine::Text* textEffectValue = nullptr;

    void SetText(const std::string& strName, const std::string& strValue);

    void OnCloned(const engine::CloneMap& map) override;
};

ItemEffectDesText* BuildItemEffectDesText(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                          engine::Vector2 size);
