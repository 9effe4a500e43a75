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
    // The text a generated placeholder shows on itself (empty: none, and always for a picture).
    std::string label;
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

// What a generated placeholder shows, for a path that has no picture yet: the game describes its
// own things with it (Resources::SetPlaceholderLooks), so that a coin looks like a coin.
struct PlaceholderLook {
    enum class Shape : uint8_t {
        Auto,       // by the path's family, labelled with its last segment (unless that is a number)
        Panel, Disc, Tile,
        Coin, Gem, Bone, Stone, Bolt, Star, Ticket, Chest,
        Armor, Glove, Ring, Helmet, Shoes, Necklace,
        Rune, Landscape, Creature,
        House, Wheel, Pointer, Spinner, Title, Gear, Envelope,
        Skill,      // a round badge in the skill's colour with its emblem and a band for its name
        Padlock,
        Counter,    // the three combat types' badges round a ring: which type counters which
    };
    // A creature's build and what grows on it.
    enum class Form : uint8_t { Round, Tall, Wide, Blob, Block, Cap, Bush, Eye, Serpent };
    enum class Ears : uint8_t { None, Round, Pointed, Long };
    enum Feature : uint32_t {
        Horns = 1, Horn = 2, Wings = 4, Legs = 8, Claws = 16, Snout = 32, Beak = 64, Tusks = 128,
        Tail = 256, Tentacles = 512, Spots = 1024, Stripes = 2048, Club = 4096, Fins = 8192,
    };
    // Emblems on a stone, a disc or a skill badge; the later ones tell skills apart.
    enum class Mark : uint8_t {
        None, Star, Shield, Sword, Plus,
        Arrow, Bullet, Bolt, Quake, Boomerang, Snowflake, Beam, Orb, Flame, Claw, Needle, Wind, Drop,
        Sun, Fist, Burst,
        Check,
    };

    Shape shape = Shape::Auto;
    uint32_t colour = 0;  // 0xRRGGBB; 0: a colour from the path
    uint32_t accent = 0;  // 0xRRGGBB of the second colour (belly, cap, pendant); 0: from colour
    uint32_t frame = 0;   // 0xRRGGBB of a frame around the picture (a rating); 0: none
    Mark mark = Mark::None;
    Form form = Form::Round;
    Ears ears = Ears::None;
    uint32_t features = 0;
    float scale = 1;      // a creature's size within its picture, 0.5..1
    std::string label;    // a short name drawn on it; never a path or an id
    int width = 0, height = 0;  // the picture's size; 0: 128 x 128

    // Two looks with the same key paint the same picture.
    std::string Key() const;
};

// Frames of one body by category and label ("Idle", "0").
struct SpriteLibraryAsset {
    std::string path;
    // The look its placeholder frames take, given by the loader; else the installed one.
    bool hasLook = false;
    PlaceholderLook look;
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
    // the path's last segment unless that is a number (an id); a body carries no label, as it is
    // mirrored with its facing and text never is. When a look is installed (SetPlaceholderLooks)
    // and gives a shape for the path, that look is drawn instead.
    static SpriteRef LoadSprite(const std::string& path);
    // The same, with the look given by the caller (equipment in its rating's frame): a picture at
    // the path still wins; the placeholder is kept per look.
    static SpriteRef LoadSprite(const std::string& path, const PlaceholderLook& look);
    // What the game's paths show (sprites, and libraries by their path). Returns Shape::Auto for a
    // path it does not know. Forgets what was loaded; null removes it.
    using LookFunction = PlaceholderLook (*)(const std::string& path);
    static void SetPlaceholderLooks(LookFunction looks);
    static LookFunction PlaceholderLooks();
    static SpriteLibraryRef LoadSpriteLibrary(const std::string& path);
    // The same, its placeholder frames in the given look (a species' size by its rating).
    static SpriteLibraryRef LoadSpriteLibrary(const std::string& path, const PlaceholderLook& look);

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
