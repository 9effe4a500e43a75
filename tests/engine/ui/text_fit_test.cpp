#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Font.h"
#include "ui_fixture.h"

// Best fit: a label with a fixed box shrinks, down to its minimum, until it fits that box.
namespace {

using engine::Font;
using engine::Text;

class TextFitTest : public UiTest {
protected:
    Text* Label(const std::string& s, engine::Vector2 box, float size, bool wrap, bool bestFit, float min = 12) {
        Text* t = engine::UI::CreateText(root(), "label", {0, 0}, box, s, size);
        t->wrap = wrap;
        t->resizeTextForBestFit = false;
        if (bestFit) t->SetBestFit(min);
        return t;
    }
    static int Lines(const Text& t, float size) {
        return static_cast<int>(Font::Default().Wrap(t.displayText(), size, t.wrap ? t.rectTransform()->size().x : 0).size());
    }
};

TEST_F(TextFitTest, ShrinksUntilTheTextFitsItsBoxAndNoFurther) {
    struct Case {
        const char* what;
        std::string text;
        engine::Vector2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"a counter beside a button", "Runes 1,234 / 2,000", {180, 60}, false},
        {"an unlock line", "Cooldown reduction unlocked", {300, 50}, true},
        {"a long pet name on a card", "Royal Manticora", {150, 40}, false},
        {"a Japanese button label", "メールボックス", {150, 90}, true},
        {"a Japanese banner", "レベルアップ！", {160, 80}, true},
    };
    for (const Case& c : cases) {
        Text* t = Label(c.text, c.box, 40, c.wrap, true);
        const float size = t->DrawnFontSize();
        EXPECT_LT(size, 40) << c.what << ": fits at its full size, no test";
        EXPECT_GE(size, 12) << c.what;
        EXPECT_EQ(size, std::floor(size)) << c.what;
        auto block = Font::Default().MeasureBlock(t->displayText(), size, c.wrap ? c.box.x : 0);
        EXPECT_LE(block.width, c.box.x + 0.5f) << c.what;
        EXPECT_LE(block.height, c.box.y + 0.5f) << c.what;
        // A word stays whole: one line for these.
        if (c.text.find(' ') == std::string::npos) { EXPECT_EQ(Lines(*t, size), 1) << c.what; }
        // One size more would not fit: the largest size is taken.
        auto bigger = Font::Default().MeasureBlock(t->displayText(), size + 1, c.wrap ? c.box.x : 0);
        const bool biggerFits = bigger.width <= c.box.x + 0.5f && bigger.height <= c.box.y + 0.5f &&
                                (c.text.find(' ') != std::string::npos || Lines(*t, size + 1) == 1);
        EXPECT_FALSE(biggerFits) << c.what << " could be drawn at " << size + 1;
        // Its style draws at that size, scaled with the canvas.
        EXPECT_FLOAT_EQ(t->Style(2).size, size * 2) << c.what;
        engine::GameObject::Destroy(t->gameObject());
    }
}

TEST_F(TextFitTest, KeepsItsSizeWhenItFitsOrIsOffAndStopsAtTheMinimum) {
    Text* fits = Label("Home", {200, 80}, 32, false, true);
    EXPECT_EQ(fits->DrawnFontSize(), 32);
    Text* off = Label("Cooldown reduction unlocked", {100, 40}, 32, false, false);
    EXPECT_EQ(off->DrawnFontSize(), 32);
    EXPECT_EQ(off->Style(1).size, 32);
    Text* tooLong = Label(std::string(200, 'W'), {100, 40}, 32, false, true, 14);
    EXPECT_EQ(tooLong->DrawnFontSize(), 14);
    // A new text fits again from the full size.
    tooLong->SetText("W");
    EXPECT_EQ(tooLong->DrawnFontSize(), 32);
    // Texts made for a fixed box fit it from the start.
    EXPECT_TRUE(engine::UI::CreateText(root(), "made", {0, 0}, {100, 40}, "x", 32)->resizeTextForBestFit);
    // The minimum never exceeds the size.
    Text* small = Label("x", {100, 40}, 10, false, true, 20);
    EXPECT_EQ(small->resizeTextMinSize, 10);
}

}  // namespace
