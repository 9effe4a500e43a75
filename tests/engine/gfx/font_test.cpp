/*
 * Measures, splits, wraps and draws Korean, Japanese and Latin text with the default font, whose
 * main face leaves the characters it lacks to a fallback face. Runs and Wrap answer with byte
 * ranges, which the tests cut out of the source string and compare with the expected pieces. The
 * drawing tests render one frame offscreen and read the pixels back, so that the ink can be held
 * against the measured widths. Many checks compare widths exactly, which works because both sides
 * are measured at the same size.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/RenderLayer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/Renderer.h"

using engine::Font;

namespace {

// Glues the byte ranges of the lines together. A newline that ended a line belongs to no range, so
// it is missing from the result.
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
    // Taken before the engine exists, so these two widths cannot depend on a renderer.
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
    // Both start outside the picture; if no pixel is bright, maxX stays at -1 and the assertion
    // below stops the test before a width is worked out.
    int minX = 10000, maxX = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; ++x)
            if ((rs.ReadPixel(x, y) >> 24) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "nothing drawn";
    // Both end columns count, hence the + 1: ink from column 12 to 311 is 300 wide.
    EXPECT_NEAR(maxX - minX + 1, k0, 8);
    rs.RemoveLayer(&layer);
}

// Japanese forms of kanji that NanumGothic lacks (its Hanja are the Korean forms: 覽 體 擊 ...).
const std::vector<std::string> kKanjiTheMainFaceLacks = {"覧", "体", "撃", "経", "験", "数", "覚"};

// Joins the payload bits of the three bytes, 4 + 6 + 6. For "体", bytes E4 BD 93, that is 0x4000 |
// 0xF40 | 0x13 = 0x4F53.
uint32_t CodePoint(const std::string& oneCharacter) {
    // Three-byte UTF-8 only: every kanji above.
    const auto* b = reinterpret_cast<const unsigned char*>(oneCharacter.data());
    return (uint32_t(b[0] & 0x0F) << 12) | (uint32_t(b[1] & 0x3F) << 6) | uint32_t(b[2] & 0x3F);
}

// The faces alone, measured without the other: what the default font must add up to.
struct Faces {
    Font main{Font::FindFontFile()};
    Font fallback{engine::Resources::FallbackFontFile()};
};

TEST(FontFallback, KanjiTheMainFaceLacksMeasureThroughTheFallback) {
    Faces faces;
    ASSERT_TRUE(faces.fallback.Loaded()) << "install fonts-ipafont-gothic (scripts/setup.sh)";
    Font& f = Font::Default();
    for (const std::string& kanji : kKanjiTheMainFaceLacks) {
        // Makes sure the main face really lacks the character; otherwise the checks below would
        // say nothing about the fallback. Handle gives an untyped pointer, so it is cast back for
        // SDL_ttf.
        ASSERT_FALSE(TTF_GlyphIsProvided32(static_cast<TTF_Font*>(faces.main.Handle(40)), CodePoint(kanji))) << kanji;
        auto runs = f.Runs(kanji, 40);
        ASSERT_EQ(runs.size(), 1u) << kanji;
        // A run's handle tells its face: one that differs from the main face's handle at the same
        // size came from the fallback.
        EXPECT_NE(runs[0].handle, f.Handle(40)) << kanji;
        const float width = f.MeasureLine(kanji, 40).width;
        EXPECT_EQ(width, faces.fallback.MeasureLine(kanji, 40).width) << kanji;
        EXPECT_GT(width, 30) << kanji;  // a full-width glyph, not a gap
    }
}

struct RunCase {
    const char* name;
    std::string text;
    std::vector<std::string> runs;  // in order
    // Runs parallel to the list above, one flag for each run.
    std::vector<bool> fromFallback;
};

class FontRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(FontRuns, OnlyWhatTheMainFaceLacksComesFromTheFallback) {
    const RunCase& c = GetParam();
    Faces faces;
    Font& f = Font::Default();
    std::vector<std::string> got;
    std::vector<bool> fromFallback;
    float width = 0;
    for (const engine::TextRun& run : f.Runs(c.text, 32)) {
        got.push_back(c.text.substr(run.begin, run.end - run.begin));
        fromFallback.push_back(run.handle != f.Handle(32));
        // Measures each piece with the face it came from. The sum must equal the width of the
        // whole line, so nothing may be added or lost where two faces meet.
        width += (fromFallback.back() ? faces.fallback : faces.main).MeasureLine(got.back(), 32).width;
    }
    EXPECT_EQ(got, c.runs);
    EXPECT_EQ(fromFallback, c.fromFallback);
    EXPECT_EQ(f.MeasureLine(c.text, 32).width, width);
}

// Runs split only where the face changes. In "一覧を見る" the main face lacks just "覧", which gives
// three runs, and the spaces around "経験" stay with the main face's runs. Empty text has no runs
// and a width of 0. The names become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, FontRuns,
    ::testing::Values(RunCase{"latin", "Attack +10", {"Attack +10"}, {false}},
                      RunCase{"korean", "공격력 증가", {"공격력 증가"}, {false}},
                      RunCase{"kana", "こんにちは", {"こんにちは"}, {false}},
                      RunCase{"kanji_only", "経験", {"経験"}, {true}},
                      RunCase{"mixed", "경험 経験 EXP", {"경험 ", "経験", " EXP"}, {false, true, false}},
                      RunCase{"japanese_sentence", "一覧を見る", {"一", "覧", "を見る"}, {false, true, false}},
                      RunCase{"empty", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ink (bright pixels) per column of a line drawn white on black at (10, 10), size 48.
std::vector<int> InkColumns(engine::RenderSystem& rs, Font* font, const std::string& text) {
    rs.backgroundColor = engine::Color::Black();
    struct Layer : engine::RenderLayer {
        std::string text;
        Font* font = nullptr;
        void Draw(engine::Renderer& r) override {
            r.SetFont(font);
            r.SetView({});
            r.DrawText(text, engine::Vector2{10, 10}, 48, engine::Color::White());
            // Clears the font again, so that the renderer does not keep a pointer to the caller's
            // font after this draw.
            r.SetFont(nullptr);
        }
    } layer;
    layer.text = text;
    layer.font = font;
    rs.AddLayer(0, &layer);
    rs.RenderFrame();
    // The layer lives on this function's stack while the render system outlives the call, so it
    // has to be taken out before returning.
    rs.RemoveLayer(&layer);
    // One entry per column of the 640 pixel wide target that the callers set up.
    std::vector<int> columns(640, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 640; ++x)
            if ((rs.ReadPixel(x, y) >> 24) > 128) ++columns[x];
    return columns;
}

// Adds up the columns from the first bound up to but not including the second, both cut to whole
// numbers: 10 to 57.6 covers columns 10 to 56. Stops at the right edge of the picture; an empty
// stretch gives 0.
int InkIn(const std::vector<int>& columns, float from, float to) {
    int sum = 0;
    for (int x = static_cast<int>(from); x < static_cast<int>(to) && x < 640; ++x) sum += columns[x];
    return sum;
}

TEST(FontFallback, KanjiDrawWithInkAfterTheMainFacesRuns) {
    Faces faces;
    engine::Engine eng;
    auto& rs = eng.GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(rs.UseOffscreen(640, 304));
    Font& f = Font::Default();
    for (const std::string& kanji : kKanjiTheMainFaceLacks) {
        // The same ink as the fallback face alone draws.
        const auto drawn = InkColumns(rs, &f, kanji);
        // Compared column by column, so a glyph that is shifted or drawn from another face fails
        // even when the total ink agrees.
        EXPECT_EQ(drawn, InkColumns(rs, &faces.fallback, kanji)) << kanji;
        EXPECT_GT(InkIn(drawn, 0, 640), 100) << kanji;
    }
    // Each run lands where it was measured: Korean, kanji, Latin, each with ink in its own stretch.
    const std::string korean = "경험", kanji = "経験", latin = "EXP";
    const float k = f.MeasureLine(korean, 48).width, j = f.MeasureLine(kanji, 48).width;
    const float l = f.MeasureLine(latin, 48).width;
    const auto drawn = InkColumns(rs, &f, korean + kanji + latin);
    const float x0 = 10;
    EXPECT_EQ(InkIn(drawn, 0, x0), 0);
    EXPECT_GT(InkIn(drawn, x0, x0 + k), 100);
    // Leaves out 2 pixels at each end, so that a neighbour's overhanging edge does not count as
    // kanji ink. With widths of 90 and 96 it looks at columns 102 to 193.
    EXPECT_GT(InkIn(drawn, x0 + k + 2, x0 + k + j - 2), 100);
    EXPECT_GT(InkIn(drawn, x0 + k + j + 2, x0 + k + j + l), 100);
    EXPECT_EQ(InkIn(drawn, x0 + k + j + l + 4, 640), 0);
}

TEST(FontFallback, AMissingFallbackIsLoggedOnceAndTheMainFaceDrawsAll) {
    // Capturing starts before the font is made, so the message is caught whether it comes on
    // construction or on first use.
    engine::LogCapture log;
    Font f(Font::FindFontFile(), "/nonexistent/fonts/ipag.ttf");
    Font mainOnly(Font::FindFontFile());
    ASSERT_TRUE(f.Loaded());
    // The second round shows that the answers stay the same and that the message is not repeated.
    // With no second face there is nothing to split, so the mixed text is one run.
    for (int i = 0; i < 2; ++i) {
        auto runs = f.Runs("경험 経験", 40);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].handle, f.Handle(40));
        EXPECT_EQ(f.MeasureLine("경험 経験", 40).width, mainOnly.MeasureLine("경험 経験", 40).width);
    }
    EXPECT_EQ(log.Count("No fallback font at /nonexistent/fonts/ipag.ttf (install fonts-ipafont-gothic"), 1);

    // Drawing with it leaves no crash and the Korean drawn.
    engine::Engine eng;
    auto& rs = eng.GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(rs.UseOffscreen(640, 304));
    EXPECT_GT(InkIn(InkColumns(rs, &f, "경험 経験"), 0, 640), 100);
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
    // The limit comes from a measured prefix, so the cases hold whatever the glyph widths are; the
    // extra half pixel lets the prefix itself fit. With "aaaa" as prefix a fifth "a" is too wide,
    // and ten of them break into 4, 4 and 2.
    const float max = f.MeasureLine(c.fitsOnFirstLine, 32).width + 0.5f;
    auto lines = f.Wrap(c.text, 32, max);
    std::vector<std::string> got;
    for (auto& l : lines) {
        got.push_back(c.text.substr(l.begin, l.end - l.begin));
        EXPECT_LE(l.width, max) << got.back();
        // The reported width is that of the returned range alone, so a space dropped at a break is
        // not counted.
        EXPECT_EQ(l.width, f.MeasureLine(got.back(), 32).width);
    }
    EXPECT_EQ(got, c.expected);
}

// Latin and spaced Korean break at a space, which is dropped; a word too long for the line, Hangul
// without spaces and kana break between characters. "。" may not begin a line: three characters
// fit, but "う" moves down with it, giving "あい", "う。え" and "お". The newline breaks although its
// limit has room for six letters.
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
    // A width of 0 switches off breaking by width, so only the two newlines split the text.
    auto lines = f.Wrap(text, 30, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Join(text, lines), "첫 줄二行目third");
    auto block = f.MeasureBlock(text, 30);
    EXPECT_FLOAT_EQ(block.height, 3 * f.LineHeight(30));
    // Empty text still makes one line, whereas Runs gives no runs for it.
    EXPECT_EQ(f.Wrap("", 30, 100).size(), 1u);
}

}  // namespace
