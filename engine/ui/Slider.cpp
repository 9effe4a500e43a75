/*
 * Keeps a value within a range, shows it through the anchors of a fill and a handle, and turns
 * pointer positions back into values. Changes to the value go through Set, which clamps, stores,
 * redraws and then notifies. Both drawing and dragging work with the normalized value from 0 to 1,
 * and direction only decides the axis and whether that number is mirrored.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }
}  // namespace

void Slider::SetFillRect(RectTransform* rt) {
    fillRect_ = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handleRect_ = rt;
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value itself stays the same, yet its place in the range has
    // moved: 5 in 0..10 sits at 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse order, while std::clamp needs the lower one first.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = std::round(c);
    return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == value_) return;
    // Stored and drawn before the listeners are called, so they see the new value, and a listener
    // that sets the same value again ends at the test above.
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
    // An empty range has no position to compute and would divide by zero. A reversed range works:
    // from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * v); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect_ = map.Remap(fillRect_);
    handleRect_ = map.Remap(handleRect_);
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int ax = axis();
    if (fillRect_) {
        auto* img = fillRect_->gameObject()->GetComponent<Image>();
        Vector2 amin{0, 0}, amax{1, 1};
        // A filled image shows the value by its fill amount and keeps anchors over the whole
        // parent. Other fills are resized by their anchors: at 0.3 they span 0..0.3, or 0.7..1
        // when reversed.
        if (img && img->type == Image::Type::Filled) {
            img->SetFillAmount(nv);
        } else if (reverse()) {
            SetAxis(amin, ax, 1 - nv);
        } else {
            SetAxis(amax, ax, nv);
        }
        fillRect_->SetAnchors(amin, amax);
    }
    if (handleRect_) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reverse() ? 1 - nv : nv;
        // Equal anchors on the slider's axis pin the handle to one point, while on the other axis
        // they span the parent.
        SetAxis(amin, ax, at);
        SetAxis(amax, ax, at);
        handleRect_->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* clickRect = handleRect_ ? handleRect_->parentRect() : (fillRect_ ? fillRect_->parentRect() : nullptr);
    if (!clickRect) return;
    Rect r = clickRect->rect();
    int ax = axis();
    float size = ax == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local = clickRect->CanvasToLocal(e.position);
    // Count from the rectangle's lower corner, since its x and y need not be 0 in local space.
    local = local - Vector2{r.x, r.y};
    // Example: track width 200, pointer at 60, grip 10 gives (60 - 10) / 200 = 0.25. Positions
    // beyond the ends stay at 0 or 1.
    float val = std::clamp((AxisOf(local, ax) - AxisOf(offset_, ax)) / size, 0.0f, 1.0f);
    SetNormalizedValue(reverse() ? 1 - val : val);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Drop the grip of an earlier press, which would otherwise shift the value in UpdateDrag.
    offset_ = {};
    if (handleRect_ && handleRect_->parentRect() && handleRect_->ContainsCanvasPoint(e.pointerPressRaycast.canvasPosition)) {
        // Pressed on the handle: keep the grip so the handle does not jump under the pointer.
        offset_ = handleRect_->CanvasToLocal(e.pointerPressRaycast.canvasPosition);
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

// Without the threshold the handle follows small movements right after the press.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
