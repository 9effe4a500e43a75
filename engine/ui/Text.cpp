#include "engine/ui/Text.h"

#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Parse() const {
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

TextStyle Text::Style(float scale) const {
    TextStyle st;
    st.size = fontSize * scale;
    st.color = DrawColor();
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
    if (st.color.a <= 0) return;
    // Tag colours keep their own hue but fade and tint with the label.
    Color t = tint();
    std::vector<TextColorSpan> spans = colorSpans();
    for (auto& sp : spans)
        sp.color = {sp.color.r * t.r, sp.color.g * t.g, sp.color.b * t.b, sp.color.a * color.a * t.a};
    renderer.DrawText(shown, q.dest, st, spans);
}

}  // namespace engine
