#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A skill's icon that shows the skill's description in a bubble exactly while it is held down.
class PetSkillButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    PetSkillButton() = default;
    PetSkillButton(const PetSkillButton&) = delete;

    engine::Image* imageSkillIcon = nullptr;
    engine::GameObject* objectDescriptionPanel = nullptr;
    engine::Text* textDesc = nullptr;

    // Shows the icon and keeps the description; the bubble starts hidden.
    void SetData(const engine::SpriteRef& sprite, const std::string& strDesc);
    void PointerDown();
    void PointerUp();
    void OnPointerDown(engine::PointerEventData&) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { PointerUp(); }
};

// A skill icon of side `size` under the parent, its bubble above it.
PetSkillButton* BuildPetSkillButton(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                    float size);
