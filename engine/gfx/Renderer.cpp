/*
 * Turns drawing calls in view coordinates into target pixels and passes them to the Do... methods
 * that an implementation supplies. Empty or transparent fills, sprites and texts are dropped
 * before that step. Text is wrapped and measured by the font, then sent on line by line, cut
 * further where colours change. Clips form a stack in target pixels, each already intersected with
 * the one below, so the top one alone is the clip in force.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Font.h"

namespace engine {

Rect Renderer::ToPixels(Rect r) const {
    return {view_.offset.x + r.x * view_.scale, view_.offset.y + r.y * view_.scale, r.width * view_.scale,
            r.height * view_.scale};
}

Vector2 Renderer::ToPixels(Vector2 p) const {
    return {view_.offset.x + p.x * view_.scale, view_.offset.y + p.y * view_.scale};
}

// The font is not owned: one given to SetFont must outlive its use here.
Font& Renderer::font() { return font_ ? *font_ : Font::Default(); }

void Renderer::Clear(Color color) { DoClear(color); }

void Renderer::FillRect(Rect rect, Color color) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    DoFillRect(ToPixels(rect), color);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect dest, const SpriteDrawOptions& options) {
    if (sprite.width <= 0 || sprite.height <= 0 || options.tint.a <= 0) return;
    // Only a zero size is dropped; a negative one goes on to DoDrawSprite, whereas FillRect drops
    // both.
    if (dest.width == 0 || dest.height == 0) return;
    DoDrawSprite(sprite, ToPixels(dest), options);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect dest, Color tint) {
    SpriteDrawOptions o;
    o.tint = tint;
    DrawSprite(sprite, dest, o);
}

void Renderer::DrawText(std::string_view utf8, Vector2 topLeft, float size, Color color) {
    TextStyle style;
    style.size = size;
    style.color = color;
    // A box width of 0 sets no maximum for Wrap, so only '\n' breaks lines.
    DrawText(utf8, Rect{topLeft.x, topLeft.y, 0, 0}, style);
}

void Renderer::DrawText(std::string_view utf8, Rect box, const TextStyle& style,
                        const std::vector<TextColorSpan>& spans) {
    if (utf8.empty() || style.size <= 0) return;
    Font& f = font();
    // Layout in view units at the given size; glyphs are drawn at the size on the target.
    auto lines = f.Wrap(utf8, style.size, style.wrap ? box.width : 0);
    const float lineH = f.LineHeight(style.size) * style.lineSpacing;
    const float blockH = lineH * static_cast<float>(lines.size());
    float y = box.y;
    if (style.valign == TextVAlign::Middle) y = box.y + (box.height - blockH) / 2;
    else if (style.valign == TextVAlign::Bottom) y = box.y + box.height - blockH;
    // Layout keeps the unscaled size, so line breaks do not shift with the view's scale: size 40
    // at scale 0.5 wraps as 40 and draws at 20.
    const int pixelSize = Font::PixelSize(style.size * view_.scale);

    auto colourAt = [&](size_t byte) {
        Color c = style.color;
        // No early exit: where spans overlap, the last one wins.
        for (auto& s : spans)
            if (byte >= s.begin && byte < s.end) c = s.color;
        return c;
    };

    for (auto& line : lines) {
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + (box.width - line.width) / 2;
        else if (style.align == TextAlign::Right) x = box.x + box.width - line.width;
        if (line.end > line.begin) {
            if (spans.empty()) {
                if (style.color.a > 0) DoDrawTextLine(utf8.substr(line.begin, line.end - line.begin), ToPixels(Vector2{x, y}), pixelSize, style.color);
            } else {
                // Split the line where the colour changes.
                std::vector<size_t> cuts{line.begin, line.end};
                // A line [0, 10) with a span [3, 6) is cut at 0, 3, 6 and 10, giving three pieces.
                for (auto& s : spans) {
                    if (s.begin > line.begin && s.begin < line.end) cuts.push_back(s.begin);
                    if (s.end > line.begin && s.end < line.end) cuts.push_back(s.end);
                }
                std::sort(cuts.begin(), cuts.end());
                cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
                for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                    size_t b = cuts[k], e = cuts[k + 1];
                    // Measures the whole stretch from the line's start rather than adding up the
                    // widths of pieces.
                    float dx = b == line.begin ? 0 : f.MeasureLine(utf8.substr(line.begin, b - line.begin), style.size).width;
                    Color c = colourAt(b);
                    if (c.a > 0) DoDrawTextLine(utf8.substr(b, e - b), ToPixels(Vector2{x + dx, y}), pixelSize, c);
                }
            }
        }
        y += lineH;
    }
}

void Renderer::PushClip(Rect rect) {
    Rect p = ToPixels(rect);
    // A negative width is turned round: x 10, width -4 becomes x 6, width 4.
    if (p.width < 0) p = {p.x + p.width, p.y, -p.width, p.height};
    if (p.height < 0) p = {p.x, p.y + p.height, p.width, -p.height};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        float x0 = std::max(p.x, c.x), y0 = std::max(p.y, c.y);
        float x1 = std::min(p.x + p.width, c.x + c.width), y1 = std::min(p.y + p.height, c.y + c.height);
        p = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // An empty intersection is pushed as well, so each PushClip still has its PopClip.
    clips_.push_back(p);
    DoSetClip(&clips_.back());
}

void Renderer::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    DoSetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
