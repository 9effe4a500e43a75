#pragma once

namespace engine {
class Transform;
}
class GameManager;

// The home screen's widgets, made for the hub: the level, nickname and experience bar, the four
// balances with the energy button and timer, the settings button, the main-screen buttons and
// the stage-select button, the pets' home area and the two loading screens. Each object is named
// after the hub field that holds it. `canvas` takes the screen, `overlayCanvas` the loading
// screens (it lies above every window).
void BuildHomeScreen(GameManager* hub, engine::Transform* canvas, engine::Transform* overlayCanvas);
