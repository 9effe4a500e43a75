/*
 * Draws one line of a skill's effect list, made of the needed level, the description and a cover
 * for effects not yet reached. The caller decides the lock; nothing here compares levels.
 */
#include "equipment/SkillUpgradeEffectDesSlot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

void SkillUpgradeEffectDesSlot::SetData(int nNeedLevel, const std::string& strDes, bool bIsLock) {
    if (textEffectNeedLevel) textEffectNeedLevel->SetText("Lv" + std::to_string(nNeedLevel));
    // Written for a locked line too, as the cover is translucent and the text stays readable
    // beneath it.
    if (textEffectDes) textEffectDes->SetText(strDes);
    if (objectLock) objectLock->SetActive(bIsLock);
}

SkillUpgradeEffectDesSlot* BuildSkillUpgradeEffectDesSlot(engine::Transform* parent, const std::string& name,
                                                           engine::Vector2 position, engine::Vector2 size) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    auto* back = UI::CreateImage(parent, name, position, size, Color(0.16f, 0.18f, 0.24f, 1));
    back->raycastTarget = false;
    auto* slot = back->gameObject()->AddComponent<SkillUpgradeEffectDesSlot>();
    engine::Transform* t = back->transform();
    const float w = size.x;
    // At a width of 600 the level takes -290 to -170 and the description -155 to 295, so the two
    // don't overlap.
    slot->textEffectNeedLevel = UI::CreateText(t, "textEffectNeedLevel", {-w / 2 + 70, 0}, {120, size.y}, "", 28,
                                               Color(1, 0.85f, 0.35f, 1));
    slot->textEffectDes = UI::CreateText(t, "textEffectDes", {70, 0}, {w - 150, size.y}, "", 28, Color::White(),
                                         TextAnchor::MiddleLeft);
    // The cover dims the whole line; its padlock says why.
    auto* lock = UI::CreateImage(t, "objectLock", {0, 0}, size, Color(0, 0, 0, 0.6f));
    lock->raycastTarget = false;
    UI::CreateImage(lock->transform(), "imageLock", {w / 2 - 36, 0}, {40, 40}, Color(0.8f, 0.8f, 0.8f, 1), "UI/Lock")
        ->raycastTarget = false;
    slot->objectLock = lock->gameObject();
    // Starts uncovered; SetData sets the cover on each call.
    lock->gameObject()->SetActive(false);
    return slot;
}
