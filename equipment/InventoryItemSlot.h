#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item;

// One cell of an inventory grid (the equipment screen, batch selling): the item's rating frame,
// icon and tier, and a check mark for selection. Cell i shows inventory item nIndex.
class InventoryItemSlot : public engine::Component {
public:
    InventoryItemSlot() = default;
    InventoryItemSlot(const InventoryItemSlot&) = default;

    std::array<engine::GameObject*, 5> objectItemSlotRating{};  // index = ItemRating
    engine::Image* imageItemIcon = nullptr;
    engine::Text* textItemCount = nullptr;  // not written: equipment does not stack
    engine::Text* textTierText = nullptr;
    engine::GameObject* objectCheckSlot = nullptr;  // may be absent
    engine::Button* buttonSlot = nullptr;           // the cell's own button
    bool bIsSelect = false;
    int nIndex = -1;

    // Fills the cell for inventory item nIndex, clears its tick and shows it.
    void SetData(const Item& item, int nIndex);
    // Tick and untick; a cell without a check mark keeps bIsSelect false.
    void SetCheckBox();
    void ReleaseCheckBox();
    void ShowItem();
    void Hide();

    void OnCloned(const engine::CloneMap& map) override;
};

// A grid cell of side `size` under the parent, hidden; with a check mark when asked.
InventoryItemSlot* BuildInventoryItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                          float size, bool withCheckMark);

// The cells among the container's children, in child order, each button bound to onPush(its index).
std::vector<InventoryItemSlot*> GatherInventorySlots(engine::Transform* container, const std::function<void(int)>& onPush);

// A vertical scroll view "scrollInventory" under the parent whose content is a grid of `count`
// hidden cells "itemSlot_<i>", `columns` a row, 14 apart and `sidePadding` from the sides;
// answers the content, which holds the cells.
engine::Transform* BuildInventoryGrid(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                                      float cell, int columns, float sidePadding, int count, bool withCheckMark);
