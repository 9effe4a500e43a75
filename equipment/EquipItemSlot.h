#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "data/ItemEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One of the hero's six equipped slots (the equipment and upgrade screens): the item's rating
// frame, icon and tier, and the upgrade level of the slot its type occupies.
class EquipItemSlot : public engine::Component {
public:
    EquipItemSlot() = default;
    EquipItemSlot(const EquipItemSlot&) = default;

    std::array<engine::GameObject*, 5> objectItemSlotRating{};  // index = ItemRating
    engine::Image* imageItemIcon = nullptr;
    engine::Text* textItemTier = nullptr;
    engine::Text* textUpgrade = nullptr;
    engine::Button* buttonSlot = nullptr;  // the slot's own button

    void SetData(int nItemId, ItemRating eRating);
    // The same with the slot's level one higher: the preview after an upgrade.
    void SetDataAfterUpgrade(int nItemId, ItemRating eRating);
    void Hide();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Fill(int nItemId, ItemRating eRating, int nLevelsAhead);
};

EquipItemSlot* BuildEquipItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size);
