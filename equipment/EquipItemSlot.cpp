/*
 * Shows one piece of equipment as a button with a rating frame, icon, tier and upgrade level. Both
 * public setters go through Fill, which looks up the item by id, applies the rating and switches
 * the slot on; an unknown id is logged and hides the slot. The builder creates the widgets and
 * leaves the slot hidden until data is set.
 */
#include "equipment/EquipItemSlot.h"

#include "battle/Player.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/RatingFrames.h"
#include "equipment/WindowStyle.h"

// Points the copied references at the clone's own children; otherwise filling a clone would change
// the template's widgets.
void EquipItemSlot::OnCloned(const engine::CloneMap& map) {
    for (auto*& g : objectItemSlotRating) g = map.Remap(g);
    imageItemIcon = map.Remap(imageItemIcon);
    textItemTier = map.Remap(textItemTier);
    textUpgrade = map.Remap(textUpgrade);
    buttonSlot = map.Remap(buttonSlot);
}

void EquipItemSlot::SetData(int nItemId, ItemRating eRating) { Fill(nItemId, eRating, 0); }

void EquipItemSlot::SetDataAfterUpgrade(int nItemId, ItemRating eRating) { Fill(nItemId, eRating, 1); }

void EquipItemSlot::Fill(int nItemId, ItemRating eRating, int nLevelsAhead) {
    std::optional<Item> item = ItemDatabase::Get().GetItemInfo(nItemId);
    if (!item) {
        engine::Log::Error("EquipItemSlot::SetData: no item " + std::to_string(nItemId));
        Hide();
        return;
    }
    // Set before the frame is chosen, since ShowRatingFrame reads the rating back from the item.
    item->SetItemRating(eRating);
    gameObject()->SetActive(true);
    ShowRatingFrame(objectItemSlotRating, static_cast<int>(item->eItemRating));
    if (imageItemIcon) imageItemIcon->sprite = item->spriteItemImage;
    if (textItemTier) textItemTier->SetText("T" + std::to_string(item->nItemTier));
    int level = 0;
    // Player::instance is used only when there is no GameManager; a GameManager without a player
    // leaves the level at 0.
    const Player* hero = GameManager::instance ? GameManager::instance->player : Player::instance;
    const int slot = static_cast<int>(item->eEquipType);
    if (hero && slot >= 0 && slot < static_cast<int>(hero->nPlayerEquipUpgradeValue.size()))
        level = hero->nPlayerEquipUpgradeValue[slot];
    // The level belongs to the player's equipment type, not to the item, so two items of one type
    // show the same number. At level 4, SetData shows "+4" and SetDataAfterUpgrade "+5".
    if (textUpgrade) textUpgrade->SetText("+" + std::to_string(level + nLevelsAhead));
}

void EquipItemSlot::Hide() { gameObject()->SetActive(false); }

EquipItemSlot* BuildEquipItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size) {
    using engine::Color;
    using engine::UI;
    engine::Button* button = UI::CreateButton(parent, name, position, {size, size}, "", windowstyle::kSlotBack);
    auto* slot = button->gameObject()->AddComponent<EquipItemSlot>();
    slot->buttonSlot = button;
    slot->objectItemSlotRating = BuildRatingFrames(button->transform(), "objectItemSlotRating",
                                                   {size * 0.94f, size * 0.94f}, windowstyle::kItemRatingFrame);
    // Child sizes are fractions of the slot's size, so the layout scales as a whole: a slot of 200
    // has a 188 frame and a 156 icon.
    slot->imageItemIcon = UI::CreateImage(button->transform(), "imageItemIcon", {0, 0}, {size * 0.78f, size * 0.78f});
    slot->imageItemIcon->raycastTarget = false;
    slot->textItemTier = UI::CreateText(button->transform(), "textItemTier", {-size * 0.28f, size * 0.34f},
                                        {size * 0.4f, size * 0.26f}, "", size * 0.19f);
    slot->textUpgrade = UI::CreateText(button->transform(), "textUpgrade", {size * 0.2f, -size * 0.34f},
                                       {size * 0.5f, size * 0.26f}, "", size * 0.2f, Color(1, 0.9f, 0.3f, 1),
                                       engine::TextAnchor::MiddleRight);
    for (engine::Text* t : {slot->textItemTier, slot->textUpgrade}) t->raycastTarget = false;
    button->gameObject()->SetActive(false);
    return slot;
}
