#pragma once
#include "engine/ui/ScrollRect.h"

// A scroll view that can be locked: while isScrollable is false, drags and the wheel move nothing
// (a drag that begins is dropped).
class CustomScrollRect : public engine::ScrollRect {
public:
    bool isScrollable = true;

    void OnBeginDrag(engine::PointerEventData& e) override {
        if (!isScrollable) {
            e.pointerDrag = nullptr;
            return;
        }
        ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnDrag(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnEndDrag(e);
    }
    void OnScroll(engine::PointerEventData& e) override {
        if (isScrollable) ScrollRect::OnScroll(e);
    }
};
