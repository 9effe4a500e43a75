/*
 * Keeps a rectangle's anchored position and its Transform's local position in agreement, whichever
 * of them was changed. Adopt takes in moves made directly on the Transform, Push writes the
 * anchored position back out, and the last synced position and parent tell an outside move from
 * this class's own write. Setters that alter geometry go through Change, which does both around
 * the edit and for the descendants too. Sizes are not cached: rect() derives them from the parent
 * chain on each call. The synced state is mutable because const queries may need to update it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Looks at the direct parent only. When that has no RectTransform, size and anchor calculations
// treat the parent as a zero-sized rectangle at its origin.
RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    if (!t || !t->parent()) return nullptr;
    return t->parent()->gameObject()->GetComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::rect() const {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // The anchors take a share of the parent and sizeDelta is added to it: a parent width of 400
    // with anchors 0.25 to 0.75 and sizeDelta -20 gives 180.
    float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // The reference lies between the two anchors at the pivot's fraction. In a parent 400 wide
    // with a centred pivot, anchors 0 and 1 and pivot 0.5 give x = 0; both anchors at 0 give -200.
    Vector2 a = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Adopt() const {
    const Transform* t = transform();
    if (!t) return;
    const Transform* parent = t->parent();
    Vector3 lp = t->localPosition();
    // On first use the Transform's present position is taken as the truth and turned into an
    // anchored position.
    if (!synced_) {
        Vector2 ref = AnchorReference();
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        synced_ = true;
        syncedLocal_ = lp;
        syncedParent_ = parent;
        return;
    }
    // Exact comparison works because syncedLocal_ holds the very values last written or read. z is
    // left out, as it has no part in the anchoring.
    bool moved = lp.x != syncedLocal_.x || lp.y != syncedLocal_.y;
    if (parent != syncedParent_) {
        syncedParent_ = parent;
        if (!moved) {
            // Re-parented keeping local values: the anchored position stands in the new parent.
            Push();
            return;
        }
    }
    // Also reached after a re-parenting that changed the local position; the anchored position is
    // then worked out against the new parent.
    if (moved) {
        Vector2 ref = AnchorReference();
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        syncedLocal_ = lp;
    }
}

void RectTransform::Push() const {
    Transform* t = const_cast<Transform*>(transform());
    if (!t) return;
    Vector2 ref = AnchorReference();
    Vector3 lp = t->localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    // Writes to the Transform only on a real change, and carries its z through untouched.
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition(want);
    // Recording the written position keeps the next Adopt from mistaking it for an outside move.
    syncedLocal_ = want;
    syncedParent_ = t->parent();
    synced_ = true;
}

void RectTransform::Sync() const {
    // Adopt has to come first, or Push would overwrite a move made directly on the Transform.
    Adopt();
    Push();
}

void RectTransform::AdoptSubtree(const Transform* t) {
    for (const Transform* c : t->children()) {
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->Adopt();
        // Descends through objects without a RectTransform as well, since there may be rectangles
        // below them.
        AdoptSubtree(c);
    }
}

void RectTransform::PushSubtree(const Transform* t) {
    for (const Transform* c : t->children()) {
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->Push();
        PushSubtree(c);
    }
}

// Outside moves in the subtree must be adopted before `f` runs, while anchor references still come
// from the old geometry. Push then moves everything to the new references: when a parent with a
// centred pivot grows from 100 to 200, a child anchored to its right edge at -10 goes from local x
// 40 to 90.
template <class F>
void RectTransform::Change(bool affectsChildren, F f) {
    Adopt();
    if (affectsChildren && transform()) AdoptSubtree(transform());
    f();
    Push();
    if (affectsChildren && transform()) PushSubtree(transform());
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    Change(true, [&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    Change(true, [&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Sets both anchors in one Change, so the subtree is walked once and no state with just one
    // new anchor is pushed.
    Change(true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Change(true, [&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Change(true, [&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Has no early return for an equal value, because the stored one may be out of date until
    // Change adopts the Transform. Children are skipped since their references depend on this
    // rectangle's size and pivot, not its place.
    Change(false, [&] { anchoredPosition_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Change(true, [&] {
        sizeDelta_ -= d;
        // Moves the lower-left corner and holds the upper-right. With size 100, pivot 0.5 and
        // position 0, going from -50 to -30 gives size 80 and position 10, so the far edge stays
        // at 50.
        anchoredPosition_ += Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Change(true, [&] {
        sizeDelta_ += d;
        // The mirror case: the pivot's share of the growth goes into the position, which holds the
        // lower-left corner still.
        anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    Vector2 sd = sizeDelta_;
    // Solves rect() for sizeDelta: a size of 300 in a parent of 400 with anchors 0 and 1 needs
    // -100.
    Axis(sd, axis) = size - AxisOf(parentSize, axis) * (AxisOf(anchorMax_, axis) - AxisOf(anchorMin_, axis));
    SetSizeDelta(sd);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    // The corners pass through the Transform, so a pending anchored position has to reach it
    // first.
    Sync();
    Rect r = rect();
    const Transform* t = transform();
    Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = t ? Vector2(t->TransformPoint(local[i])) : local[i];
    return out;
}

Rect RectTransform::CanvasRect() const {
    auto corners = GetWorldCorners();
    Canvas* c = canvas();
    // Starts inside out, so the first corner replaces all four bounds. All corners are visited
    // because rotation can make any of them the extreme one.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 w : corners) {
        Vector2 p = c ? c->WorldToCanvas(w) : w;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    Sync();
    Canvas* c = canvas();
    // Without a canvas the point is taken as a world position.
    Vector3 world = c ? c->CanvasToWorld(canvasPoint) : Vector3(canvasPoint);
    const Transform* t = transform();
    return t ? Vector2(t->InverseTransformPoint(world)) : canvasPoint;
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Tests in the object's own space, so a rotated or scaled rectangle is matched by its real
    // shape and not by its bounds.
    return r.Contains(CanvasToLocal(canvasPoint));
}

}  // namespace engine
