/*
 * Keeps duplicate-free lists of canvases, layouts and scroll views, and runs the late-frame UI
 * pass over them. Layouts are rebuilt first because the scroll views work on the finished layout.
 */
#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveAll(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

CanvasUpdateSystem& CanvasUpdateSystem::Get() { return Engine::Get().GetSystem<CanvasUpdateSystem>(); }

void CanvasUpdateSystem::AddCanvas(Canvas* c) { AddOnce(canvases_, c); }
void CanvasUpdateSystem::RemoveCanvas(Canvas* c) { RemoveAll(canvases_, c); }
void CanvasUpdateSystem::AddLayout(Component* c) { AddOnce(layouts_, c); }
void CanvasUpdateSystem::RemoveLayout(Component* c) { RemoveAll(layouts_, c); }
void CanvasUpdateSystem::AddScrollRect(ScrollRect* s) { AddOnce(scrollRects_, s); }
void CanvasUpdateSystem::RemoveScrollRect(ScrollRect* s) { RemoveAll(scrollRects_, s); }

// Sorts a copy, leaving the stored list in registration order. For canvases with (order, seq) of
// (0, 1), (5, 2) and (0, 3) the result is seq 2, 3, 1.
std::vector<Canvas*> CanvasUpdateSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> out = canvases_;
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->registrationSeq() > b->registrationSeq();
    });
    return out;
}

void CanvasUpdateSystem::OnLateFrame(float, float) {
    LayoutRebuilder::RebuildAll();
    // Walks a copy because an update may unregister scroll views. The search in the live list
    // comes before the pointer is used, so one removed meanwhile is skipped without being touched.
    auto list = scrollRects_;
    for (ScrollRect* s : list)
        if (std::find(scrollRects_.begin(), scrollRects_.end(), s) != scrollRects_.end() && s->isActiveAndEnabled())
            s->UpdateAfterLayout();
}

}  // namespace engine
