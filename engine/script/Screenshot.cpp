#include "engine/script/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/gfx/RenderSystem.h"

namespace engine {

bool TakeScreenshot(const std::filesystem::path& png) {
    auto& render = Engine::Get().GetSystem<RenderSystem>();
    if (render.DriverKind() != RenderDriverKind::None) return render.SaveScreenshot(png);
    const int w = render.ScreenWidth(), h = render.ScreenHeight();
    if (!render.UseOffscreen(w, h)) return false;  // logged by the render system; the driver is none again
    const bool ok = render.SaveScreenshot(png);    // draws the frame first: none was drawn on this target
    render.UseNone(w, h);
    return ok;
}

}  // namespace engine
