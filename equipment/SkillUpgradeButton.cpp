/*
 * Draws one skill button from two sources: the icons from the skill table, the level and open flag
 * from the hub. SetData can be called again whenever either changes, while taps are left to
 * whoever binds the button.
 */
#include "equipment/SkillUpgradeButton.h"

#include "data/PlayerSkillDatabase.h"
#include "core/GameManager.h"
#include "data/GlobalInt.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

void SkillUpgradeButton::SetData(PlayerSkillType eSkillType) {
    const int t = static_cast<int>(eSkillType);
    if (const PlayerSkillData* row = PlayerSkillDatabase::Get().GetSkillData(eSkillType)) {
        if (imageSkillIcon) imageSkillIcon->sprite = row->OptionImage();
        if (imageSkillPropertyIcon) imageSkillPropertyIcon->sprite = row->spritePropertyImage;
    }
    GameManager* hub = GameManager::instance;
    // The levels and the open flags are separate containers, so the index is checked against both.
    // If the hub is absent or the type is out of range, the button falls back to Lv1 and locked.
    const bool inRange = hub && t >= 0 && t < static_cast<int>(hub->nPlayerSkillLevel.size()) &&
                         t < static_cast<int>(hub->bIsOpenSkill.size());
    const int level = inRange ? hub->nPlayerSkillLevel[static_cast<size_t>(t)] : 1;
    const bool open = inRange && hub->bIsOpenSkill[static_cast<size_t>(t)];
    if (textLevel) textLevel->SetText("Lv" + std::to_string(level));
    if (objectLock) objectLock->SetActive(!open);
    // Written only while locked, because the text sits inside the lock cover and is hidden with
    // it. The table of opening levels has its own length, hence its own check.
    if (!open && textOpenLevel && t >= 0 && t < static_cast<int>(GlobalInt::nSkillOpenLevel.size()))
        textOpenLevel->SetText("Lv" + std::to_string(GlobalInt::nSkillOpenLevel[static_cast<size_t>(t)]));
}

SkillUpgradeButton* BuildSkillUpgradeButton(engine::Transform* parent, const std::string& name,
                                            engine::Vector2 position, engine::Vector2 size) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    engine::Button* b = UI::CreateButton(parent, name, position, size, "", Color(0.22f, 0.25f, 0.33f, 1));
    auto* slot = b->gameObject()->AddComponent<SkillUpgradeButton>();
    slot->button = b;
    engine::Transform* t = b->transform();
    const float icon = size.y - 30;
    // The icon sits 15 in from the left edge. For a 400 by 120 button it is 90 wide with its
    // centre at -200 + 15 + 45 = -140.
    const float left = -size.x / 2 + 15 + icon / 2;
    slot->imageSkillIcon = UI::CreateImage(t, "imageSkillIcon", {left, 0}, {icon, icon});
    slot->imageSkillIcon->raycastTarget = false;
    slot->imageSkillPropertyIcon =
        UI::CreateImage(t, "imageSkillPropertyIcon", {left + icon / 2 - 20, -icon / 2 + 20}, {44, 44});
    slot->imageSkillPropertyIcon->raycastTarget = false;
    // The text box starts 10 to the right of the icon: in the same example its centre is -5 and
    // its width 160, so it begins at -85, where the icon ends at -95.
    slot->textLevel = UI::CreateText(t, "textLevel", {left + icon / 2 + 90, 0}, {160, 60}, "Lv1", 36, Color::White(),
                                     TextAnchor::MiddleLeft);
    slot->textLevel->raycastTarget = false;
    // The cover lets the tap through to the button, which ignores a locked skill.
    auto* lock = UI::CreateImage(t, "objectLock", {0, 0}, size, Color(0, 0, 0, 0.7f));
    lock->raycastTarget = false;
    UI::CreateImage(lock->transform(), "imageLock", {left, 10}, {60, 60}, Color(0.8f, 0.8f, 0.8f, 1), "UI/Lock")
        ->raycastTarget = false;
    slot->textOpenLevel = UI::CreateText(lock->transform(), "textOpenLevel", {left + icon / 2 + 90, 0}, {160, 60}, "",
                                         34, Color(1, 0.5f, 0.4f, 1), TextAnchor::MiddleLeft);
    slot->textOpenLevel->raycastTarget = false;
    slot->objectLock = lock->gameObject();
    return slot;
}
