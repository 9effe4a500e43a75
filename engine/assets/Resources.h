#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture by resource path ("ItemIcon/10101"). Pixels are RGBA, row-major, top row first.
// The pivot is in 0..1 of the picture from its lower-left corner.
// A path with no PNG under the assets root (Paths::AssetsRoot) gets a generated placeholder (see Resources::LoadSprite).
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
    bool placeholder = true;
    // Unique per sprite so that renderers can keep its texture: set by Resources for loaded
    // sprites, and from NewId() by code that makes a lasting sprite of its own. 0 means "upload
    // at every draw"; a copy whose pixels are changed must set it to 0 (or a new id).
    uint64_t id = 0;
    static uint64_t NewId();

    // 0xRRGGBBAA at (x, y), top row first; 0 outside the picture.
    uint32_t PixelAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

// Frames of one body by category and label ("Idle", "0").
struct SpriteLibraryAsset {
    std::string path;
    SpriteRef GetSprite(const std::string& category, const std::string& label) const;
};
using SpriteLibraryRef = std::shared_ptr<const SpriteLibraryAsset>;

// Loading by resource path. Main thread only (the placeholder labels use SDL_ttf).
class Resources {
public:
    // The same path gives the same object; an empty path gives null.
    // A real picture wins: <assets>/<path>.png, or the path itself when it ends with ".png"
    // (relative to <assets> unless absolute). Otherwise a placeholder made from the path alone:
    // a colour from its hash, a shape by family (round bodies for "PetSpriteAsset/", "PetIcon/"
    // and paths with "Monster"; framed squares for "ItemIcon/" and "RuneIcon/"; discs for
    // "SkillIcon/", "Property/" and "ShieldIcon/"; a framed panel for the rest), labelled with
    // the path's last segment.
    static SpriteRef LoadSprite(const std::string& path);
    static SpriteLibraryRef LoadSpriteLibrary(const std::string& path);

    // Forgets every loaded sprite, so that the next load reads the files again. A change of
    // Paths::SetAssetsRoot does this by itself.
    static void ForgetLoaded();

    // The font file: the first *.ttf under <assets>/fonts by name, else Debian's NanumGothic
    // (fonts-nanum); empty when neither exists.
    static std::filesystem::path FontFile();
    // Where Debian's IPA Gothic (fonts-ipafont-gothic) is installed: the face for the characters
    // the main font lacks (Japanese kanji such as 覧 or 験). The path is given even when absent.
    static std::filesystem::path FallbackFontFile();
};

}  // namespace engine
