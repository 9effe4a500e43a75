#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/Letterbox.h"

namespace engine {

class Canvas;
class Graphic;

// One object under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;           // drawing order within its canvas (higher = drawn later, on top)
    Vector2 canvasPosition;  // where the ray was cast
    bool isValid() const { return gameObject != nullptr; }
};

// The pointer as the event handlers see it. Positions are canvas coordinates (y up).
class PointerEventData {
public:
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 windowPosition;       // window pixels (origin top-left, y down)
    Vector2 pressWindowPosition;
    Vector2 scrollDelta;          // wheel amount (y > 0 = away from the user)

    // The top-most hit under the pointer now, and at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* pointerEnter = nullptr;     // the object the pointer is over (that took enter)
    GameObject* pointerPress = nullptr;     // the object that took the press (or will take the click)
    GameObject* rawPointerPress = nullptr;  // the object hit at the press
    GameObject* lastPress = nullptr;
    // The object that takes the drag. A begin-drag handler may set it to null to drop the drag.
    GameObject* pointerDrag = nullptr;
    std::vector<GameObject*> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // Handlers of the potential drag may clear it to start dragging without the threshold.
    bool useDragThreshold = true;
};

// Pointer handlers: components implement these and get the events of their object, or of a child
// without a handler of its own (the event goes up to the first object that has one).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Selection: the pressed selectable becomes the selected object (an input field takes focus).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Keyboard input for the selected object.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKeyDown(Key key) = 0;
};

// Finding and calling handlers. Only enabled components of active objects take events.
struct ExecuteEvents {
    template <class H>
    static std::vector<H*> Handlers(GameObject* g) {
        std::vector<H*> out;
        if (!g || g->IsDestroyed() || !g->activeInHierarchy()) return out;
        for (Component* c : g->AllComponents())
            if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) out.push_back(h);
        return out;
    }
    template <class H>
    static bool CanHandle(GameObject* g) {
        return !Handlers<H>(g).empty();
    }
    // Calls f on every handler of that object. False when it has none.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& f) {
        auto list = Handlers<H>(g);
        for (H* h : list)
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) f(*h);
        return !list.empty();
    }
    // The object itself or the nearest parent that has a handler.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls the handlers of GetEventHandler(g); returns that object (or null).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* g, F&& f) {
        GameObject* target = GetEventHandler<H>(g);
        if (target) Execute<H>(target, f);
        return target;
    }
};

// Turns the frame's pointer, wheel and key events into widget events: window pixels are mapped to
// the canvas through the letterbox; pointer down, up, click, enter, exit, begin-drag, drag,
// end-drag and scroll go to the top-most ray-cast target and up its parents; text and keys go to
// the selected object. Made on first use (every canvas asks for it).
class EventSystem : public EngineSystem {
public:
    static EventSystem& Current();

    int Order() const override { return -100; }
    void OnFrameBegin() override;
    void OnObjectDestroyed(GameObject* g) override;

    // Every active ray-cast target under a canvas point, top-most first (higher canvases first,
    // then later in drawing order: later siblings and children are on top).
    std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint);
    std::vector<RaycastResult> RaycastAllAtWindowPixel(Vector2 windowPixel);
    // The letterbox of the current window (the render system's, or the size of the last resize
    // event of this frame) and the mapping of window pixels to canvas coordinates (y up).
    Letterbox CurrentLetterbox() const;
    Vector2 WindowToCanvas(Vector2 windowPixel) const;
    // The window pixel of a canvas point (tests tap widgets with it).
    Vector2 CanvasToWindow(Vector2 canvasPoint) const;

    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* g);

    const PointerEventData& pointer() const { return pointer_; }
    bool IsPointerOverGameObject() const { return pointer_.pointerEnter != nullptr; }

    // The device back key (Escape) went down this frame. An input field being edited does not
    // take it: the back key acts as usual.
    bool BackKeyPressedThisFrame() const { return backPressed_; }
    static bool BackKeyPressed();

    // Movement (window pixels) before a press turns into a drag.
    float dragThreshold = 10;

private:
    void ProcessPointer(const InputEvent& e);
    void Press();
    void Release();
    void Move();
    void Scroll(Vector2 wheel);
    void UpdateHover(GameObject* target);
    void ClearReferences(GameObject* g);

    PointerEventData pointer_;
    bool pressed_ = false;
    bool haveResize_ = false;
    int resizeWidth_ = 0, resizeHeight_ = 0;
    GameObject* selected_ = nullptr;
    bool selecting_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
