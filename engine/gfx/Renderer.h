#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/gfx/SpriteDrawOptions.h"
#include "engine/gfx/TextStyle.h"

namespace engine {

class Font;

// What a renderer did since it was made (tests, benchmarks).
struct RenderStats {
    long textureUploads = 0;  // sprite pictures turned into textures
    long textRasters = 0;     // text runs rasterised into textures
    long drawsIssued = 0;     // draws sent to the target
    long drawsHidden = 0;     // draws left out: clipped away or wholly under later opaque ones
    long drawsInPart = 0;     // plain fills drawn only where later opaque draws leave them seen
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

    // After each frame: lets the implementation finish the frame's drawing and free what only
    // that frame needed.
    virtual void EndFrame() {}
    virtual RenderStats Stats() const { return {}; }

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

}  // namespace engine
