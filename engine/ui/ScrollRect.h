#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A view onto a larger content rectangle: drag or the wheel move the content (horizontally,
// vertically or both), clamped so that the content cannot leave the viewport's edges (Clamped,
// the default) or free (Unrestricted). Put a RectMask2D on the viewport to clip the content.
// Scrolling can be forbidden with horizontal/vertical = false or by disabling the component.
// The drag and wheel handlers are virtual so that a derived view can refuse them.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Canvas units per wheel step.
    float scrollSensitivity = 50;
    // Normalized position after every movement.
    UIEvent<Vector2> onValueChanged;

    // 0 = left / bottom, 1 = right / top of the content in view. A content that fits the view
    // reports 0 (or 1 when it sits past the view's start).
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // After the frame's layout: clamps the content and reports movement (called by the canvas
    // update each frame).
    virtual void UpdateAfterLayout();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

protected:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds viewBounds_{}, contentBounds_{};
    Bounds prevViewBounds_{}, prevContentBounds_{};
    Vector2 prevPosition_{};
    bool havePrev_ = false;
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
};

}  // namespace engine
