#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps its files: $XDG_CONFIG_HOME/<app> (settings) and $XDG_DATA_HOME/<app>
// (protected storage, device id, log, the embedded server's database). Folders are made on demand.
// The game's read-only files (pictures, fonts, sounds, string table, deployment config) sit under
// the assets root.
class Paths {
public:
    static void SetAppName(const std::string& name);  // default "shield-defence"
    static const std::string& AppName();
    static std::filesystem::path ConfigDir();
    static std::filesystem::path DataDir();

    // Default: the assets folder of the tree the game was built from.
    static std::filesystem::path AssetsRoot();
    // Loaders that cache by path notice the change at their next load and read the new root.
    static void SetAssetsRoot(const std::filesystem::path& root);
};

// Writes a file so that a crash leaves either the old or the new content (temp file + rename).
// Returns false (and logs) when it cannot be written. Mode 0600 when private_to_user.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content,
                         bool private_to_user = false);

}  // namespace engine
