/*
 * Finds objects of the world by name or path and reads back what they show, up to a JSON listing
 * of the active scene. Find and Dump go depth first from the world's roots, and an object that is
 * destroyed, or inactive when inactive ones are not wanted, is dropped with everything below it.
 * Results are gathered anew at each call.
 */
#include "engine/script/SceneQuery.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Empty parts are kept: "A//B" gives "A", "" and "B", which matches only through an object with an
// empty name.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        size_t slash = path.find('/', pos);
        parts.push_back(path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return parts;
}

// Testing the object's own flag is enough, because the callers come down from the roots and stop
// at the first inactive ancestor.
bool Visible(const GameObject* g, bool includeInactive) {
    return !g->IsDestroyed() && (includeInactive || g->activeSelf());
}

// Calls visit on every object in hierarchy order; inactive subtrees only when asked.
void Walk(bool includeInactive, const std::function<void(GameObject*)>& visit) {
    // A std::function, so that the lambda can call itself through the captured reference.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!Visible(g, includeInactive)) return;
        visit(g);
        for (Transform* child : g->transform()->children()) walk(child->gameObject());
    };
    for (GameObject* root : Engine::Get().world().Roots()) walk(root);
}

}  // namespace

std::vector<GameObject*> SceneQuery::Find(const std::string& nameOrPath, bool includeInactive) {
    std::vector<GameObject*> out;
    if (nameOrPath.find('/') == std::string::npos) {
        Walk(includeInactive, [&](GameObject* g) {
            if (g->name == nameOrPath) out.push_back(g);
        });
        return out;
    }
    const std::vector<std::string> parts = SplitPath(nameOrPath);
    // depth is the index of the path part g has to match. Same-named siblings are each followed,
    // so one path can give several results. The return at the last part keeps parts[depth] in
    // range.
    std::function<void(GameObject*, size_t)> match = [&](GameObject* g, size_t depth) {
        if (!Visible(g, includeInactive) || g->name != parts[depth]) return;
        if (depth + 1 == parts.size()) {
            out.push_back(g);
            return;
        }
        for (Transform* child : g->transform()->children()) match(child->gameObject(), depth + 1);
    };
    // The first part has to be a root: "Panel/Shop" does not find Canvas/Panel/Shop.
    for (GameObject* root : Engine::Get().world().Roots()) match(root, 0);
    return out;
}

GameObject* SceneQuery::FindFirstActive(const std::string& nameOrPath) {
    // A bare name is the world's own search, which stops at the first match.
    if (nameOrPath.find('/') == std::string::npos) return Engine::Get().world().Find(nameOrPath);
    auto found = Find(nameOrPath);
    return found.empty() ? nullptr : found.front();
}

// Climbs from the object to its root and puts each name in front: "Shop", "Panel/Shop",
// "Canvas/Panel/Shop". Null gives an empty path.
std::string SceneQuery::PathOf(const GameObject* g) {
    std::string path;
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

std::optional<std::string> SceneQuery::ShownText(const GameObject* g) {
    if (!g) return std::nullopt;
    // Asked first, so that an input field gives its own text and not that of a Text on or below
    // it.
    if (auto* field = g->GetComponent<InputField>()) return field->text();
    if (auto* text = g->GetComponent<Text>()) return text->displayText();
    if (auto* below = g->GetComponentInChildren<Text>()) return below->displayText();
    return std::nullopt;
}

nlohmann::ordered_json SceneQuery::Dump() {
    // Rectangles as they will be drawn this frame.
    LayoutRebuilder::RebuildAll();
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    Walk(false, [&](GameObject* g) {
        nlohmann::ordered_json o;
        o["name"] = g->name;
        o["path"] = PathOf(g);
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        for (Text* t : g->GetComponents<Text>()) texts.push_back(t->displayText());
        o["texts"] = std::move(texts);
        if (auto* rt = RectTransform::Of(g)) {
            Rect r = rt->CanvasRect();
            o["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        } else {
            // Written as null and not left out, so each entry has the same five keys.
            o["rect"] = nullptr;
        }
        if (auto* s = g->GetComponent<Selectable>()) o["interactable"] = s->IsInteractable();
        else o["interactable"] = nullptr;
        objects.push_back(std::move(o));
    });
    return objects;
}

}  // namespace engine
