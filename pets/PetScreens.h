#pragma once

namespace engine {
class Transform;
}
class GameManager;

// The pet windows of the main scene under the canvas, each closed and linked to the hub: the pet
// list, the pet information window above it, the draw window and its result window on top.
void BuildPetScreens(GameManager* hub, engine::Transform* canvas);
