/*
 * Registers a root object as a render layer and draws its widget tree once per Draw call. Enabling
 * and disabling add and remove the canvas in both the canvas update system and the render system,
 * with registered_ keeping the two in step. Drawing goes depth first through DrawNode, and
 * graphics can ask QuadFor where they land. Positions pass from world space to canvas units (y up)
 * and then to view units (y down).
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/WorldDrawable.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::isRootCanvas() const { return gameObject() && !transform()->parent(); }

void Canvas::Awake() {
    if (!isRootCanvas()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({kWidth, kHeight});
    rt->SetAnchoredPosition({kWidth / 2, kHeight / 2});
    // Pointer events need the event system; make sure it runs from the first frame on.
    EventSystem::Current();
}

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() { Unregister(); }

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // The layer was added under the old order, so it has to be taken out and added again. That
    // also draws a new sequence number, which puts this canvas above others of equal order.
    if (registered_) {
        Unregister();
        Register();
    }
}

void Canvas::Register() {
    if (registered_ || !isRootCanvas()) return;
    registered_ = true;
    auto& updates = CanvasUpdateSystem::Get();
    seq_ = updates.NextSeq();
    updates.AddCanvas(this);
    auto& rs = Engine::Get().GetSystem<RenderSystem>();
    rs.AddLayer(sortingOrder_, this);
    // The world pass leaves canvases alone: they draw their own subtree, world drawables included.
    rs.SetScreenSpaceFilter([](const GameObject& g) { return !g.transform()->parent() && g.GetComponent<Canvas>(); });
}

void Canvas::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (auto* u = Engine::Get().FindSystem<CanvasUpdateSystem>()) u->RemoveCanvas(this);
    if (auto* r = Engine::Get().FindSystem<RenderSystem>()) r->RemoveLayer(this);
}

// Inverse of CanvasToWorld. With the centre pivot r.x is -1170, so a local x of -1170 becomes
// canvas x 0. Without a RectTransform the point passes through unconverted.
Vector2 Canvas::WorldToCanvas(Vector3 world) const {
    const Transform* t = transform();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!t || !rt) return world;
    Rect r = rt->rect();
    Vector2 local = t->InverseTransformPoint(world);
    return {local.x - r.x, local.y - r.y};
}

Vector3 Canvas::CanvasToWorld(Vector2 canvas) const {
    const Transform* t = transform();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!t || !rt) return canvas;
    Rect r = rt->rect();
    return t->TransformPoint(Vector3{canvas.x + r.x, canvas.y + r.y, 0});
}

// Example at scale 1: a pivot at canvas (100, 200) and a local rectangle {-50, -20, 100, 40} give
// dest {50, 890, 100, 40}, since 1110 - (200 + 20) = 890. The pivot in view space is (100, 910),
// which makes options.pivot (0.5, 0.5).
CanvasQuad Canvas::QuadFor(const RectTransform& rt, Rect local) const {
    CanvasQuad q;
    const Transform* t = rt.transform();
    if (!t) return q;
    Vector2 pivotCanvas = WorldToCanvas(t->position());
    Vector3 s = t->lossyScale();
    Vector3 cs = transform()->lossyScale();
    float sx = cs.x != 0 ? s.x / cs.x : s.x;
    float sy = cs.y != 0 ? s.y / cs.y : s.y;
    float x0 = local.x * sx, x1 = (local.x + local.width) * sx;
    float y0 = local.y * sy, y1 = (local.y + local.height) * sy;
    // A negative scale turns the edges around. They are sorted to keep the size positive, and
    // flipX and flipY carry the mirroring instead.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    float w = x1 - x0, h = y1 - y0;
    // Written as a negation so that NaN sizes are rejected too; it also keeps the pivot divisions
    // below from dividing by zero.
    if (!(w > 0) || !(h > 0)) return q;
    Vector2 pivotView = CanvasToView(pivotCanvas);
    q.dest = {pivotCanvas.x + x0, kHeight - (pivotCanvas.y + y1), w, h};
    q.options.rotation = t->rotation() - transform()->rotation();
    q.options.pivot = {(pivotView.x - q.dest.x) / w, (pivotView.y - q.dest.y) / h};
    q.options.flipX = sx < 0;
    q.options.flipY = sy < 0;
    q.scaleY = std::fabs(sy);
    q.visible = true;
    return q;
}

void Canvas::Draw(Renderer& renderer) {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    // Sprite renderers and particles under the canvas draw with one world unit per canvas unit.
    RenderView v = renderer.View();
    worldView_.pixelsPerUnit = v.scale;
    worldView_.viewport = {v.offset.x, v.offset.y, kWidth * v.scale, kHeight * v.scale};
    worldView_.position = CanvasToWorld({kWidth / 2, kHeight / 2});
    DrawNode(gameObject(), renderer);
}

// Draws the node's own components, then its children, then its overlays, so an overlay covers the
// whole subtree. The mask's clip spans all three and must be popped on the way out.
void Canvas::DrawNode(GameObject* g, Renderer& r) {
    auto* rt = g->GetComponent<RectTransform>();
    if (rt) rt->Sync();
    bool clipped = false;
    if (rt)
        if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled()) {
            r.PushClip(CanvasRectToView(rt->CanvasRect()));
            clipped = true;
        }
    const auto comps = g->AllComponents();
    for (Component* c : comps) {
        if (!c->enabled()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(c)) gr->OnDraw(r, *this);
        else if (auto* wd = dynamic_cast<WorldDrawable*>(c)) wd->DrawWorld(r, worldView_);
    }
    for (Transform* child : g->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (!cg->IsDestroyed() && cg->activeSelf()) DrawNode(cg, r);
    }
    for (Component* c : comps)
        if (auto* o = dynamic_cast<ICanvasOverlay*>(c); o && c->enabled()) o->DrawOverlay(r, *this);
    if (clipped) r.PopClip();
}

}  // namespace engine
