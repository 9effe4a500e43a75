#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// An endless strip: the scroll view's content moves left at 200 units a second of game time; an
// item that has left on the left goes to the end, 20 units after the last one. It stops while the
// player drags it.
class InfiniteAutoScroll : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    InfiniteAutoScroll() = default;
    InfiniteAutoScroll(const InfiniteAutoScroll&) = delete;

    engine::ScrollRect* scrollRect = nullptr;

    void SetData();
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    const std::vector<engine::RectTransform*>& Items() const { return items; }

private:
    float scrollSpeed = 200;  // canvas units per second of game time
    engine::RectTransform* contentRect = nullptr;
    float itemWidth = 0;  // canvas units, the first item's width
    std::vector<engine::RectTransform*> items;
    bool bIsUserDragging = false;
    bool bIsStart = false;
};
