#include "engine/assets/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/assets/PlaceholderPaint.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

using placeholder::Canvas;
using placeholder::FillEllipse;
using placeholder::FillRoundRect;
using placeholder::Rgb;
using placeholder::Shade;
using placeholder::Tint;

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* kFallbackFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Recursive because LoadOrMake calls the installed look function while holding it: a look function
// that loads something itself locks again on the same thread, which would deadlock on a plain
// mutex.
std::recursive_mutex& CacheMutex() {
    static std::recursive_mutex m;
    return m;
}

// The root the cached sprites were read under.
std::filesystem::path& CachedRoot() {
    static std::filesystem::path root;
    return root;
}

// The sprites loaded under the current assets root; emptied when the root has changed.
// Call with CacheMutex held.
std::map<std::string, SpriteRef>& SpriteCache() {
    // Clearing drops only the cache's own references; a sprite that a caller still holds stays
    // alive through its shared_ptr.
    static std::map<std::string, SpriteRef> cache;
    auto root = Paths::AssetsRoot();
    // The root is compared on each access, so a change of root needs no notification. The first
    // call finds an empty stored path and merely records the root.
    if (root != CachedRoot()) {
        cache.clear();
        CachedRoot() = std::move(root);
    }
    return cache;
}

// Logs a message the first time its key is seen in the process. The set has no lock of its own:
// the callers, PictureFile and ReadPicture, run inside LoadOrMake under CacheMutex.
void WarnOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(key).second) Log::Warning(message);
}

// Xors in one byte and multiplies, wrapping modulo 2^64. The result depends on the bytes alone, so
// a path keeps its colour from run to run, which std::hash does not promise. Changing a constant
// here recolours the hashed placeholders and reshuffles the variants of frames with non-numeric
// labels.
uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned char so that bytes above 127, as in UTF-8 text, hash alike whether plain
    // char is signed or not.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Trailing slashes are dropped first, so "a/b//" gives "b"; a path of slashes alone gives an empty
// string.
std::string LastSegment(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The file a path refers to; empty for a path that tries to leave the assets folder.
std::filesystem::path PictureFile(const std::string& path) {
    std::filesystem::path rel = EndsWith(path, ".png") ? std::filesystem::path(path)
                                                       : std::filesystem::path(path + ".png");
    if (rel.is_absolute()) return rel;
    // Compares whole path components, so a name such as "a..b" passes and only a real ".." step is
    // refused.
    for (const auto& part : rel)
        if (part == "..") {
            WarnOnce("..:" + path, "Sprite path leaves the assets folder, using a placeholder: " + path);
            return {};
        }
    return Paths::AssetsRoot() / rel;
}

// Reads a PNG into a sprite; false (logged once) when the file is not a readable picture.
bool ReadPicture(const std::filesystem::path& file, Sprite& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        WarnOnce("png:" + file.string(),
                 "Cannot read picture " + file.string() + " (" + SDL_GetError() + "), using a placeholder");
        return false;
    }
    // RGBA8888 is a packed 32-bit format, so each pixel reads as 0xRRGGBBAA.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        WarnOnce("png:" + file.string(), "Cannot convert picture " + file.string() + ", using a placeholder");
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows; one copy of the
        // whole block would shear such a picture.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + rgba->w, out.pixels.begin() + static_cast<size_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.placeholder = false;
    return true;
}

// ---- Placeholders ----

enum class Family { Body, FramedSquare, Disc, Panel };

// The tests run in order and the first match wins: "Monster" anywhere in the path beats the
// prefixes below, so "ItemIcon/MonsterEgg" becomes a body. Matching is case-sensitive.
Family FamilyOf(const std::string& path) {
    auto starts = [&](std::string_view p) { return path.rfind(p, 0) == 0; };
    if (starts("PetSpriteAsset/") || starts("PetIcon/") || path.find("Monster") != std::string::npos)
        return Family::Body;
    if (starts("ItemIcon/") || starts("RuneIcon/")) return Family::FramedSquare;
    if (starts("SkillIcon/") || starts("Property/") || starts("ShieldIcon/")) return Family::Disc;
    return Family::Panel;
}

