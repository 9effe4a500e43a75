#pragma once
#include <vector>

#include "core/UIWindow.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class Item;
class ItemSlot;

// The one reward pop-up: shows what a caller has just granted, one item card per entry. It only
// shows; callers grant first. bIsActive is true from Show until Hide for callers that wait.
class MissionRewardUI : public UIWindow {
public:
    MissionRewardUI() = default;
    MissionRewardUI(const MissionRewardUI&) = delete;

    engine::Transform* trasnformContents = nullptr;
    std::vector<ItemSlot*> itemSlots;  // the cards under trasnformContents, in child order
    engine::Button* buttonOk = nullptr;
    bool bIsActive = false;

    void Awake() override;
    // Entries beyond the number of cards are not shown (and logged).
    void SetData(const std::vector<Item>& listItem);
    void SetData(const Item& item);
    void Show() override;
    void Hide() override;
};

// The reward pop-up under the canvas, closed, with `slotCount` cards.
MissionRewardUI* BuildMissionRewardUI(engine::Transform* canvas, int slotCount = 10);
