#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Item;
class TooltipController;

// The icon card of every reward list: the frame of the item's rating, its icon, its count, a
// tier badge on equipment and boxes, and a name tooltip while it is held down.
class ItemSlot : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    ItemSlot() = default;
    ItemSlot(const ItemSlot&) = default;

    std::array<engine::GameObject*, 5> objectItemSlotRating{};  // index = ItemRating
    engine::Image* imageItemIcon = nullptr;
    engine::GameObject* objectItemTier = nullptr;
    engine::Text* textItemTier = nullptr;
    engine::Text* textItemCount = nullptr;
    TooltipController* tooltip = nullptr;

    // Fills the card and leaves it shrunk to scale 0; ShowItem then grows it.
    void SetData(const Item& item);
    // Fills it in place: the frames lit before stay lit and the scale is kept.
    void JustSetData(const Item& item);
    // Shows the card and scales it to 1 in 0.1 seconds.
    void ShowItem();
    void HideAll();
    void Hide();
    void JustHide();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Fill(const Item& item, bool log);
};

// An item card of side `size` under the parent, hidden.
ItemSlot* BuildItemSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size);
