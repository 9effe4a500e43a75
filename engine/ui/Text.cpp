/*
 * Draws a label: the source is parsed into shown text and colour spans, the font size is chosen,
 * and both go to the renderer with a style scaled for the canvas. Parsing and the best-fit size
 * are cached and checked against their inputs on use, so measuring and drawing can ask for them
 * repeatedly. Measuring and fitting work in the rectangle's own units; the canvas scale enters
 * only in OnDraw.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Parse() const {
    // The result depends on the text and on the rich text switch, so both are compared; changing
    // either leads to a new parse on the next use.
    if (parsed_ && parsedRich_ == supportRichText && parsedSource_ == text_) return;
    parsedSource_ = text_;
    parsedRich_ = supportRichText;
    parsed_ = true;
    if (supportRichText) {
        parsed_result_ = RichText::Parse(text_);
    } else {
        parsed_result_.text = text_;
        parsed_result_.spans.clear();
    }
}

const std::string& Text::displayText() const {
    Parse();
    return parsed_result_.text;
}

const std::vector<TextColorSpan>& Text::colorSpans() const {
    Parse();
    return parsed_result_.spans;
}

float Text::PreferredWidthOf(const std::string& s) const {
    // Parsed apart from the cache, because the string need not be the label's own text.
    std::string shown = supportRichText ? RichText::Parse(s).text : s;
    return Font::Default().MeasureBlock(shown, fontSize, 0, lineSpacing).width;
}

float Text::PreferredHeightOf(const std::string& s, float width) const {
    std::string shown = supportRichText ? RichText::Parse(s).text : s;
    return Font::Default().MeasureBlock(shown, fontSize, wrap ? width : 0, lineSpacing).height;
}

float Text::preferredWidth() const {
    return Font::Default().MeasureBlock(displayText(), fontSize, 0, lineSpacing).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float width = wrap && rt ? rt->size().x : 0;
    return Font::Default().MeasureBlock(displayText(), fontSize, width, lineSpacing).height;
}

void Text::SetBestFit(float minSize) {
    resizeTextForBestFit = true;
    resizeTextMinSize = std::min(minSize, fontSize);
}

namespace {

// Whether the text fits a box at a size: lines within both sides, no word broken.
bool FitsAt(const std::string& shown, float size, float width, float height, bool wrap, float lineSpacing) {
    Font& font = Font::Default();
    if (wrap) {
        size_t start = 0;
        // Each word is measured alone, since wrapping cannot help a word wider than the box. With
        // <= a text ending in a space takes one more empty round, after which start passes the
        // size and the loop ends.
        while (start <= shown.size()) {
            size_t end = shown.find_first_of(" \n", start);
            if (end == std::string::npos) end = shown.size();
            if (end > start && font.MeasureLine(std::string_view(shown).substr(start, end - start), size).width > width)
                return false;
            start = end + 1;
        }
    }
    TextSize block = font.MeasureBlock(shown, size, wrap ? width : 0, lineSpacing);
    // Half a unit of slack keeps small measuring differences from rejecting a size.
    return block.width <= width + 0.5f && block.height <= height + 0.5f;
}

}  // namespace

float Text::DrawnFontSize() const {
    RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || !rt) return fontSize;
    const std::string& shown = displayText();
    const Vector2 box = rt->size();
    // The sign of the last entry carries the wrap flag: line spacing 1.2 is stored as 1.2 with
    // wrapping and as -1.2 without.
    const float key[5] = {box.x, box.y, fontSize, resizeTextMinSize, lineSpacing * (wrap ? 1 : -1)};
    if (fitText_ == shown && std::equal(key, key + 5, fitFor_)) return fitSize_;
    fitText_ = shown;
    std::copy(key, key + 5, fitFor_);
    // Whole sizes, as the font draws them; the largest that fits, else the minimum.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(resizeTextMinSize, fontSize))));
    int hi = static_cast<int>(std::floor(fontSize));
    // The full size is tried first and is returned unrounded when it fits.
    if (shown.empty() || FitsAt(shown, fontSize, box.x, box.y, wrap, lineSpacing)) return fitSize_ = fontSize;
    // The smaller bound is taken because rounding can cross them: minimum 12.2 and size 12.5 give
    // lo 13 and hi 12, so 12 is returned.
    if (hi <= lo || !FitsAt(shown, static_cast<float>(lo), box.x, box.y, wrap, lineSpacing))
        return fitSize_ = static_cast<float>(std::min(lo, hi));
    // lo is a size known to fit. Example with 13 as the largest fit: 10..20 tries 15, 12, 13 and
    // 14, and ends with lo 13 and hi 14.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (FitsAt(shown, static_cast<float>(mid), box.x, box.y, wrap, lineSpacing)) lo = mid;
        else hi = mid;
    }
    return fitSize_ = static_cast<float>(lo);
}

TextStyle Text::Style(float scale) const {
    TextStyle st;
    st.size = DrawnFontSize() * scale;
    st.color = DrawColor();
    // The alignment counts row by row, three columns each: 5 has remainder 2 and quotient 1, so
    // right and middle.
    int a = static_cast<int>(alignment);
    st.align = a % 3 == 0 ? TextAlign::Left : (a % 3 == 1 ? TextAlign::Center : TextAlign::Right);
    st.valign = a / 3 == 0 ? TextVAlign::Top : (a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom);
    st.wrap = wrap;
    st.lineSpacing = lineSpacing;
    return st;
}

void Text::OnDraw(Renderer& renderer, const Canvas& canvas) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::string& shown = displayText();
    if (shown.empty()) return;
    CanvasQuad q = canvas.QuadFor(*rt, rt->rect());
    if (!q.visible) return;
    TextStyle st = Style(q.scaleY);
    // A fully transparent label draws nothing, tagged ranges included.
    if (st.color.a <= 0) return;
    // Tag colours keep their own hue but fade and tint with the label.
    Color t = tint();
    // A copy, because tinting the cached spans in place would multiply the tint in again at each
    // draw.
    std::vector<TextColorSpan> spans = colorSpans();
    // The label's colour adds only its alpha: an opaque red tag under label alpha 0.5 and tint
    // alpha 0.5 is drawn at 0.25.
    for (auto& sp : spans)
        sp.color = {sp.color.r * t.r, sp.color.g * t.g, sp.color.b * t.b, sp.color.a * color.a * t.a};
    renderer.DrawText(shown, q.dest, st, spans);
}

}  // namespace engine