// Takes hue, saturation (0.50 to 0.79) and value (0.70 to 0.91) from different bits of the hash
// and converts HSV to RGB, so no path comes out grey or very dark. For h = 120 the hue is 120, c =
// 0.35, x = 0 and m = 0.35, giving the green (0.35, 0.70, 0.35).
Rgb HashColour(uint64_t h) {
    float hue = static_cast<float>(h % 360);
    float sat = 0.50f + static_cast<float>((h >> 12) % 30) / 100.0f;
    float val = 0.70f + static_cast<float>((h >> 24) % 22) / 100.0f;
    float c = val * sat;
    float hp = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    Rgb rgb{0, 0, 0};
    if (hp < 1) rgb = {c, x, 0};
    else if (hp < 2) rgb = {x, c, 0};
    else if (hp < 3) rgb = {0, c, x};
    else if (hp < 4) rgb = {0, x, c};
    else if (hp < 5) rgb = {x, 0, c};
    else rgb = {c, 0, x};
    float m = val - c;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

// The label font at a pixel size, kept open for the process.
TTF_Font* LabelFont(int size) {
    // Never destroyed, so the open fonts stay reachable: a placeholder may still be made while
    // static objects are torn down, and SDL_ttf is never shut down (as with engine::Font).
    static auto& fonts = *new std::map<int, TTF_Font*>();
    static bool reported = false;
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported) Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        reported = true;
        // The null is stored too, so a size that failed is not tried again, and `reported` keeps
        // further sizes from repeating the error.
        return fonts[size] = nullptr;
    }
    auto file = Resources::FontFile();
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!f && !reported) {
        reported = true;
        Log::Error(file.empty() ? std::string("No font found for placeholder labels: put a .ttf under assets/fonts "
                                              "or install fonts-nanum (scripts/setup.sh)")
                                : "Cannot open font " + file.string() + ": " + TTF_GetError());
    }
    return fonts[size] = f;
}

// Draws a label centred at (cx, cy), shrunk to fit maxWidth; white with a dark shadow.
void DrawLabel(Canvas& cv, const std::string& text, float cx, float cy, float maxWidth, int size) {
    if (text.empty()) return;
    TTF_Font* font = nullptr;
    int w = 0, h = 0;
    // Steps down by two until the text fits: from 20 the sizes are 20, 18 and so on to 10. If even
    // the last is too wide, that smallest font is used anyway and Blend cuts off what falls
    // outside the canvas.
    for (; size >= 9; size -= 2) {
        font = LabelFont(size);
        if (!font) return;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= maxWidth) break;
    }
    if (!font) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return;
    int x0 = static_cast<int>(std::lround(cx - argb->w / 2.0f));
    int y0 = static_cast<int>(std::lround(cy - argb->h / 2.0f));
    SDL_LockSurface(argb);
    // The shadow is a complete pass of its own, one pixel right and down; drawn glyph by glyph
    // with the white, it could darken letters already painted.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb colour = pass == 0 ? Rgb{0.05f, 0.05f, 0.08f} : Rgb{1, 1, 1};
        int off = pass == 0 ? 1 : 0;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                // ARGB8888 keeps alpha in the top byte. Only this coverage is used; the colour
                // comes from the pass.
                float a = static_cast<float>(row[x] >> 24) / 255.0f;
                if (a > 0) cv.Blend(x0 + x + off, y0 + y + off, colour, pass == 0 ? a * 0.8f : a);
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

// ASCII digits only; an empty string is not a number.
bool IsNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Resources::LookFunction& InstalledLooks() {
    static Resources::LookFunction looks = nullptr;
    return looks;
}

