#pragma once
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Layout.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, and whether it catches the pointer (ray-cast target).
// A Selectable tints its target graphic (pressed, disabled) without touching `color`.
class Graphic : public Component, public ILayoutElement {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // The colour it is drawn with: color times tint.
    Color DrawColor() const;

    // Whether a canvas point hits it (inside its rectangle, scale and rotation applied).
    virtual bool Raycast(Vector2 canvasPoint) const;
    virtual void OnDraw(Renderer& renderer, const Canvas& canvas) = 0;

    void Awake() override;

private:
    Color tint_ = Color::White();
};

// Something a canvas draws after an object's subtree (an input field's caret).
class ICanvasOverlay {
public:
    virtual ~ICanvasOverlay() = default;
    virtual void DrawOverlay(Renderer& renderer, const Canvas& canvas) = 0;
};

}  // namespace engine
