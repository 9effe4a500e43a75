#include "engine/assets/Resources.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = GAME_ASSETS_DIR;
    return root;
}
}  // namespace

std::filesystem::path Resources::AssetsRoot() { return RootRef(); }
void Resources::SetAssetsRoot(const std::filesystem::path& root) { RootRef() = root; }

SpriteRef Resources::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    static std::map<std::string, SpriteRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    cache.emplace(path, sprite);
    return sprite;
}

SpriteRef SpriteLibraryAsset::GetSprite(const std::string& category, const std::string& label) const {
    return Resources::LoadSprite(path + "/" + category + "/" + label);
}

SpriteLibraryRef Resources::LoadSpriteLibrary(const std::string& path) {
    if (path.empty()) return nullptr;
    static std::map<std::string, SpriteLibraryRef> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto lib = std::make_shared<SpriteLibraryAsset>();
    lib->path = path;
    cache.emplace(path, lib);
    return lib;
}

}  // namespace engine
