/*
 * Builds the cells of an inventory grid, fills them with items and connects their taps.
 * BuildInventoryGrid creates the scroll view and its hidden cells, then GatherInventorySlots
 * numbers the cells and binds their buttons. SetData later fills and shows a cell, and Hide takes
 * it away again. A tap reports the number given at gathering, not nIndex, so the two agree only
 * while cell i is filled with item i.
 */
#include "equipment/InventoryItemSlot.h"

#include "engine/ui/UI.h"
#include "data/Item.h"
#include "equipment/RatingFrames.h"
#include "equipment/WindowStyle.h"

// The copied component still points at the children of the cell it was cloned from; Remap swaps
// each pointer for its counterpart in the clone. A new pointer field to a child needs a line here,
// or the clone would change the source cell.
void InventoryItemSlot::OnCloned(const engine::CloneMap& map) {
    for (auto*& g : objectItemSlotRating) g = map.Remap(g);
    imageItemIcon = map.Remap(imageItemIcon);
    textItemCount = map.Remap(textItemCount);
    textTierText = map.Remap(textTierText);
    objectCheckSlot = map.Remap(objectCheckSlot);
    buttonSlot = map.Remap(buttonSlot);
}

void InventoryItemSlot::SetData(const Item& item, int index) {
    ShowRatingFrame(objectItemSlotRating, static_cast<int>(item.eItemRating));
    nIndex = index;
    if (textTierText) textTierText->SetText("T" + std::to_string(item.nItemTier));
    if (imageItemIcon) imageItemIcon->sprite = item.spriteItemImage;
    ReleaseCheckBox();
    // Needed for a cell without a check mark, where ReleaseCheckBox returns before it clears the
    // flag.
    bIsSelect = false;
    ShowItem();
}

void InventoryItemSlot::SetCheckBox() {
    if (!objectCheckSlot) return;
    objectCheckSlot->SetActive(true);
    bIsSelect = true;
}

void InventoryItemSlot::ReleaseCheckBox() {
    if (!objectCheckSlot) return;
    objectCheckSlot->SetActive(false);
    bIsSelect = false;
}

void InventoryItemSlot::ShowItem() { gameObject()->SetActive(true); }

void InventoryItemSlot::Hide() { gameObject()->SetActive(false); }

InventoryItemSlot* BuildInventoryItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                          float size, bool withCheckMark) {
    using engine::Color;
    using engine::UI;
    // The button is the root of the cell and carries the slot component, so showing or hiding the
    // slot's object covers the whole cell. Every part is sized as a share of size: at 200 the icon
    // is 156 wide and the tier badge 80 by 52, centred at (-56, 68).
    engine::Button* button = UI::CreateButton(parent, name, position, {size, size}, "", windowstyle::kSlotBack);
    auto* slot = button->gameObject()->AddComponent<InventoryItemSlot>();
    slot->buttonSlot = button;
    slot->objectItemSlotRating = BuildRatingFrames(button->transform(), "objectItemSlotRating",
                                                   {size * 0.94f, size * 0.94f}, windowstyle::kItemRatingFrame);
    slot->imageItemIcon = UI::CreateImage(button->transform(), "imageItemIcon", {0, 0}, {size * 0.78f, size * 0.78f});
    // The icon, badge, texts and check mark all give up raycasts, so a tap on them reaches the
    // button beneath.
    slot->imageItemIcon->raycastTarget = false;
    auto* tier = UI::CreateImage(button->transform(), "objectItemTier", {-size * 0.28f, size * 0.34f},
                                 {size * 0.4f, size * 0.26f}, Color(0, 0, 0, 0.7f));
    tier->raycastTarget = false;
    slot->textTierText = UI::CreateText(tier->transform(), "textTierText", {0, 0}, {size * 0.4f, size * 0.26f}, "",
                                        size * 0.19f);
    slot->textTierText->raycastTarget = false;
    slot->textItemCount = UI::CreateText(button->transform(), "textItemCount", {0, -size * 0.36f}, {size, size * 0.26f},
                                         "", size * 0.2f, Color::White(), engine::TextAnchor::MiddleRight);
    slot->textItemCount->raycastTarget = false;
    // Without the mark objectCheckSlot stays null, and SetCheckBox and ReleaseCheckBox do nothing.
    if (withCheckMark) {
        auto* check = UI::CreateImage(button->transform(), "objectCheckSlot", {0, 0}, {size, size}, Color(0, 0, 0, 0.55f));
        check->raycastTarget = false;
        auto* mark = UI::CreateText(check->transform(), "textCheck", {0, 0}, {size, size}, "V", size * 0.55f,
                                    Color(0.4f, 1, 0.4f, 1));
        mark->raycastTarget = false;
        check->gameObject()->SetActive(false);
        slot->objectCheckSlot = check->gameObject();
    }
    button->gameObject()->SetActive(false);
    return slot;
}

// Call it once per container: each call adds another listener to every button, so a second would
// make one tap run onPush twice. Each listener keeps its own copy of onPush, so the function
// passed in may be a temporary, but whatever it refers to must outlive the buttons.
std::vector<InventoryItemSlot*> GatherInventorySlots(engine::Transform* container, const std::function<void(int)>& onPush) {
    std::vector<InventoryItemSlot*> slots;
    if (!container) return slots;
    for (engine::Transform* child : container->children())
        if (auto* slot = child->gameObject()->GetComponent<InventoryItemSlot>()) {
            // Taken before the push, so it equals the cell's place in slots. Children without the
            // component use up no number.
            const int index = static_cast<int>(slots.size());
            slots.push_back(slot);
            if (slot->buttonSlot) slot->buttonSlot->onClick.AddListener([onPush, index] { onPush(index); });
        }
    return slots;
}

engine::Transform* BuildInventoryGrid(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                                      float cell, int columns, float sidePadding, int count, bool withCheckMark) {
    constexpr float kGap = 14;
    engine::ScrollRect* scroll = engine::UI::CreateScrollView(parent, "scrollInventory", position, size, size, false, true);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {cell, cell};
    grid->spacing = {kGap, kGap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // The row must fit size.x: 5 columns of 180 with side padding 20 need 900 + 4 * 14 + 40 = 996.
    grid->padding = {sidePadding, sidePadding, kGap, kGap};
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // The content grows with its rows, which gives the view something to scroll: 200 cells of 180
    // in 5 columns make 40 rows, 7200 + 39 * 14 + 28 = 7774 high.
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < count; ++i)
        BuildInventoryItemSlot(content, "itemSlot_" + std::to_string(i), {0, 0}, cell, withCheckMark);
    return content;
}
