/*
 * Looks up configuration values, taking a user setting first and the parsed defaults file
 * otherwise. The defaults are read by the first lookup that needs them and kept until Reload
 * clears the flag.
 */
#include "engine/platform/Config.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

nlohmann::json& Defaults() {
    static nlohmann::json defaults;
    bool& loaded = Loaded();
    if (!loaded) {
        // Set before reading, so a missing or broken file is reported once and leaves an empty
        // object instead of being tried again at every lookup.
        loaded = true;
        defaults = nlohmann::json::object();
        auto file = Paths::AssetsRoot() / "config" / "game.json";
        std::ifstream in(file);
        if (!in) {
            Log::Warning("config: no defaults file at " + file.string());
        } else {
            auto parsed = nlohmann::json::parse(in, nullptr, false);
            if (parsed.is_object()) defaults = std::move(parsed);
            else Log::Error("config: " + file.string() + " is not a JSON object; using no defaults");
        }
    }
    return defaults;
}
}  // namespace

nlohmann::json Config::Get(const std::string& key) {
    auto& settings = Settings::Instance();
    if (settings.HasKey(key)) {
        std::string text = settings.GetString(key);
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        // Text such as 5 or true comes back as a number or boolean; text that is not JSON, such as
        // hello, stays a string.
        if (!parsed.is_discarded() && !parsed.is_string()) return parsed;
        return text;
    }
    auto& d = Defaults();
    auto it = d.find(key);
    return it == d.end() ? nlohmann::json() : *it;
}

std::string Config::GetString(const std::string& key, const std::string& def) {
    auto v = Get(key);
    // A setting of 5 parses to a number, so def is returned, not "5" or the file's value.
    return v.is_string() ? v.get<std::string>() : def;
}

std::vector<std::string> Config::Keys() {
    std::vector<std::string> keys;
    for (auto& [key, value] : Defaults().items()) keys.push_back(key);
    return keys;
}

void Config::Reload() {
    Loaded() = false;
}

}  // namespace engine
