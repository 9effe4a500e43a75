/*
 * Holds one process-wide list of layer names, where a name's position is its sorting index. Define
 * replaces the whole list, so an index taken from IndexOf before that may no longer fit.
 */
#include "engine/gfx/SortingLayers.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
bool SameName(const std::string& a, const std::string& b) {
    // Sizes are compared first, since std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    auto& names = LayerNames();
    names = backToFront;
    // A missing "Default" goes to the back: {"Ground", "Units"} gives Default 0, Ground 1, Units
    // 2.
    if (std::none_of(names.begin(), names.end(), [](const std::string& n) { return SameName(n, "Default"); }))
        names.insert(names.begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    int def = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameName(names[i], name)) return static_cast<int>(i);
        // "Default" may stand anywhere in the list, so its index is noted on the way for names
        // that match nothing.
        if (SameName(names[i], "Default")) def = static_cast<int>(i);
    }
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("Unknown sorting layer \"" + name + "\", drawn as Default");
    return def;
}

}  // namespace engine
