#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/gfx/Letterbox.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // font pixel size, in view units
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;         // break lines at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Another colour for bytes [begin, end) of a text (rich text); later spans win where they overlap.
struct TextColorSpan {
    size_t begin = 0;
    size_t end = 0;
    Color color;
};

struct SpriteDrawOptions {
    Color tint = Color::White();
    float rotation = 0;         // degrees, counter-clockwise as seen (as a world z rotation)
    Vector2 pivot{0.5f, 0.5f};  // the turning point inside dest, 0..1 from its top-left corner
    bool flipX = false;
    bool flipY = false;
    Rect source{0, 0, 1, 1};  // the part of the image drawn, 0..1 from its top-left (filled images)
};

// Maps drawing coordinates to target pixels: pixel = offset + p * scale.
struct RenderView {
    float scale = 1;
    Vector2 offset{};
};

// Drawing on one target. Coordinates are target pixels (origin top-left, y down) mapped through
// the current view; a Rect's x, y is its top-left corner. Alpha blends; colours are 0..1.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The target's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    void SetView(RenderView view) { view_ = view; }
    RenderView View() const { return view_; }

    // Fills the whole target (ignores the view and the clip).
    void Clear(Color color);
    void FillRect(Rect rect, Color color);
    void DrawSprite(const Sprite& sprite, Rect dest, const SpriteDrawOptions& options = {});
    void DrawSprite(const Sprite& sprite, Rect dest, Color tint);

    // A text whose top-left is at `topLeft`, broken only at '\n'.
    void DrawText(std::string_view utf8, Vector2 topLeft, float size, Color color);
    // A text laid out in a box: wrapped to its width when style.wrap, aligned inside it; lines
    // that overflow the box are drawn (clip with PushClip when needed).
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style,
                  const std::vector<TextColorSpan>& spans = {});

    // Clips drawing to a rectangle (in view coordinates) intersected with the current clip.
    void PushClip(Rect rect);
    void PopClip();
    // How many clips are pushed; PopClipsTo(depth) pops back to that many.
    size_t ClipDepth() const { return clips_.size(); }
    void PopClipsTo(size_t depth) {
        while (clips_.size() > depth) PopClip();
    }

    Font& font();
    void SetFont(Font* font) { font_ = font; }

protected:
    // Target pixels; clip already applied by the implementation from CurrentClip().
    virtual void DoClear(Color color) = 0;
    virtual void DoFillRect(Rect pixels, Color color) = 0;
    virtual void DoDrawSprite(const Sprite& sprite, Rect pixels, const SpriteDrawOptions& options) = 0;
    // One line of text at a whole pixel size, top-left at `pixel`.
    virtual void DoDrawTextLine(std::string_view utf8, Vector2 pixel, int pixelSize, Color color) = 0;
    // The clip changed; null means no clip.
    virtual void DoSetClip(const Rect* pixels) = 0;

    Rect ToPixels(Rect r) const;
    Vector2 ToPixels(Vector2 p) const;

private:
    RenderView view_{};
    std::vector<Rect> clips_;  // target pixels
    Font* font_ = nullptr;
};

// Something drawn after the world each frame, in order (the UI canvas registers itself).
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual void Draw(Renderer& renderer) = 0;
};

class RenderDriver;
enum class RenderDriverKind { None, Offscreen, Window };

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
    int noneWidth_ = kReferenceWidth, noneHeight_ = kReferenceHeight;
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
