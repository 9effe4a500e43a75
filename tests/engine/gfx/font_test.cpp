#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"

using engine::Font;

namespace {

std::string Join(const std::string& text, const std::vector<engine::TextLine>& lines) {
    std::string out;
    for (auto& l : lines) out += text.substr(l.begin, l.end - l.begin);
    return out;
}

TEST(Font, DefaultFontIsFoundAndLoads) {
    EXPECT_FALSE(Font::FindFontFile().empty());
    EXPECT_TRUE(Font::Default().Loaded());
}

TEST(Font, KoreanAndJapaneseLinesMeasureAndGrowWithLength) {
    Font& f = Font::Default();
    for (std::string line : {std::string("안녕하세요"), std::string("こんにちは"), std::string("カタカナ")}) {
        auto one = f.MeasureLine(line, 40);
        auto two = f.MeasureLine(line + line, 40);
        EXPECT_GT(one.width, 40) << line;  // several glyphs, not tofu-free zero widths
        EXPECT_GT(one.height, 0) << line;
        EXPECT_GT(two.width, one.width * 1.8f) << line;
        EXPECT_GT(f.MeasureLine(line, 80).width, one.width * 1.8f) << line;
    }
    EXPECT_EQ(f.MeasureLine("", 40).width, 0);
    EXPECT_GT(f.LineHeight(40), 40 * 0.9f);
}

TEST(Font, MeasuresTheSameWithAndWithoutARenderer) {
    const std::string korean = "보스 몬스터가 나타났습니다";
    const std::string japanese = "ボスモンスターが現れました";
    const float k0 = Font::Default().MeasureLine(korean, 48).width;
    const float j0 = Font::Default().MeasureLine(japanese, 48).width;
    engine::Engine eng;
    auto& rs = eng.GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(rs.UseOffscreen(640, 304));
    ASSERT_NE(rs.renderer(), nullptr);
    EXPECT_EQ(rs.renderer()->font().MeasureLine(korean, 48).width, k0);
    EXPECT_EQ(rs.renderer()->font().MeasureLine(japanese, 48).width, j0);

    // What is drawn is as wide as what was measured (within a glyph's side bearings).
    rs.backgroundColor = engine::Color::Black();
    struct Layer : engine::RenderLayer {
        std::string text;
        void Draw(engine::Renderer& r) override {
            r.SetView({});
            r.DrawText(text, engine::Vector2{10, 10}, 48, engine::Color::White());
        }
    } layer;
    layer.text = korean;
    rs.AddLayer(0, &layer);
    rs.RenderFrame();
    int minX = 10000, maxX = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; ++x)
            if ((rs.ReadPixel(x, y) >> 24) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "nothing drawn";
    EXPECT_NEAR(maxX - minX + 1, k0, 8);
    rs.RemoveLayer(&layer);
}

struct WrapCase {
    const char* name;
    std::string text;
    std::string fitsOnFirstLine;  // the widest prefix allowed on one line
    std::vector<std::string> expected;
};

class FontWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(FontWrap, BreaksAtTheRightPlaces) {
    const WrapCase& c = GetParam();
    Font& f = Font::Default();
    const float max = f.MeasureLine(c.fitsOnFirstLine, 32).width + 0.5f;
    auto lines = f.Wrap(c.text, 32, max);
    std::vector<std::string> got;
    for (auto& l : lines) {
        got.push_back(c.text.substr(l.begin, l.end - l.begin));
        EXPECT_LE(l.width, max) << got.back();
        EXPECT_EQ(l.width, f.MeasureLine(got.back(), 32).width);
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FontWrap,
    ::testing::Values(
        WrapCase{"latin_at_spaces", "the quick fox", "the quick", {"the quick", "fox"}},
        WrapCase{"latin_long_word_cut", "aaaaaaaaaa", "aaaa", {"aaaa", "aaaa", "aa"}},
        WrapCase{"hangul_between_characters", "가나다라마바사", "가나다", {"가나다", "라마바", "사"}},
        WrapCase{"kana_between_characters", "あいうえおかき", "あいう", {"あいう", "えおか", "き"}},
        WrapCase{"japanese_full_stop_stays", "あいう。えお", "あいう", {"あい", "う。え", "お"}},
        WrapCase{"newline_always_breaks", "ab\ncd", "abcdef", {"ab", "cd"}},
        WrapCase{"korean_words_and_spaces", "공격력 증가 효과", "공격력 증가", {"공격력 증가", "효과"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Font, WrapWithoutWidthKeepsLinesAndMeasuresBlocks) {
    Font& f = Font::Default();
    const std::string text = "첫 줄\n二行目\nthird";
    auto lines = f.Wrap(text, 30, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Join(text, lines), "첫 줄二行目third");
    auto block = f.MeasureBlock(text, 30);
    EXPECT_FLOAT_EQ(block.height, 3 * f.LineHeight(30));
    EXPECT_EQ(f.Wrap("", 30, 100).size(), 1u);
}

}  // namespace
