/*
 * Owns the current driver and composes each frame on its renderer: black target, canvas
 * background, world, then layers. OnRender draws, shows the frame and then reads window events,
 * while SaveScreenshot may draw an extra frame before writing it. driver_ is non-null between
 * calls because a failed switch falls back to the none driver; its renderer may still be null, and
 * drawing is then skipped. Layers are held as plain pointers, so they must be removed before they
 * are destroyed.
 */
#include "engine/gfx/RenderSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/WorldDrawable.h"

namespace engine {

RenderSystem::RenderSystem() : driver_(MakeNoneDriver(kReferenceWidth, kReferenceHeight)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::UseNone(int width, int height) { driver_ = MakeNoneDriver(width, height); }

bool RenderSystem::UseOffscreen(int width, int height) {
    // Lets go of the old driver before the new one is made, so the two never exist together.
    driver_.reset();
    framesDrawn_ = 0;
    driver_ = MakeOffscreenDriver(width, height);
    if (!driver_) driver_ = MakeNoneDriver(width, height);
    return driver_->Kind() == RenderDriverKind::Offscreen;
}

bool RenderSystem::UseWindow(const std::string& title, int width, int height) {
    driver_.reset();
    framesDrawn_ = 0;
    driver_ = MakeWindowDriver(title, width, height);
    if (!driver_) driver_ = MakeNoneDriver(width, height);
    return driver_->Kind() == RenderDriverKind::Window;
}

RenderDriverKind RenderSystem::DriverKind() const { return driver_->Kind(); }
int RenderSystem::ScreenWidth() const { return driver_->Width(); }
int RenderSystem::ScreenHeight() const { return driver_->Height(); }
Letterbox RenderSystem::ScreenLetterbox() const { return Letterbox::Fit(ScreenWidth(), ScreenHeight()); }

void RenderSystem::AddLayer(int order, RenderLayer* layer) {
    if (!layer) return;
    // Adding a layer again moves it: it takes the new order and goes last among equals.
    RemoveLayer(layer);
    layers_.push_back({order, layerSeq_++, layer});
    std::stable_sort(layers_.begin(), layers_.end(), [](const LayerEntry& a, const LayerEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void RenderSystem::RemoveLayer(RenderLayer* layer) {
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [&](const LayerEntry& e) { return e.layer == layer; }),
                  layers_.end());
}

Renderer* RenderSystem::renderer() { return driver_->renderer(); }

uint32_t RenderSystem::ReadPixel(int x, int y) { return driver_->ReadPixel(x, y); }

namespace {
void CollectDrawables(GameObject* g, const std::function<bool(const GameObject&)>& screenSpace,
                      std::vector<WorldDrawable*>& out) {
    // Testing only the object's own flag is enough, because the walk stops at a switched-off
    // parent and so never reaches its children.
    if (!g->activeSelf() || g->IsDestroyed()) return;
    if (screenSpace && screenSpace(*g)) return;
    for (auto* d : g->GetComponents<WorldDrawable>())
        if (d->enabled()) out.push_back(d);
    for (auto* child : g->transform()->children()) CollectDrawables(child->gameObject(), screenSpace, out);
}
}  // namespace

void RenderSystem::DrawWorld(Renderer& r) {
    Camera* cam = Camera::main();
    if (!cam) return;
    CameraView view = cam->View(r.Width(), r.Height());
    Engine* eng = Engine::Current();
    if (!eng) return;
    std::vector<WorldDrawable*> list;
    for (auto* root : eng->world().Roots()) CollectDrawables(root, screenSpace_, list);
    SortForDrawing(list);
    r.SetView({});
    // Remembers the depth so that clips a drawable leaves pushed are popped too.
    size_t depth = r.ClipDepth();
    r.PushClip(view.viewport);
    for (auto* d : list) d->DrawWorld(r, view);
    r.PopClipsTo(depth);
}

void RenderSystem::RenderFrame() {
    Renderer* r = driver_->renderer();
    if (!r) return;
    const int w = r->Width(), h = r->Height();
    Letterbox lb = Letterbox::Fit(w, h);
    r->SetView({});
    r->PopClipsTo(0);
    r->Clear(Color::Black());
    Rect canvas{lb.x, lb.y, lb.width, lb.height};
    r->FillRect(canvas, backgroundColor);
    DrawWorld(*r);
    // Copy: a layer may add or remove layers while drawing.
    auto layers = layers_;
    for (auto& e : layers) {
        // Looks in the live list, since a layer removed by an earlier one may already be gone; one
        // added meanwhile waits for the next frame.
        if (std::none_of(layers_.begin(), layers_.end(), [&](const LayerEntry& x) { return x.layer == e.layer; }))
            continue;
        r->SetView({});
        // The canvas is in target pixels, so it is pushed before the view starts scaling.
        r->PushClip(canvas);
        r->SetView({lb.scale, {lb.x, lb.y}});
        e.layer->Draw(*r);
        r->SetView({});
        // Drops whatever clips the layer left, so the next one starts with none.
        r->PopClipsTo(0);
    }
    r->EndFrame();
    // While this is 0, SaveScreenshot draws a frame first.
    ++framesDrawn_;
}

void RenderSystem::OnRender() {
    RenderFrame();
    driver_->Present();
    driver_->PumpEvents();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& png) {
    if (!driver_->renderer()) {
        Log::Error("No screenshot: nothing is drawn without a window or the off-screen target");
        return false;
    }
    // A window's back buffer is undefined after it was shown: draw the frame again first.
    if (driver_->Kind() == RenderDriverKind::Window || framesDrawn_ == 0) RenderFrame();
    bool ok = driver_->SavePng(png);
    if (driver_->Kind() == RenderDriverKind::Window) driver_->Present();
    return ok;
}

}  // namespace engine
