#pragma once

namespace engine {
class Transform;
}  // namespace engine
class GameManager;
class RuneInventoryUI;
class RuneDrawResultListUI;

// The windows of the equipment and rune screens that other windows open.
struct EquipmentWindows {
    RuneInventoryUI* runeInventoryUI = nullptr;            // for the pet information window
    RuneDrawResultListUI* runeDrawResultListUI = nullptr;  // for the shop
};

// Builds the equipment screen with its item detail and the rune windows under the canvas, all
// closed, and links the hub's fields (equipmentUI, equipItemDetailUI, selectRuneInfo).
EquipmentWindows BuildEquipmentWindows(GameManager* hub, engine::Transform* canvas);
