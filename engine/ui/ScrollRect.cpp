/*
 * Scrolls a content rectangle by changing its anchored position, from drags, wheel steps or
 * normalized positions. UpdateBounds measures the view and the content in the view's local space,
 * and CalculateOffset works on those stored bounds, so they must be refreshed before it is called.
 * The input handlers only move the content. UpdateAfterLayout clamps it again and compares the
 * result with the previous call's, which is where onValueChanged fires.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::OnEnable() { CanvasUpdateSystem::Get().AddScrollRect(this); }

void ScrollRect::OnDisable() {
    // The lookup may give null here, in which case there is no list to leave and only the drag is
    // ended.
    if (auto* u = Engine::Get().FindSystem<CanvasUpdateSystem>()) u->RemoveScrollRect(this);
    dragging_ = false;
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    dragging_ = false;
    // With no previous state, the clone's first UpdateAfterLayout only records its values and does
    // not call the listeners.
    havePrev_ = false;
}

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : gameObject()->GetComponent<RectTransform>(); }

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    // Taking the extremes of all corners gives an upright box even when the content is rotated or
    // scaled against the view.
    for (Vector2 w : content->GetWorldCorners()) {
        Vector2 p = view->transform()->InverseTransformPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = mx - mn, center = (mn + mx) * 0.5f;
    // Example on x: view 0..100, content 0..60 with pivot 0. The excess is 40, the center moves
    // from 30 to 50 and the bounds become 0..100, so the content rests at the left edge. With
    // pivot 1 it would rest at the right edge.
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pv = content->pivot();
    if (excess.x > 0) {
        center.x -= excess.x * (pv.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pv.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction to add to a proposed move so that the content still covers the view. The
// delta is relative to the content's position at the last UpdateBounds.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x;
        float minOffset = viewBounds_.min.x - mn.x;
        // Example: view 0..100, content 0..300, delta 20. The content's left edge would land at
        // 20, so the offset is -20. UpdateBounds makes the content at least as large as the view,
        // so a gap opens on one side at a time.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y;
        float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// The drag, the wheel and the clamping all move the content through here. An axis that is switched
// off keeps its current coordinate, and the bounds are measured again after a real change so that
// later calculations match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    RectTransform* view = viewRect();
    if (!view) return;
    UpdateBounds();
    // From the press, so that the content stays under the finger (the drag threshold is not lost).
    pointerStartLocal_ = view->CanvasToLocal(e.pressPosition);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    RectTransform* view = viewRect();
    if (!view) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so clamped or skipped
    // events leave no lasting error between pointer and content.
    Vector2 delta = view->CanvasToLocal(e.position) - pointerStartLocal_;
    Vector2 position = contentStartPosition_ + delta;
    // The bounds describe the current position, so the move passed in is counted from there and
    // not from the drag's start. Example: view 0..100, content at -50..250, position -50, wanted
    // position 20. The move is 70, the left edge would land at 20, and the offset of -20 gives
    // position 0.
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel up (away from the user) shows what is above: the content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With a single scroll axis the larger wheel component drives it: a delta of (3, -1)
        // becomes (0, 3), so a sideways wheel also scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdateAfterLayout() {
    if (!content) return;
    UpdateBounds();
    if (!dragging_ && movementType == MovementType::Clamped) {
        // A zero move yields the correction that the current position itself needs, for instance
        // after the layout has shrunk the content. During a drag OnDrag does the clamping.
        Vector2 offset = CalculateOffset({});
        if (offset != Vector2{}) SetContentAnchoredPosition(content->anchoredPosition() + offset);
    }
    // Read before the listeners run, so a position that a listener sets differs from prevPosition_
    // and is reported by the next call.
    Vector2 pos = content->anchoredPosition();
    if (havePrev_ && (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || pos != prevPosition_))
        onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = pos;
    havePrev_ = true;
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    float cmin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
    float vmin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
    float csize = axis == 0 ? contentBounds_.size().x : contentBounds_.size().y;
    float vsize = axis == 0 ? viewBounds_.size().x : viewBounds_.size().y;
    // Nothing is hidden, so the division below would be by zero or nearly so.
    if (csize <= vsize || std::fabs(csize - vsize) < 1e-4f) return vmin > cmin ? 1.0f : 0.0f;
    // Example: view 0..100, content -50..250. 50 of the 200 hidden units lie before the view's
    // start, giving 0.25.
    return (vmin - cmin) / (csize - vsize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    float cmin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
    float vmin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
    float hidden = (axis == 0 ? contentBounds_.size().x : contentBounds_.size().y) -
                   (axis == 0 ? viewBounds_.size().x : viewBounds_.size().y);
    // The inverse of NormalizedPosition: with 200 hidden units and a view starting at 0, value
    // 0.25 puts the content's start at -50. The anchored position then shifts by the distance from
    // the present start. It is written directly, so the horizontal and vertical switches do not
    // hold it back.
    float contentMinPosition = vmin - value * hidden;
    Vector2 pos = content->anchoredPosition();
    float& p = axis == 0 ? pos.x : pos.y;
    float target = p + contentMinPosition - cmin;
    if (std::fabs(p - target) > 0.01f) {
        p = target;
        content->SetAnchoredPosition(pos);
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

}  // namespace engine
