#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/gfx/Letterbox.h"
#include "engine/gfx/RenderDriver.h"

namespace engine {

class RenderLayer;
class Renderer;

// Draws every frame: clears the target black, fills the letterboxed canvas with the background
// colour, draws the world's sprite renderers through the main camera, then the layers by order,
// then shows the frame (window) or keeps it for a screenshot (off-screen). With the none driver
// nothing is drawn, but ScreenWidth/ScreenHeight still give the nominal size for input mapping.
//
// Layers get the renderer with its view set to the reference canvas (2340 x 1110, y down, origin
// at the canvas's top-left) and clipped to the letterbox; SetView({}) gives raw target pixels.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    int Order() const override { return 1000; }  // after other systems' OnRender

    // Drivers. Each replaces the previous one. Window and off-screen return false (and log) when
    // SDL cannot make them; the driver is then none.
    void UseNone(int width = kReferenceWidth, int height = kReferenceHeight);
    bool UseOffscreen(int width = kReferenceWidth, int height = kReferenceHeight);
    // A width or height of 0 chooses a window size from the desktop.
    bool UseWindow(const std::string& title, int width = 0, int height = 0);
    RenderDriverKind DriverKind() const;

    // The window (or target) size in pixels, and its letterbox.
    int ScreenWidth() const;
    int ScreenHeight() const;
    Letterbox ScreenLetterbox() const;

    // Layers are drawn by ascending order (equal orders: first added first). Removing a layer that
    // was never added does nothing.
    void AddLayer(int order, RenderLayer* layer);
    void RemoveLayer(RenderLayer* layer);

    // The colour of the canvas behind the world (bars stay black).
    Color backgroundColor{0.08f, 0.09f, 0.11f, 1};

    // Draws a frame now (OnRender does this every frame).
    void RenderFrame();
    // Writes the last drawn frame as PNG (off-screen or window driver); draws one first when none
    // was drawn yet. False and logged on failure.
    bool SaveScreenshot(const std::filesystem::path& png);
    // The renderer of the current driver; null with the none driver.
    Renderer* renderer();
    // The last frame's pixel at target coordinates (0xRRGGBBAA), 0 when there is none (tests).
    uint32_t ReadPixel(int x, int y);

    // Objects for which this returns true are left out of the world pass with their subtree
    // (the UI canvas draws those itself).
    void SetScreenSpaceFilter(std::function<bool(const GameObject&)> filter) { screenSpace_ = std::move(filter); }

    void OnRender() override;

private:
    void DrawWorld(Renderer& r);
    std::function<bool(const GameObject&)> screenSpace_;
    std::unique_ptr<RenderDriver> driver_;
    struct LayerEntry {
        int order;
        long seq;
        RenderLayer* layer;
    };
    std::vector<LayerEntry> layers_;
    long layerSeq_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace engine
