#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue shown by a fill rectangle (stretched from the start of
// its parent up to the value) and a handle (anchored at the value). While interactable, a press
// on it moves the value to the pointer (a press on the handle keeps the handle's grip) and a drag
// follows the pointer along the handle's parent rectangle (or the fill's parent without a handle).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    RectTransform* fillRect() const { return fillRect_; }
    RectTransform* handleRect() const { return handleRect_; }
    void SetFillRect(RectTransform* rt);
    void SetHandleRect(RectTransform* rt);

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    float value() const;
    // Clamped to the range (and rounded with wholeNumbers); listeners hear a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    RectTransform* fillRect_ = nullptr;
    RectTransform* handleRect_ = nullptr;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_{};
};

}  // namespace engine
