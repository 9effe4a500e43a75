/*
 * Renders frames into a 32-bit surface in memory, so pictures can be saved and pixels read without
 * a window. MakeOffscreenDriver builds the surface first, then a renderer bound to it, and hands
 * both to the driver, which frees the surface at its end. SavePng and ReadPixel read that same
 * surface.
 */
#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/RenderDriver.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/SdlSurface.h"

namespace engine {

namespace {

// Draws with SDL's software renderer into a surface in memory (headless screenshots, tests).
class OffscreenRenderDriver : public RenderDriver {
public:
    OffscreenRenderDriver(SDL_Surface* surface, SDL_Renderer* r) : surface_(surface), renderer_(std::make_unique<SdlRenderer>(r)) {}
    ~OffscreenRenderDriver() override {
        // This body runs before the members are destroyed, so the renderer must be dropped here;
        // otherwise it would outlive the surface it draws into.
        renderer_.reset();
        SDL_FreeSurface(surface_);
    }
    RenderDriverKind Kind() const override { return RenderDriverKind::Offscreen; }
    int Width() const override { return surface_->w; }
    int Height() const override { return surface_->h; }
    Renderer* renderer() override { return renderer_.get(); }
    bool SavePng(const std::filesystem::path& file) override {
        // A 24-bit copy leaves out alpha and keeps the target itself unchanged.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
        bool ok = WriteSurfacePng(rgb, file);
        SDL_FreeSurface(rgb);
        return ok;
    }
    uint32_t ReadPixel(int x, int y) override { return SurfacePixel(surface_, x, y); }

private:
    SDL_Surface* surface_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<RenderDriver> MakeOffscreenDriver(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Off-screen target size out of range: " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("Cannot make the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        // No driver exists yet to own the surface, so it is freed here.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<OffscreenRenderDriver>(s, r);
}

}  // namespace engine
