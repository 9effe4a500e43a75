#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// A label in the game's font. With rich text on, <color=...> tags colour parts of it (see
// RichText). Wrapping breaks lines at the rectangle's width. Lines that do not fit the height are
// still drawn. The text follows its object's scale (sizes) but not its rotation.
// Best fit draws it at the largest whole size from resizeTextMinSize up to fontSize at which it
// fits its rectangle: its lines within the height and the width, and no word broken across lines
// (a word: a run without spaces, so a Korean or Japanese label stays on one line). At the minimum
// it is drawn as it comes.
class Text : public Graphic {
public:
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // What is shown (tags removed when rich text is on) and its colour spans.
    const std::string& displayText() const;
    const std::vector<TextColorSpan>& colorSpans() const;

    // The size this label's settings give a text: unwrapped width, and height at `width`
    // (width <= 0 or wrapping off: unwrapped).
    float PreferredWidthOf(const std::string& text) const;
    float PreferredHeightOf(const std::string& text, float width) const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

    void OnDraw(Renderer& renderer, const Canvas& canvas) override;

    // The style the label is drawn with at a scale (alignment, size, colour).
    TextStyle Style(float scale = 1) const;
    // The size it is drawn at in its rectangle: fontSize, or the best fit's size.
    float DrawnFontSize() const;

    // Best fit turned on with a minimum (at most the font size).
    void SetBestFit(float minSize);

private:
    void Parse() const;

    std::string text_;
    mutable std::string parsedSource_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable RichText::Result parsed_result_;
    // The last best fit and what it was found for.
    mutable std::string fitText_;
    mutable float fitFor_[5] = {-1, -1, -1, -1, -1};
    mutable float fitSize_ = 0;
};

}  // namespace engine
