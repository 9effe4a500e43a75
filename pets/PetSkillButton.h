#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A pet skill's icon in the pet information window; holding it down shows the description.
class PetSkillButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    PetSkillButton() = default;
    PetSkillButton(const PetSkillButton& other) : engine::Component(other) {}

    engine::Image* imageSkillIcon = nullptr;
    engine::GameObject* objectDescriptionPanel = nullptr;  // shown only while held
    engine::Text* textDesc = nullptr;                      // rich text

    // Shows the icon, sets the description and hides the bubble (also when set while held).
    void SetData(engine::SpriteRef sprite, const std::string& strDesc);
    void PointerDown();
    void PointerUp();

    void OnPointerDown(engine::PointerEventData&) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { PointerUp(); }
    void OnCloned(const engine::CloneMap& map) override;
};
