/*
 * Scrolls a row of items left by moving their shared content, and sends the front item to the back
 * once it is out of view. SetData has to run first, as Update does nothing until it has gathered
 * the active children. The drag handlers only set the flag that pauses Update.
 */
#include "core/effects/InfiniteAutoScroll.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void InfiniteAutoScroll::SetData() {
    if (!scrollRect || !scrollRect->content) return;
    contentRect = scrollRect->content;
    items.clear();
    for (engine::Transform* t : contentRect->transform()->children())
        if (t->gameObject()->activeSelf())
            if (auto* rt = t->gameObject()->GetComponent<engine::RectTransform>()) items.push_back(rt);
    // The first item's width stands for all of them, so the items need equal widths.
    itemWidth = items.empty() ? 0 : items.front()->size().x;
    bIsStart = true;
}

void InfiniteAutoScroll::Update() {
    if (!bIsStart || bIsUserDragging || !contentRect || items.empty()) return;
    engine::Vector2 p = contentRect->anchoredPosition();
    p.x -= scrollSpeed * engine::Time::DeltaTime();
    contentRect->SetAnchoredPosition(p);

    engine::RectTransform* first = items.front();
    // An item switched off since SetData is dropped when it reaches the front; the recycling check
    // waits for the next frame.
    if (!first || !first->gameObject()->activeSelf()) {
        items.erase(items.begin());
        return;
    }
    if (first->anchoredPosition().x + contentRect->anchoredPosition().x < -itemWidth) {
        items.erase(items.begin());
        // Read after the erase, so it is the item ahead of the moved one, or null for a single
        // item, which then keeps its position. With width 100 and items at 0, 120 and 240, the
        // first moves to 360 and the content shifts right by 120.
        engine::RectTransform* last = items.empty() ? nullptr : items.back();
        items.push_back(first);
        first->transform()->SetAsLastSibling();
        if (last) first->SetAnchoredPosition({last->anchoredPosition().x + itemWidth + 20, first->anchoredPosition().y});
        engine::Vector2 c = contentRect->anchoredPosition();
        c.x += itemWidth + 20;
        contentRect->SetAnchoredPosition(c);
    }
}

void InfiniteAutoScroll::OnBeginDrag(engine::PointerEventData&) { bIsUserDragging = true; }
void InfiniteAutoScroll::OnEndDrag(engine::PointerEventData&) { bIsUserDragging = false; }
