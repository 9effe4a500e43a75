#pragma once

namespace engine {
class Transform;
}
class GameManager;
class RuneInventoryUI;

// The pet windows of the main scene under the canvas, each closed and linked to the hub: the pet
// list, the pet information window above it, the draw window and its result window on top.
void BuildPetScreens(GameManager* hub, engine::Transform* canvas);
// Gives the pet information window its rune slots, bound to the scene's rune inventory window.
void AttachPetRuneWindow(GameManager* hub, RuneInventoryUI* runeInventoryUI);
