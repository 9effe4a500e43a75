#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Renderer;

enum class RenderDriverKind { None, Offscreen, Window };

// Where frames go: nowhere (none), a picture in memory (off-screen) or a window. The render
// system owns one; game code never sees it. One driver a file: NoneRenderDriver.cpp,
// OffscreenRenderDriver.cpp, WindowRenderDriver.cpp.
class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    virtual RenderDriverKind Kind() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The renderer to draw a frame with; null when nothing is drawn.
    virtual Renderer* renderer() = 0;
    // Shows the drawn frame (window) and forwards window events to engine::Input.
    virtual void Present() {}
    virtual void PumpEvents() {}
    // Writes the frame drawn so far as a PNG; false and logged on failure (always, with none).
    virtual bool SavePng(const std::filesystem::path& file);
    // The pixel of the drawn frame at (x, y) as 0xRRGGBBAA; 0 when there is none.
    virtual uint32_t ReadPixel(int, int) { return 0; }
};

std::unique_ptr<RenderDriver> MakeNoneDriver(int width, int height);
// Null (logged) when SDL cannot make it.
std::unique_ptr<RenderDriver> MakeOffscreenDriver(int width, int height);
// A width or height of 0 chooses a size from the desktop.
std::unique_ptr<RenderDriver> MakeWindowDriver(const std::string& title, int width, int height);

}  // namespace engine