// variant >= 0 marks one frame of an animation: the body bobs and squashes a little per frame.
std::shared_ptr<Sprite> MakePlaceholder(const std::string& colourKey, const PlaceholderLook& look, int variant) {
    const uint64_t h = Fnv1a(colourKey);
    const Rgb base = look.colour ? placeholder::FromHex(look.colour) : HashColour(h);
    const Rgb dark = Shade(base, 0.55f);
    const Rgb light = Tint(base, 0.45f);
    int w = 128, hgt = 128;
    if (colourKey.rfind("MapBG/", 0) == 0) {
        w = 780;
        hgt = 370;
    }
    // Both sizes must be positive to replace the default, and each is capped at 2048 to bound the
    // canvas, which stores four floats per pixel.
    if (look.width > 0 && look.height > 0) {
        w = std::min(look.width, 2048);
        hgt = std::min(look.height, 2048);
    }
    Canvas cv(w, hgt);
    const float W = static_cast<float>(w), H = static_cast<float>(hgt);
    float labelX = W / 2, labelY = H / 2;
    float labelWidth = W - 12;
    int labelSize = w > 200 ? 40 : 20;
    std::string label = look.label;
    if (look.shape != PlaceholderLook::Shape::Auto) {
        placeholder::PaintLook(cv, look, base, variant);
        auto place = placeholder::LabelPlaceOf(look);
        labelY = place.y;
        if (place.x >= 0) labelX = place.x;
        labelWidth = place.maxWidth;
        labelSize = place.size;
    } else {
        // A family's look from the path; an id is no name, so it is not written on it.
        std::string segment = LastSegment(colourKey);
        if (label.empty() && !IsNumber(segment)) label = segment;
        switch (FamilyOf(colourKey)) {
            case Family::Body: {
                int phase = variant < 0 ? 0 : variant % 4;
                static const float bob[4] = {0, -3, -5, -3};
                static const float squash[4] = {1.0f, 0.97f, 0.94f, 0.97f};
                float rx = 50 / squash[phase] * 0.97f, ry = 46 * squash[phase];
                // The (46 - ry) term lowers the centre by what the squash takes off, so the bottom
                // edge moves with the bob alone. In phase 2, ry = 43.24 and cy = 70 - 5 + 2.76 =
                // 67.76, which puts the bottom at 111, against 116 in phase 0.
                float cx = 64, cy = 70 + bob[phase] + (46 - ry);
                FillEllipse(cv, Shade(base, 0.35f), 64, 118, 40, 6, 0.35f);
                FillEllipse(cv, dark, cx, cy, rx + 3, ry + 3);
                FillEllipse(cv, base, cx, cy, rx, ry);
                FillEllipse(cv, light, cx - 16, cy - 18, 14, 9, 0.6f);
                for (float ex : {cx - 16, cx + 16}) {
                    FillEllipse(cv, {1, 1, 1}, ex, cy - 8, 8, 9);
                    FillEllipse(cv, {0.08f, 0.08f, 0.1f}, ex + 2, cy - 7, 4, 5);
                }
                // A body is mirrored with its facing, and text never is.
                label.clear();
                break;
            }
            case Family::FramedSquare:
                FillRoundRect(cv, dark, 6, 6, W - 6, H - 6, 14);
                FillRoundRect(cv, light, 12, 12, W - 12, H - 12, 10);
                FillRoundRect(cv, base, 18, 18, W - 18, H - 18, 8);
                break;
            case Family::Disc:
                FillEllipse(cv, dark, W / 2, H / 2, W / 2 - 4, H / 2 - 4);
                FillEllipse(cv, base, W / 2, H / 2, W / 2 - 12, H / 2 - 12);
                FillEllipse(cv, light, W / 2 - 14, H / 2 - 16, 16, 10, 0.6f);
                break;
            case Family::Panel:
                FillRoundRect(cv, dark, 0, 0, W, H, 6);
                FillRoundRect(cv, base, 5, 5, W - 5, H - 5, 4);
                break;
        }
    }
    DrawLabel(cv, label, labelX, labelY, labelWidth, labelSize);
    auto sprite = std::make_shared<Sprite>();
    cv.ToSprite(*sprite);
    sprite->placeholder = true;
    sprite->label = label;
    return sprite;
}

// The key decides which requests share an object, filePath where a PNG is sought, and colourKey
// what a placeholder looks like. Placeholders are cached like pictures, so a PNG added later is
// seen only after the cache is emptied.
SpriteRef LoadOrMake(const std::string& key, const std::string& filePath, const std::string& colourKey,
                     const PlaceholderLook* given, int variant) {
    std::lock_guard lock(CacheMutex());
    auto& cache = SpriteCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    auto file = PictureFile(filePath);
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        sprite = std::make_shared<Sprite>();
        // A failed read drops the half-made sprite, so an unreadable PNG takes the same route as a
        // missing one.
        if (!ReadPicture(file, *sprite)) sprite.reset();
    }
    if (!sprite) {
        // The game's own look for the path is asked only when a placeholder is made.
        PlaceholderLook look = given ? *given : PlaceholderLook{};
        // A look given by the caller shuts out the installed one, even if its shape is Auto.
        if (!given && InstalledLooks()) look = InstalledLooks()(colourKey);
        sprite = MakePlaceholder(colourKey, look, variant);
    }
    sprite->path = filePath;
    // The id is set before the sprite is shared, as callers receive it as const.
    sprite->id = Sprite::NewId();
    cache.emplace(key, sprite);
    return sprite;
}

}  // namespace

