#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture by resource path ("ItemIcon/10101"). Pixels are RGBA, row-major, top row first.
// A path with no PNG under assets/ gets a generated placeholder (see the gfx layer).
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
    bool placeholder = true;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// Frames of one body by category and label ("Idle", "0").
struct SpriteLibraryAsset {
    std::string path;
    SpriteRef GetSprite(const std::string& category, const std::string& label) const;
};
using SpriteLibraryRef = std::shared_ptr<const SpriteLibraryAsset>;

class Resources {
public:
    // The same path gives the same object; an empty path gives null.
    static SpriteRef LoadSprite(const std::string& path);
    static SpriteLibraryRef LoadSpriteLibrary(const std::string& path);

    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& root);
};

}  // namespace engine
