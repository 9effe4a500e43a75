#pragma once
#include <array>

#include "engine/core/Object.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, beside its Transform. Its pivot sits at the Transform's local
// position, which this component keeps equal to "anchor reference point + anchoredPosition" in the
// parent's rectangle (the parent's pivot is the parent's local origin). Code may move the Transform
// directly (tweens, local moves): the next query of this component adopts that position as the new
// anchored position. Re-parenting keeps the anchored position unless the move kept the world place.
// The Transform's scale and z rotation apply to drawing and hit tests as usual. Units are reference
// canvas units, y up.
class RectTransform : public Component {
public:
    RectTransform() = default;

    static RectTransform* Of(const GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Corners of the rectangle relative to the anchor corners (stretched layouts).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis (0 = x, 1 = y) without touching the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in this object's own space: x, y is the lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }

    // World corners: lower-left, upper-left, upper-right, lower-right (scale and rotation applied).
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners in canvas coordinates (origin lower-left, y up).
    Rect CanvasRect() const;
    // A canvas point in this object's own space (relative to the pivot), and whether it is inside.
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    RectTransform* parentRect() const;
    // The top-most canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    // Brings the Transform and the anchored position into agreement (drawing and ray casts call it).
    void Sync() const;

private:
    Vector2 AnchorReference() const;  // in the parent's space
    void Adopt() const;
    void Push() const;
    template <class F>
    void Change(bool affectsChildren, F f);
    static void AdoptSubtree(const Transform* t);
    static void PushSubtree(const Transform* t);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    mutable bool synced_ = false;
    mutable Vector3 syncedLocal_{};
    mutable const Transform* syncedParent_ = nullptr;
};

}  // namespace engine