uint64_t Sprite::NewId() {
    // Starts at 1, since an id of 0 tells renderers to upload at every draw.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Sprites already handed out live on with their old ids; loading the same path again gives a new
// object with a new id.
void Resources::ForgetLoaded() {
    std::lock_guard lock(CacheMutex());
    SpriteCache().clear();
}

std::filesystem::path Resources::FontFile() {
    std::error_code ec;
    auto dir = Paths::AssetsRoot() / "fonts";
    std::vector<std::filesystem::path> found;
    if (std::filesystem::is_directory(dir, ec))
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.is_regular_file(ec) && e.path().extension() == ".ttf") found.push_back(e.path());
    // Directory order is unspecified, so the smallest path is taken to give the same font every
    // time.
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
    if (std::filesystem::is_regular_file(kSystemFont, ec)) return kSystemFont;
    return {};
}

std::filesystem::path Resources::FallbackFontFile() { return kFallbackFont; }

SpriteRef Resources::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    // Dropping ".png" gives "X" and "X.png" the same colour, family and label, though each is
    // cached under its own key.
    std::string stem = EndsWith(path, ".png") ? path.substr(0, path.size() - 4) : path;
    return LoadOrMake(path, path, stem, nullptr, -1);
}

SpriteRef Resources::LoadSprite(const std::string& path, const PlaceholderLook& look) {
    if (path.empty()) return nullptr;
    std::string stem = EndsWith(path, ".png") ? path.substr(0, path.size() - 4) : path;
    // The look's key is part of the cache key, so one path can have several placeholders at once.
    // Where a PNG exists, it is read once per look.
    return LoadOrMake(path + "\x02" + look.Key(), path, stem, &look, -1);
}

void Resources::SetPlaceholderLooks(LookFunction looks) {
    std::lock_guard lock(CacheMutex());
    InstalledLooks() = looks;
    // Cached placeholders may have been painted with the previous look function, so they must go
    // when it changes.
    SpriteCache().clear();
}

Resources::LookFunction Resources::PlaceholderLooks() { return InstalledLooks(); }

// Frames of a library: <library>/<category>/<label>[.png]. Placeholder frames share the
// library's colour and shape and differ by label, so that an animation visibly moves.
SpriteRef SpriteLibraryAsset::GetSprite(const std::string& category, const std::string& label) const {
    if (path.empty()) return nullptr;
    std::string full = path + "/" + category + "/" + label;
    int variant = static_cast<int>(Fnv1a(category + "/" + label) % 4);
    // std::stoi throws on text without digits and on overflow, so only labels of one to five
    // digits reach it. Label "6" gives variant 2; others, such as "Idle", keep the hashed variant.
    if (!label.empty() && std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        label.size() < 6)
        variant = std::stoi(label) % 4;
    // The "\x01" prefix keeps a frame apart from a sprite loaded by the same full path, whose
    // colour would come from that full path instead of the library's.
    if (hasLook) return LoadOrMake(std::string("\x01") + full + "\x02" + look.Key(), full, path, &look, variant);
    return LoadOrMake(std::string("\x01") + full, full, path, nullptr, variant);
}

// Nothing is read or checked here: a library is only its path, and a file is first sought when
// GetSprite asks for a frame.
SpriteLibraryRef Resources::LoadSpriteLibrary(const std::string& path) {
    if (path.empty()) return nullptr;
    std::lock_guard lock(CacheMutex());
    static std::map<std::string, SpriteLibraryRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto lib = std::make_shared<SpriteLibraryAsset>();
    lib->path = path;
    cache.emplace(path, lib);
    return lib;
}

SpriteLibraryRef Resources::LoadSpriteLibrary(const std::string& path, const PlaceholderLook& look) {
    if (path.empty()) return nullptr;
    std::lock_guard lock(CacheMutex());
    // A separate map from the one in the overload without a look, so the same path yields
    // different library objects from the two.
    static std::map<std::string, SpriteLibraryRef> cache;
    const std::string key = path + "\x02" + look.Key();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto lib = std::make_shared<SpriteLibraryAsset>();
    lib->path = path;
    // Makes GetSprite pass this look along, so the installed look function is not asked for these
    // frames.
    lib->hasLook = true;
    lib->look = look;
    cache.emplace(key, lib);
    return lib;
}

}  // namespace engine
