#include "pets/PetSkillButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PetSkillButton::SetData(engine::SpriteRef sprite, const std::string& strDesc) {
    if (imageSkillIcon) imageSkillIcon->sprite = std::move(sprite);
    if (textDesc) textDesc->SetText(strDesc);
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(false);
}

void PetSkillButton::PointerDown() {
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(true);
}

void PetSkillButton::PointerUp() {
    if (objectDescriptionPanel) objectDescriptionPanel->SetActive(false);
}

void PetSkillButton::OnCloned(const engine::CloneMap& map) {
    imageSkillIcon = map.Remap(imageSkillIcon);
    objectDescriptionPanel = map.Remap(objectDescriptionPanel);
    textDesc = map.Remap(textDesc);
}
