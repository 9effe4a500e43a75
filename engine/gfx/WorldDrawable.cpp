/*
 * Sorts world drawables for painting back to front. Each drawable's key is worked out once before
 * the sort, so comparisons repeat neither the layer lookup nor the virtual SortPoint.
 */
#include "engine/gfx/WorldDrawable.h"

#include <algorithm>
#include <utility>

#include "engine/gfx/SortingLayers.h"

namespace engine {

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
        // Higher y goes first: at equal layer and order, y = 2 is drawn before y = 1.
        return a.first.y > b.first.y;
    });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace engine
