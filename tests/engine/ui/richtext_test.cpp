/*
 * Runs a table of marked-up strings through RichText::Parse and compares both halves of the
 * result: the text that remains to be shown and the coloured ranges within it. SpansOf rewrites
 * the ranges as plain text and packed colour, so each case can be written without counting
 * offsets. A tag that is unknown, malformed or left without a partner is expected to stay in the
 * text as typed.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {
struct Span {
    std::string text;
    // Red is in the highest byte and alpha in the lowest: 0xffa500ff is opaque orange, 0xff000080
    // a red with alpha 0x80.
    uint32_t rgba;
};
struct Case {
    const char* name;
    std::string source;
    std::string shown;
    std::vector<Span> spans;  // the coloured parts of `shown`, in order
};

// Offsets index the shown text, not the source, and `end` is exclusive. They count bytes, so in
// the Korean case each syllable before a span moves it by three.
std::vector<Span> SpansOf(const RichText::Result& r) {
    std::vector<Span> out;
    for (auto& s : r.spans) out.push_back({r.text.substr(s.begin, s.end - s.begin), s.color.ToRGBA8()});
    return out;
}
}  // namespace

TEST(RichTextTest, ParsesColourTagsByNameAndHex) {
    // A close tag pairs with the nearest open one before it. With red, then blue opened and a
    // single close after x, blue takes the close and the red tag stays as text. An empty coloured
    // part yields no span.
    const std::vector<Case> cases = {
        {"plain", "Attack 15", "Attack 15", {}},
        {"name", "<color=lime>Normal</color>", "Normal", {{"Normal", 0x00ff00ff}}},
        {"names of the ratings",
         "<color=cyan>a</color><color=magenta>b</color><color=red>c</color><color=orange>d</color>",
         "abcd",
         {{"a", 0x00ffffff}, {"b", 0xff00ffff}, {"c", 0xff0000ff}, {"d", 0xffa500ff}}},
        {"other names", "<color=yellow>y</color><color=green>g</color><color=blue>b</color><color=grey>1</color><color=gray>2</color><color=white>w</color><color=black>k</color>",
         "ygb12wk",
         {{"y", 0xffff00ff}, {"g", 0x008000ff}, {"b", 0x0000ffff}, {"12", 0x808080ff},  // same colour: one span
          {"w", 0xffffffff}, {"k", 0x000000ff}}},
        {"letter case", "<COLOR=Red>x</Color>", "x", {{"x", 0xff0000ff}}},
        {"hex", "<color=#12aB34>x</color>", "x", {{"x", 0x12ab34ff}}},
        {"hex with alpha", "<color=#ff000080>x</color>", "x", {{"x", 0xff000080}}},
        {"Korean skill text", "대상에게 <color=red>(STR)</color><color=magenta>15.0</color>의 대미지를 <color=cyan>1</color> 회 준다.",
         "대상에게 (STR)15.0의 대미지를 1 회 준다.",
         {{"(STR)", 0xff0000ff}, {"15.0", 0xff00ffff}, {"1", 0x00ffffff}}},
        {"nested", "<color=red>a<color=#00ff00>b</color>c</color>d", "abcd",
         {{"a", 0xff0000ff}, {"b", 0x00ff00ff}, {"c", 0xff0000ff}}},
        {"balance below price", "<color=red>120</color> / 300", "120 / 300", {{"120", 0xff0000ff}}},
        {"unknown tag shown", "<b>bold</b>", "<b>bold</b>", {}},
        {"unknown colour shown", "<color=pink>x</color>", "<color=pink>x</color>", {}},
        {"short hex shown", "<color=#fff>x</color>", "<color=#fff>x</color>", {}},
        {"bad hex digit shown", "<color=#gg0000>x</color>", "<color=#gg0000>x</color>", {}},
        {"empty value shown", "<color=>x</color>", "<color=>x</color>", {}},
        {"never closed shown", "<color=red>x", "<color=red>x", {}},
        {"stray close shown", "x</color>", "x</color>", {}},
        {"one pair of three tags", "<color=red><color=blue>x</color>", "<color=red>x", {{"x", 0x0000ffff}}},
        {"lone brackets", "a < b > c <", "a < b > c <", {}},
        {"tag split by bracket", "<color=<color=red>x</color>", "<color=x", {{"x", 0xff0000ff}}},
        {"empty coloured part", "<color=red></color>x", "x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = RichText::Parse(c.source);
        EXPECT_EQ(r.text, c.shown);
        auto spans = SpansOf(r);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text);
            EXPECT_EQ(spans[i].rgba, c.spans[i].rgba);
        }
    }
}
