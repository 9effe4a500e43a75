/*
 * Builds a skill icon with a hidden description bubble and shows that bubble between pointer down
 * and pointer up. BuildPetSkillButton links the parts, and SetData fills them for each skill.
 */
#include "pets/PetSkillButton.h"

#include "engine/ui/UI.h"

void PetSkillButton::SetData(const engine::SpriteRef& sprite, const std::string& strDesc) {
    if (imageSkillIcon) imageSkillIcon->sprite = sprite;
    if (textDesc) textDesc->SetText(strDesc);
    // Closes a bubble left open by the skill shown before.
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(false);
}

void PetSkillButton::PointerDown() {
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(true);
}

void PetSkillButton::PointerUp() {
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(false);
}

PetSkillButton* BuildPetSkillButton(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                    float size) {
    using engine::Color;
    using engine::UI;
    engine::Image* frame = UI::CreateImage(parent, name, position, {size, size}, Color(0.2f, 0.22f, 0.3f, 1));
    auto* button = frame->gameObject()->AddComponent<PetSkillButton>();
    button->imageSkillIcon = UI::CreateImage(frame->transform(), "imageSkillIcon", {0, 0}, {size * 0.86f, size * 0.86f});
    // Icon, bubble and text give up raycasts, so the press lands on the frame, which carries the
    // PetSkillButton.
    button->imageSkillIcon->raycastTarget = false;
    // The bubble opens above the icon and never takes a touch itself.
    engine::Image* bubble = UI::CreateImage(frame->transform(), "objectDescriptionPanel", {0, size / 2 + 130},
                                            {700, 240}, Color(0.05f, 0.05f, 0.08f, 0.95f));
    // Measured between centres, size / 2 + 130 leaves a gap of 10: for size 100 the bubble's
    // centre is at 180, its lower edge at 60 and the icon's top at 50.
    bubble->raycastTarget = false;
    button->textDesc = UI::CreateText(bubble->transform(), "textDesc", {0, 0}, {660, 210}, "", 28, Color::White(),
                                      engine::TextAnchor::MiddleLeft);
    button->textDesc->raycastTarget = false;
    button->objectDescriptionPanel = bubble->gameObject();
    bubble->gameObject()->SetActive(false);
    return button;
}
