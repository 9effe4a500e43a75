/*
 * Finds the active camera by walking the object tree and turns a camera's position, size and
 * viewport into a CameraView. The point conversions and the default rect all go through View(),
 * which takes the screen size from the render system, or the reference size when there is none,
 * and are computed afresh on each call.
 */
#include "engine/gfx/Camera.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Letterbox.h"
#include "engine/gfx/RenderSystem.h"

namespace engine {

namespace {
void Collect(Transform* t, Camera*& first, Camera*& tagged) {
    GameObject* g = t->gameObject();
    // An inactive or destroyed object ends the walk here, so cameras on its children are not
    // considered either.
    if (!g->activeSelf() || g->IsDestroyed()) return;
    for (auto* c : g->GetComponents<Camera>()) {
        if (!c->enabled()) continue;
        if (!first) first = c;
        if (!tagged && g->tag == "MainCamera") tagged = c;
    }
    for (auto* child : t->children()) Collect(child, first, tagged);
}
}  // namespace

void Camera::SetRect(Rect normalized) {
    rect_ = normalized;
    hasRect_ = true;
}

Rect Camera::rect() const {
    if (hasRect_) return rect_;
    CameraView v = View();
    // Rebuilds the screen size from the viewport, taking the bars on opposite sides as equal: x
    // 100 and width 800 give 1000, so the rect has x 0.1 and width 0.8.
    float sw = 2 * v.viewport.x + v.viewport.width, sh = 2 * v.viewport.y + v.viewport.height;
    if (sw <= 0 || sh <= 0) return {0, 0, 1, 1};
    return {v.viewport.x / sw, v.viewport.y / sh, v.viewport.width / sw, v.viewport.height / sh};
}

Camera* Camera::main() {
    Engine* eng = Engine::Current();
    if (!eng) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (auto* root : eng->world().Roots()) Collect(root->transform(), first, tagged);
    return tagged ? tagged : first;
}

CameraView Camera::View(int sw, int sh) const {
    CameraView v;
    const Vector3 p = gameObject() ? transform()->position() : Vector3{};
    v.position = {p.x, p.y};
    if (hasRect_) {
        // The rect counts y from the bottom, the viewport from the top: y 0 and height 0.25 on a
        // 1000 pixel high screen start at pixel 750.
        v.viewport = {rect_.x * sw, (1 - rect_.y - rect_.height) * sh, rect_.width * sw, rect_.height * sh};
    } else {
        Letterbox lb = Letterbox::Fit(sw, sh);
        v.viewport = {lb.x, lb.y, lb.width, lb.height};
    }
    // A viewport 1000 pixels high with size 5 shows 10 units, so 100 pixels per unit. With 0,
    // PixelToWorld returns the camera position instead of dividing.
    v.pixelsPerUnit = orthographicSize > 0 ? v.viewport.height / (2 * orthographicSize) : 0;
    return v;
}

CameraView Camera::View() const {
    int w = kReferenceWidth, h = kReferenceHeight;
    if (Engine* eng = Engine::Current())
        if (auto* rs = eng->FindSystem<RenderSystem>()) {
            w = rs->ScreenWidth();
            h = rs->ScreenHeight();
        }
    return View(w, h);
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return View().WorldToPixel({world.x, world.y}); }

Vector3 Camera::ScreenToWorldPoint(Vector2 windowPixel) const {
    Vector2 w = View().PixelToWorld(windowPixel);
    return {w.x, w.y, 0};
}

}  // namespace engine
