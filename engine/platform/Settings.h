#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Key-value preferences kept in a JSON file. Every Set writes the file atomically.
// A corrupt file is reported once in the log and replaced by defaults; it never throws.
class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file, bool private_to_user = false, bool log_values = true);

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }
    // Reads the file again (tests, or after another process wrote it).
    void Reload();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Save() const;

    std::filesystem::path file_;
    bool private_;
    bool log_values_;
    std::map<std::string, Value> values_;
};

// The stored settings: $XDG_CONFIG_HOME/<app>/settings.json.
class Settings {
public:
    static KeyValueStore& Instance();
    // Points the shared instance at another file (tests); empty = the default path.
    static void Reset(const std::filesystem::path& file = {});
};

// The login and other secrets: $XDG_DATA_HOME/<app>/protected.json, mode 0600, values never logged.
class ProtectedStorage {
public:
    static KeyValueStore& Instance();
    static void Reset(const std::filesystem::path& file = {});
};

// The device's identifier: a random id made once and stored in the data folder;
// SetOverride (from the --device-id flag) makes one process act as another device.
class Device {
public:
    static std::string UniqueIdentifier();
    // An id that is empty or not IsValidIdentifier is refused with a logged error (no override).
    static void SetOverride(const std::string& id);
    static void ClearOverride();
    // 1 to 64 characters of A-Z a-z 0-9 '-' '_' (what the flag may set).
    static bool IsValidIdentifier(const std::string& id);
};

}  // namespace engine
