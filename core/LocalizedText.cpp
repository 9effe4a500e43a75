/*
 * Keeps labels in the selected locale by polling: Update compares the table's locale with the one
 * last written and calls Refresh only when they differ.
 */
#include "core/LocalizedText.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

std::string StageTitle(int stageIndex, engine::Locale locale) {
    return engine::LocaleTable::Instance().Get("스테이지", locale) + " " + std::to_string(stageIndex + 1);
}

void LocalizedText::Update() {
    if (static_cast<int>(engine::LocaleTable::Instance().GetLocale()) != shown_) Refresh();
}

void LocalizedText::Refresh() {
    // Leaves shown_ at its old value, so Update tries again until a label is set.
    if (!text) return;
    const engine::Locale locale = engine::LocaleTable::Instance().GetLocale();
    text->SetText(engine::LocaleTable::Instance().Get(key, locale));
    shown_ = static_cast<int>(locale);
}

LocalizedText* LocalizedText::Attach(engine::Text* label, const std::string& key) {
    if (!label) return nullptr;
    auto* l = label->gameObject()->AddComponent<LocalizedText>();
    l->key = key;
    l->text = label;
    // Needed because OnEnable may have run before key and text were set.
    l->Refresh();
    return l;
}

LocalizedText* LocalizedText::AttachToButton(engine::Button* button, const std::string& key) {
    if (!button) return nullptr;
    engine::Text* label = nullptr;
    if (engine::Transform* t = button->transform()->Find("Text")) label = t->gameObject()->GetComponent<engine::Text>();
    return Attach(label, key);
}
