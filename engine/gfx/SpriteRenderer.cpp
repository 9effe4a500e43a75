#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    auto& names = LayerNames();
    names = backToFront;
    if (std::none_of(names.begin(), names.end(), [](const std::string& n) { return SameName(n, "Default"); }))
        names.insert(names.begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    int def = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameName(names[i], name)) return static_cast<int>(i);
        if (SameName(names[i], "Default")) def = static_cast<int>(i);
    }
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("Unknown sorting layer \"" + name + "\", drawn as Default");
    return def;
}

Vector2 WorldDrawable::SortPoint() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void SortForDrawing(std::vector<WorldDrawable*>& list) {
    struct Key {
        int layer, order;
        float y;
    };
    std::vector<std::pair<Key, WorldDrawable*>> keyed;
    keyed.reserve(list.size());
    for (auto* d : list) keyed.push_back({{SortingLayers::IndexOf(d->sortingLayerName), d->sortingOrder, d->SortPoint().y}, d});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        return a.first.y > b.first.y;
    });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float w = sprite->width / sprite->pixelsPerUnit * std::fabs(s.x);
    float h = sprite->height / sprite->pixelsPerUnit * std::fabs(s.y);
    bool mirrorX = flipX != (s.x < 0), mirrorY = flipY != (s.y < 0);
    float px = mirrorX ? 1 - sprite->pivotX : sprite->pivotX;
    float py = mirrorY ? 1 - sprite->pivotY : sprite->pivotY;
    return {p.x - px * w, p.y - py * h, w, h};
}

Vector2 SpriteRenderer::SortPoint() const {
    if (spriteSortPoint == SpriteSortPoint::Pivot || !sprite) return WorldDrawable::SortPoint();
    return WorldBounds().Center();
}

void SpriteRenderer::DrawWorld(Renderer& r, const CameraView& view) {
    if (!sprite || sprite->pixelsPerUnit <= 0 || color.a <= 0) return;
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return;
    const float unitsW = sprite->width / sprite->pixelsPerUnit * std::fabs(s.x);
    const float unitsH = sprite->height / sprite->pixelsPerUnit * std::fabs(s.y);
    const float w = unitsW * view.pixelsPerUnit, h = unitsH * view.pixelsPerUnit;
    const bool mirrorX = flipX != (s.x < 0), mirrorY = flipY != (s.y < 0);
    // The pivot inside the drawn rectangle, from its top-left corner.
    float px = mirrorX ? 1 - sprite->pivotX : sprite->pivotX;
    float py = 1 - (mirrorY ? 1 - sprite->pivotY : sprite->pivotY);
    Vector2 at = view.WorldToPixel({p.x, p.y});
    Rect dest{at.x - px * w, at.y - py * h, w, h};
    // Cull what lies wholly outside the viewport (a rotated sprite stays within its diagonal).
    float reach = std::sqrt(w * w + h * h);
    const Rect& vp = view.viewport;
    if (at.x + reach < vp.x || at.x - reach > vp.x + vp.width || at.y + reach < vp.y || at.y - reach > vp.y + vp.height)
        return;
    SpriteDrawOptions o;
    o.tint = color;
    o.rotation = transform()->rotation();
    o.pivot = {px, py};
    o.flipX = mirrorX;
    o.flipY = mirrorY;
    RenderView saved = r.View();
    r.SetView({});
    r.DrawSprite(*sprite, dest, o);
    r.SetView(saved);
}

}  // namespace engine
