#pragma once
// The game's scenes, assembled in code. The game program and the scene tests build the same ones.

namespace game {

// Builds everything the game shows at start-up under the current engine (the engine, its render
// driver and the settings must already be set up).
void BuildScenes();

}  // namespace game
