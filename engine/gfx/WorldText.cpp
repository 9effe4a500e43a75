#include "engine/gfx/WorldText.h"

#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/gfx/Renderer.h"

namespace engine {

namespace {
// Text is measured at this many pixels per unit of size and scaled: world sizes are often far
// below a pixel, where the font's whole-pixel sizes would round the measure away.
constexpr float kMeasureSize = 100;

// The block's offset from the anchor, as fractions of its width and height (from the top-left).
Vector2 AnchorFraction(TextAlign align, TextVAlign valign) {
    float fx = align == TextAlign::Left ? 0 : (align == TextAlign::Center ? 0.5f : 1);
    float fy = valign == TextVAlign::Top ? 0 : (valign == TextVAlign::Middle ? 0.5f : 1);
    return {fx, fy};
}
}  // namespace

Rect WorldText::WorldBounds() const {
    if (text.empty() || fontSize <= 0) return {};
    const float size = fontSize * std::fabs(transform()->lossyScale().y);
    TextSize block = Font::Default().MeasureBlock(text, kMeasureSize);
    const float w = block.width / kMeasureSize * size, h = block.height / kMeasureSize * size;
    Vector2 f = AnchorFraction(align, valign);
    Vector3 p = transform()->position();
    return {p.x - f.x * w, p.y - (1 - f.y) * h, w, h};
}

void WorldText::DrawWorld(Renderer& r, const CameraView& view) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    const float pixelSize = fontSize * std::fabs(transform()->lossyScale().y) * view.pixelsPerUnit;
    if (pixelSize < 1) return;
    Font& font = r.font();
    TextSize block = font.MeasureBlock(text, pixelSize);
    Vector3 p = transform()->position();
    Vector2 at = view.WorldToPixel({p.x, p.y});
    Vector2 f = AnchorFraction(align, valign);
    Rect box{at.x - f.x * block.width, at.y - f.y * block.height, block.width, block.height};
    const Rect& vp = view.viewport;
    if (box.x > vp.x + vp.width || box.x + box.width < vp.x || box.y > vp.y + vp.height || box.y + box.height < vp.y)
        return;
    TextStyle style;
    style.size = pixelSize;
    style.color = color;
    style.align = align;
    style.valign = TextVAlign::Top;
    RenderView saved = r.View();
    r.SetView({});
    r.DrawText(text, box, style);
    r.SetView(saved);
}

}  // namespace engine
