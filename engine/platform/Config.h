#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Deployment configuration: the game's defaults in assets/config/game.json, each of which a
// user setting of the same key (engine::Settings, as a JSON text or plain string) overrides.
// Secrets never live here.
class Config {
public:
    // Null when neither the settings nor the defaults have the key.
    static nlohmann::json Get(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& def = "");
    // The keys of the defaults file, in its order.
    static std::vector<std::string> Keys();
    // Reads the defaults again (tests point Paths::SetAssetsRoot elsewhere first).
    static void Reload();
};

}  // namespace engine
