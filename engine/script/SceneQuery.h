#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The objects of the current engine's world as a play script names them.
// A name with a '/' is a path from a root object ("Canvas/MainPanel/buttonShop"); a name without
// one matches an object of that name anywhere. Hierarchy order is the roots in creation order,
// each object before its children, children in sibling order.
struct SceneQuery {
    // The matching objects in hierarchy order: only those active in the hierarchy, or every one.
    static std::vector<GameObject*> Find(const std::string& nameOrPath, bool includeInactive = false);
    // The first active match, or null.
    static GameObject* FindFirstActive(const std::string& nameOrPath);

    // "Root/Child/Object".
    static std::string PathOf(const GameObject* g);

    // The text a script reads from an object: an input field's own text; else what the object's
    // Text shows (rich-text tags removed); else that of the first active Text below it in
    // hierarchy order. Nothing when there is none.
    static std::optional<std::string> ShownText(const GameObject* g);

    // Every active object in hierarchy order: name, path, the texts its own Text components show,
    // its rectangle in canvas units (x, y = lower-left corner; null outside the UI) and whether it
    // is interactable (null without a selectable widget).
    static nlohmann::ordered_json Dump();
};

}  // namespace engine
