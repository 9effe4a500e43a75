#pragma once
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteDrawOptions.h"

namespace engine {

class RectTransform;

// Where a widget lands on the target: an unrotated rectangle in view coordinates (reference
// canvas, y down) plus the rotation and mirroring of its world transform.
struct CanvasQuad {
    Rect dest;                 // view coordinates, x, y = top-left
    SpriteDrawOptions options; // rotation, pivot, flips (tint and source left to the caller)
    float scaleY = 1;          // |vertical scale| relative to the canvas (text sizes follow it)
    bool visible = false;      // false for an empty rectangle
};

// The root of a UI: a reference canvas of 2340 x 1110 units (y up, origin lower-left) that the
// renderer letterboxes into the window. Put it on a root object; its children are laid out in
// canvas units with RectTransforms and drawn after the world, later siblings and children on top.
// Canvases draw (and take pointer events) by sortingOrder, higher on top; equal orders in the
// order they were enabled. A Canvas on a non-root object does nothing of its own.
class Canvas : public Component, public RenderLayer {
public:
    static constexpr float kWidth = 2340;
    static constexpr float kHeight = 1110;

    Canvas() = default;
    Canvas(const Canvas& o) : Component(o), RenderLayer(), sortingOrder_(o.sortingOrder_) {}

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool isRootCanvas() const;
    long registrationSeq() const { return seq_; }

    // World space of the canvas's objects <-> canvas coordinates.
    Vector2 WorldToCanvas(Vector3 world) const;
    Vector3 CanvasToWorld(Vector2 canvas) const;
    static Vector2 CanvasToView(Vector2 c) { return {c.x, kHeight - c.y}; }
    static Vector2 ViewToCanvas(Vector2 v) { return {v.x, kHeight - v.y}; }
    static Rect CanvasRectToView(Rect r) { return {r.x, kHeight - (r.y + r.height), r.width, r.height}; }

    // The quad of a rectangle given in the object's own space (relative to its pivot).
    CanvasQuad QuadFor(const RectTransform& rt, Rect localRect) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(Renderer& renderer) override;

private:
    void Register();
    void Unregister();
    void DrawNode(GameObject* g, Renderer& r);

    int sortingOrder_ = 0;
    bool registered_ = false;
    long seq_ = 0;
    CameraView worldView_;
};

// Clips the drawing and the ray casts of its children to its own rectangle (scroll viewports).
class RectMask2D : public Component {};

}  // namespace engine
