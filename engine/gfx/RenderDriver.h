#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Renderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlRenderer;

// Where frames go: nowhere (none), a surface in memory (off-screen) or a window.
// The render system owns one; game code never sees it.
class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    virtual RenderDriverKind Kind() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The renderer to draw a frame with; null when nothing is drawn.
    virtual SdlRenderer* renderer() = 0;
    // Shows the drawn frame (window) and forwards window events to engine::Input.
    virtual void Present() {}
    virtual void PumpEvents() {}
    // A copy of the frame drawn so far, as a new RGB surface (caller frees); null on failure.
    virtual SDL_Surface* Capture() { return nullptr; }
    // The pixel of the drawn frame at (x, y) as 0xRRGGBBAA; 0 when there is none.
    virtual uint32_t ReadPixel(int, int) { return 0; }
};

std::unique_ptr<RenderDriver> MakeNoneDriver(int width, int height);
// Null (logged) when SDL cannot make it.
std::unique_ptr<RenderDriver> MakeOffscreenDriver(int width, int height);
// A width or height of 0 chooses a size from the desktop.
std::unique_ptr<RenderDriver> MakeWindowDriver(const std::string& title, int width, int height);

// Writes an SDL surface as PNG; false and logged on failure.
bool WritePng(SDL_Surface* surface, const std::string& file);

}  // namespace engine
