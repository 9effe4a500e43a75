#include "equipment/ItemEffectDesText.h"

#include "engine/ui/UI.h"

void ItemEffectDesText::OnCloned(const engine::CloneMap& map) {
    textEffectName = map.Remap(textEffectName);
    textEffectValue = map.Remap(textEffectValue);
}

void ItemEffectDesText::SetText(const std::string& strName, const std::string& strValue) {
    if (textEffectName) textEffectName->SetText(strName);
    if (textEffectValue) textEffectValue->SetText(strValue);
}

ItemEffectDesText* BuildItemEffectDesText(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                          engine::Vector2 size) {
    using engine::UI;
    auto* root = UI::CreateRect(parent, name, position, size);
    auto* line = root->gameObject()->AddComponent<ItemEffectDesText>();
    line->textEffectName = UI::CreateText(root->transform(), "textEffectName", {-size.x / 4, 0}, {size.x / 2, size.y}, "",
                                          size.y * 0.6f, engine::Color::White(), engine::TextAnchor::MiddleLeft);
    line->textEffectValue = UI::CreateText(root->transform(), "textEffectValue", {size.x / 4, 0}, {size.x / 2, size.y},
                                           "", size.y * 0.6f, engine::Color(0.5f, 1, 0.5f, 1),
                                           engine::TextAnchor::MiddleRight);
    line->textEffectName->raycastTarget = false;
    line->textEffectValue->raycastTarget = false;
    return line;
}
