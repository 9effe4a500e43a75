/*
 * Draws one equipment slot's button from the hero's state, reached through GameManager. The
 * builder creates the button with its icon, texts and particle effect and stores them in the
 * component; SetData then fills them for a slot index and can be called again after a change.
 * OnCloned turns a copied button's pointers to its own parts.
 */
#include "equipment/UpgradeEquipButton.h"

#include <optional>

#include "battle/Player.h"
#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/WindowStyle.h"

// The copy constructor takes over the source's pointers, so without this step a clone would draw
// on the button it was copied from. A new pointer member needs its line here too.
void UpgradeEquipButton::OnCloned(const engine::CloneMap& map) {
    button = map.Remap(button);
    imageEquipIcon = map.Remap(imageEquipIcon);
    textUpgradeLevel = map.Remap(textUpgradeLevel);
    textEquipName = map.Remap(textEquipName);
    particleUpgrade = map.Remap(particleUpgrade);
}

void UpgradeEquipButton::SetData(int nIndex) {
    const Player* hero = GameManager::instance ? GameManager::instance->player : nullptr;
    // Both arrays are indexed below, so the slot has to exist in each. A refused index leaves the
    // button as last drawn.
    if (!hero || nIndex < 0 || nIndex >= static_cast<int>(hero->nPlayerEquipUpgradeValue.size()) ||
        nIndex >= static_cast<int>(hero->nEquipItemId.size())) {
        engine::Log::Error("UpgradeEquipButton::SetData: no equipment slot " + std::to_string(nIndex));
        return;
    }
    // Slot 0 looks up item 10000, slot 5 item 60000.
    const int slotItemId = (nIndex + 1) * 10000;
    if (textUpgradeLevel)
        textUpgradeLevel->SetText("Lv " + std::to_string(hero->nPlayerEquipUpgradeValue[static_cast<size_t>(nIndex)]));
    const std::optional<Item> slotItem = ItemDatabase::Get().GetItemInfo(slotItemId);
    if (textEquipName && slotItem) textEquipName->SetText(slotItem->GetItemName() + " " + engine::L("강화"));
    const int worn = hero->nEquipItemId[static_cast<size_t>(nIndex)];
    // With nothing worn (-1) the slot's own first item lends its icon. A worn id that the table
    // lacks clears the icon rather than falling back to it.
    const std::optional<Item> iconItem = worn != -1 ? ItemDatabase::Get().GetItemInfo(worn) : slotItem;
    if (imageEquipIcon) imageEquipIcon->sprite = iconItem ? iconItem->spriteItemImage : nullptr;
}

void UpgradeEquipButton::ShowParticle() {
    if (particleUpgrade) particleUpgrade->Play();
}

UpgradeEquipButton* BuildUpgradeEquipButton(engine::Transform* parent, const std::string& name,
                                            engine::Vector2 position, engine::Vector2 size) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    engine::Button* button = UI::CreateButton(parent, name, position, size, "", windowstyle::kPanelBack);
    auto* slot = button->gameObject()->AddComponent<UpgradeEquipButton>();
    slot->button = button;
    // The layout scales with the height. On a 400 by 100 button the icon spans x -180 to -100 and
    // the texts -70 to 190.
    const float h = size.y;
    slot->imageEquipIcon = UI::CreateImage(button->transform(), "imageEquipIcon", {-size.x / 2 + h * 0.6f, 0},
                                           {h * 0.8f, h * 0.8f});
    slot->textEquipName = UI::CreateText(button->transform(), "textEquipName", {h * 0.6f, h * 0.18f},
                                         {size.x - h * 1.4f, h * 0.42f}, "", h * 0.28f, Color::White(),
                                         TextAnchor::MiddleLeft);
    slot->textUpgradeLevel = UI::CreateText(button->transform(), "textUpgradeLevel", {h * 0.6f, -h * 0.22f},
                                            {size.x - h * 1.4f, h * 0.38f}, "", h * 0.26f, Color(1, 0.9f, 0.3f, 1),
                                            TextAnchor::MiddleLeft);
    auto* effect = UI::CreateRect(button->transform(), "particleUpgrade", {0, 0}, {10, 10});
    slot->particleUpgrade = effect->gameObject()->AddComponent<engine::ParticleSystem>();
    // The icon and texts lie on top of the button, so they are taken out of hit testing to leave
    // the touch to it.
    slot->imageEquipIcon->raycastTarget = false;
    slot->textEquipName->raycastTarget = false;
    slot->textUpgradeLevel->raycastTarget = false;
    return slot;
}
