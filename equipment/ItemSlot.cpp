#include "equipment/ItemSlot.h"

#include <string>

#include "core/GameManager.h"
#include "core/TooltipController.h"
#include "engine/base/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "data/Item.h"
#include "equipment/RatingFrames.h"
#include "equipment/WindowStyle.h"

void ItemSlot::OnCloned(const engine::CloneMap& map) {
    for (auto*& g : objectItemSlotRating) g = map.Remap(g);
    imageItemIcon = map.Remap(imageItemIcon);
    objectItemTier = map.Remap(objectItemTier);
    textItemTier = map.Remap(textItemTier);
    textItemCount = map.Remap(textItemCount);
    tooltip = map.Remap(tooltip);
}

void ItemSlot::SetData(const Item& item) {
    HideAll();
    Fill(item, false);
}

void ItemSlot::JustSetData(const Item& item) { Fill(item, true); }

void ItemSlot::Fill(const Item& item, bool log) {
    const int rating = static_cast<int>(item.eItemRating);
    if (rating >= 0 && rating < 5 && objectItemSlotRating[rating]) objectItemSlotRating[rating]->SetActive(true);
    if (imageItemIcon) imageItemIcon->sprite = item.spriteItemImage;

    int count = item.nItemCount;
    const GameManager* hub = GameManager::instance;
    if (hub && hub->bIsDailyDungeon) {
        const int stage = hub->nCurSelectDailyStage;
        const auto& levels = hub->nDailyDungeonCurSelectLevel;
        if (log) {
            engine::Log::Info("GameManager.instance.nCurSelectDailyStage : " + std::to_string(stage));
            engine::Log::Info("GameManager.instance.nDailyDungeonCurSelectLevel.length : " +
                              std::to_string(levels.size()));
        }
        if (stage >= 0 && stage < static_cast<int>(levels.size())) {
            count *= levels[stage];
            if (log)
                engine::Log::Info(
                    "GameManager.instance.nDailyDungeonCurSelectLevel[GameManager.instance.nCurSelectStage] : " +
                    std::to_string(levels[stage]));
        }
    }
    if (textItemCount) textItemCount->SetText(std::to_string(count));

    if (objectItemTier) objectItemTier->SetActive(false);
    const bool isBox = item.nItemID >= 90004 && item.nItemID <= 90019;
    if (item.eItemType == ItemType::Equip || isBox) {
        if (objectItemTier) objectItemTier->SetActive(true);
        if (textItemTier) textItemTier->SetText("T" + std::to_string(item.nItemTier));
    }
    if (tooltip) tooltip->SetItemName(item.DisplayName());
}

void ItemSlot::ShowItem() {
    gameObject()->SetActive(true);
    engine::Tweens::DOScale(transform(), 1.0f, 0.1f).SetEase(engine::Ease::InQuad);
}

void ItemSlot::HideAll() {
    for (auto* g : objectItemSlotRating)
        if (g) g->SetActive(false);
    transform()->SetLocalScale({0, 0, 0});
}

void ItemSlot::Hide() {
    HideAll();
    gameObject()->SetActive(false);
}

void ItemSlot::JustHide() { gameObject()->SetActive(false); }

void ItemSlot::OnPointerDown(engine::PointerEventData&) {
    if (tooltip) tooltip->ShowTooltip();
}

void ItemSlot::OnPointerUp(engine::PointerEventData&) {
    if (tooltip) tooltip->HideTooltip();
}

ItemSlot* BuildItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size) {
    using engine::Color;
    using engine::UI;
    auto* img = UI::CreateImage(parent, name, position, {size, size}, Color(0.1f, 0.1f, 0.12f, 1));
    auto* slot = img->gameObject()->AddComponent<ItemSlot>();
    slot->objectItemSlotRating =
        BuildRatingFrames(img->transform(), "objectItemSlotRating", {size, size}, windowstyle::kItemRatingFrame);
    slot->imageItemIcon = UI::CreateImage(img->transform(), "imageItemIcon", {0, 0}, {size * 0.8f, size * 0.8f});
    slot->imageItemIcon->raycastTarget = false;
    auto* tier = UI::CreateImage(img->transform(), "objectItemTier", {-size * 0.3f, size * 0.35f},
                                 {size * 0.38f, size * 0.24f}, Color(0, 0, 0, 0.7f));
    tier->raycastTarget = false;
    slot->objectItemTier = tier->gameObject();
    slot->textItemTier = UI::CreateText(tier->transform(), "textItemTier", {0, 0}, {size * 0.38f, size * 0.24f}, "",
                                        size * 0.18f);
    slot->textItemCount = UI::CreateText(img->transform(), "textItemCount", {0, -size * 0.36f}, {size, size * 0.26f},
                                         "", size * 0.2f, Color::White(), engine::TextAnchor::MiddleRight);
    for (engine::Text* t : {slot->textItemTier, slot->textItemCount}) t->raycastTarget = false;

    auto* tipRoot = UI::CreateRect(img->transform(), "tooltip", {0, size * 0.8f}, {size * 2, size * 0.4f});
    auto* tip = tipRoot->gameObject()->AddComponent<TooltipController>();
    auto* bg = UI::CreateImage(tipRoot->transform(), "tooltipBackground", {0, 0}, {size * 2, size * 0.4f},
                               Color(0, 0, 0, 0.85f));
    bg->raycastTarget = false;
    tip->tooltipBackground = bg->rectTransform();
    tip->itemNameText = UI::CreateText(tipRoot->transform(), "itemNameText", {0, 0}, {size * 2, size * 0.4f}, "", 28);
    tip->itemNameText->raycastTarget = false;
    slot->tooltip = tip;
    tipRoot->gameObject()->SetActive(false);
    img->gameObject()->SetActive(false);
    return slot;
}
