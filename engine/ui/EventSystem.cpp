/*
 * Turns the frame's input events into calls on widget handler interfaces. Pointer events are
 * converted to canvas units and ray cast against the canvases, and the front hit then drives
 * hover, press, drag and release. All of these steps share the one record in pointer_, so the
 * order in which they update it matters to the handlers that receive it. Text and key events go to
 * the selected object instead. When an object is destroyed, its pointers are cleared from this
 * shared state.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/gfx/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Numbers objects in drawing order, parents before children and earlier siblings before later
// ones, through the shared depth counter. A root with children A and B, where A has a child C,
// gets root 0, A 1, C 2, B 3, so the highest number is the front-most. An object is listed at most
// once, however many of its graphics are hit.
void CollectHits(GameObject* g, Vector2 p, Canvas* canvas, int& depth, std::vector<RaycastResult>& out) {
    auto* rt = g->GetComponent<RectTransform>();
    if (rt) rt->Sync();
    // A point outside a mask misses the whole masked subtree.
    if (rt)
        if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled() && !rt->ContainsCanvasPoint(p)) return;
    int myDepth = depth++;
    for (Component* c : g->AllComponents()) {
        auto* gr = dynamic_cast<Graphic*>(c);
        if (!gr || !gr->enabled() || !gr->raycastTarget) continue;
        if (gr->Raycast(p)) {
            out.push_back({g, gr, canvas, myDepth, p});
            break;
        }
    }
    for (Transform* child : g->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (!cg->IsDestroyed() && cg->activeSelf()) CollectHits(cg, p, canvas, depth, out);
    }
}

// Climbs from a until it reaches an ancestor that also holds b. Returns null when either is null
// or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}
}  // namespace

EventSystem& EventSystem::Current() { return Engine::Get().GetSystem<EventSystem>(); }

bool EventSystem::BackKeyPressed() { return Input::KeyPressedThisFrame(Key::Escape); }

Letterbox EventSystem::CurrentLetterbox() const {
    auto& rs = Engine::Get().GetSystem<RenderSystem>();
    // A size from a resize event takes priority over the render system's, so pointer events later
    // in the same frame are already converted with the new window size.
    if (haveResize_) return Letterbox::Fit(resizeWidth_, resizeHeight_);
    return Letterbox::Fit(rs.ScreenWidth(), rs.ScreenHeight());
}

Vector2 EventSystem::WindowToCanvas(Vector2 windowPixel) const {
    Vector2 ref = CurrentLetterbox().WindowToReference(windowPixel);
    return Canvas::ViewToCanvas(ref);
}

Vector2 EventSystem::CanvasToWindow(Vector2 canvasPoint) const {
    return CurrentLetterbox().ReferenceToWindow(Canvas::CanvasToView(canvasPoint));
}

// Returns hits front-most first. Depth restarts at 0 for each canvas and can't be compared between
// canvases, so hits are sorted per canvas and appended in canvas order.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 canvasPoint) {
    std::vector<RaycastResult> all;
    auto* updates = Engine::Get().FindSystem<CanvasUpdateSystem>();
    if (!updates) return all;
    for (Canvas* c : updates->CanvasesTopFirst()) {
        if (!c->isActiveAndEnabled()) continue;
        std::vector<RaycastResult> hits;
        int depth = 0;
        CollectHits(c->gameObject(), canvasPoint, c, depth, hits);
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

std::vector<RaycastResult> EventSystem::RaycastAllAtWindowPixel(Vector2 windowPixel) {
    return RaycastAll(WindowToCanvas(windowPixel));
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    // Calls made from inside OnDeselect or OnSelect are dropped, which stops handlers from
    // selecting back and forth without end.
    if (g == selected_ || selecting_) return;
    selecting_ = true;
    GameObject* old = selected_;
    // Set before the handlers run, so they already see the new selection.
    selected_ = g;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::OnFrameBegin() {
    backPressed_ = false;
    const auto events = Input::FrameEvents();
    bool pointerEvents = std::any_of(events.begin(), events.end(), [](const InputEvent& e) {
        return e.type == InputEventType::PointerDown || e.type == InputEventType::PointerUp ||
               e.type == InputEventType::PointerMove || e.type == InputEventType::Wheel;
    });
    // Hits must see this frame's widgets where they will be drawn.
    if (pointerEvents) LayoutRebuilder::RebuildAll();
    // Events are handled in the order they arrived, so a press and a release within one frame
    // still make a full click.
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::Resize:
                haveResize_ = true;
                resizeWidth_ = e.width;
                resizeHeight_ = e.height;
                break;
            case InputEventType::PointerDown:
            case InputEventType::PointerUp:
            case InputEventType::PointerMove: ProcessPointer(e); break;
            case InputEventType::Wheel: Scroll(e.wheel); break;
            case InputEventType::Text:
                ExecuteEvents::Execute<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnTextInput(e.text); });
                break;
            case InputEventType::KeyDown:
                if (e.key == Key::Escape) backPressed_ = true;
                ExecuteEvents::Execute<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnKeyDown(e.key); });
                break;
            default: break;
        }
    }
}

// The record is brought up to date before any handler is called. The hit's canvasPosition is
// filled in even when nothing was hit.
void EventSystem::ProcessPointer(const InputEvent& e) {
    PointerEventData& d = pointer_;
    Vector2 canvasPos = WindowToCanvas(e.position);
    bool moved = canvasPos != d.position;
    d.delta = canvasPos - d.position;
    d.position = canvasPos;
    d.windowPosition = e.position;
    auto hits = RaycastAll(canvasPos);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerCurrentRaycast.canvasPosition = canvasPos;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    switch (e.type) {
        case InputEventType::PointerDown:
            // Hover comes first so that a press without an earlier move, as from a touch, still
            // sends enter before down.
            UpdateHover(over);
            Press();
            break;
        case InputEventType::PointerUp:
            // A release can carry a last change of position. Moving first lets the drag receive it
            // before it ends; hover is left to the end of Release.
            if (moved) Move();
            Release();
            break;
        default:
            UpdateHover(over);
            if (moved) Move();
            break;
    }
}

// Records what a press landed on, for Move and Release to use. Nothing is dragged yet: pointerDrag
// is just a candidate until Move passes the threshold.
void EventSystem::Press() {
    PointerEventData& d = pointer_;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Reset before the handlers run, so turning it off lasts for this press alone and lets the
    // first movement start the drag.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pressWindowPosition = d.windowPosition;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    pressed_ = true;

    // Pressing anything but the selected object (or its part) ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_) SetSelectedGameObject(nullptr);

    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Nothing took the pointer-down, so the object that would take the click becomes the pressed
    // one. Widgets that handle only clicks rely on this.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    d.pointerPress = newPressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Sends pointer-up, then click, then end of drag, and updates hover last. A release without a
// press is ignored.
void EventSystem::Release() {
    PointerEventData& d = pointer_;
    if (!pressed_) return;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the same object at press and release: pressing a button and letting go beside
    // it sends the up but no click. An object that handles both press and drag can still be
    // clicked after a drag.
    if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    pressed_ = false;
    UpdateHover(over);
}

void EventSystem::Move() {
    PointerEventData& d = pointer_;
    if (!pressed_ || !d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 moved = d.windowPosition - d.pressWindowPosition;
        // Measured in window pixels, not canvas units, so the feel does not depend on the
        // letterbox scale. Squares are compared to avoid a root: with a threshold of 10, a move of
        // (6, 8) gives 100 >= 100 and starts the drag.
        if (!d.useDragThreshold || moved.SqrMagnitude() >= dragThreshold * dragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once dragging, the press no longer counts as a click on another object.
    if (d.pointerPress != d.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // Cleared so that Release has no pressed object left to send a second pointer-up or a
        // click to.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // The movement that begins a drag also delivers its first OnDrag.
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Scroll(Vector2 wheel) {
    PointerEventData& d = pointer_;
    // The wheel acts where the pointer is now (widgets may have moved since the last pointer event).
    auto hits = RaycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerCurrentRaycast.canvasPosition = d.position;
    d.scrollDelta = wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
    // Cleared so that later pointer events do not carry an old wheel movement.
    d.scrollDelta = {};
}

// Sends exits and enters for the difference between the old and new hover chains. Moving from a
// button's label to its icon exits the label and enters the icon, while the button, their common
// root, gets neither call. With no common root both chains run up to the top of their trees.
void EventSystem::UpdateHover(GameObject* target) {
    PointerEventData& d = pointer_;
    if (!target || !d.pointerEnter) {
        // The list is copied and emptied first, so changes to d.hovered during the exit calls do
        // not disturb the loop.
        auto old = d.hovered;
        d.hovered.clear();
        for (GameObject* h : old)
            ExecuteEvents::Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter == target) return;
    GameObject* root = CommonRoot(d.pointerEnter, target);
    if (d.pointerEnter) {
        for (Transform* t = d.pointerEnter->transform(); t; t = t->parent()) {
            if (root && root->transform() == t) break;
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), g), d.hovered.end());
        }
    }
    d.pointerEnter = target;
    for (Transform* t = target->transform(); t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (g == root) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(g);
    }
}

// Forgets a destroyed object without calling its handlers, so a selected one gets no OnDeselect.
// pressed_ stays as it is, and the next release still ends the press.
void EventSystem::ClearReferences(GameObject* g) {
    PointerEventData& d = pointer_;
    for (GameObject** p : {&d.pointerEnter, &d.pointerPress, &d.rawPointerPress, &d.lastPress, &d.pointerDrag,
                           &d.pointerCurrentRaycast.gameObject, &d.pointerPressRaycast.gameObject})
        if (*p == g) *p = nullptr;
    // The whole result is reset, because its graphic belongs to the object that is gone.
    if (d.pointerCurrentRaycast.gameObject == nullptr) d.pointerCurrentRaycast = {};
    if (d.pointerPressRaycast.gameObject == nullptr) d.pointerPressRaycast = {};
    d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), g), d.hovered.end());
    if (selected_ == g) selected_ = nullptr;
}

void EventSystem::OnObjectDestroyed(GameObject* g) { ClearReferences(g); }

}  // namespace engine
