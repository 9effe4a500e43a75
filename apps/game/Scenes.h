#pragma once
#include <string>

// The game's scenes, assembled in code. The game program and the scene tests build the same ones.

namespace game {

struct SceneOptions {
    // The login scene on top and the back end behind it; scenes without them show the home
    // screen of a fresh player and save nothing (tests of the hub alone).
    bool login = true;
    // The back end's address (the --backend option); empty: the setting "BackendAddress".
    std::string backendAddress;
};

// Builds everything the game shows at start-up under the current engine (the engine, its render
// driver and the settings must already be set up).
void BuildScenes(const SceneOptions& options = {});

}  // namespace game
