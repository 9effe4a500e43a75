/*
 * Checks the rune table against arithmetic on its ids, then the texts, prices, icons and random
 * draws that come with its rows. The fixture puts the process-wide locale on Korean before each
 * test and puts the earlier one back afterwards, because effect texts are worded in whatever
 * locale is set when they are asked for. Tests that need one row fetch it by id through a shared
 * helper, which reports a missing row and carries on with a blank rune.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"
#include "data/RuneDatabase.h"

namespace {

using engine::L;

class RuneTable : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = engine::LocaleTable::Instance().GetLocale();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::Korean);
    }
    void TearDown() override { engine::LocaleTable::Instance().SetLocale(before_); }

    static const Rune& Row(int id) {
        const Rune* r = RuneDatabase::Get().GetRuneData(id);
        // EXPECT and not ASSERT: a fatal check needs a void function. A missing row is recorded as
        // a failure, and the static blank rune keeps the returned reference valid.
        EXPECT_NE(r, nullptr) << id;
        static const Rune none(0);
        return r ? *r : none;
    }

private:
    engine::Locale before_{};
};

TEST_F(RuneTable, RowsAreRatingMajorFrom10000To60017) {
    const auto& rows = RuneDatabase::Get().runeList;
    // Six ratings of 18 kinds make 108. Fatal, because front() and back() on an empty list are
    // undefined.
    ASSERT_EQ(rows.size(), 108u);
    EXPECT_EQ(rows.front().nRuneId, 10000);
    EXPECT_EQ(rows.back().nRuneId, 60017);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Position alone gives the id: i = 50 is rating 50 / 18 + 1 = 3 and kind 50 % 18 = 14, so
        // row 30014.
        const int rating = static_cast<int>(i / 18) + 1, kind = static_cast<int>(i % 18);
        EXPECT_EQ(rows[i].nRuneId, rating * 10000 + kind);
        EXPECT_EQ(static_cast<int>(rows[i].GetRuneRating()), rating);
        EXPECT_EQ(static_cast<int>(rows[i].GetRuneType()), kind);
        EXPECT_EQ(rows[i].GetRuneEffect(), static_cast<float>(rating) * Rune::GetRuneFactor(rows[i].GetRuneType()));
    }
    EXPECT_EQ(RuneDatabase::instance, &RuneDatabase::Get());
}

TEST_F(RuneTable, WorkedRunes) {
    struct Case {
        int id;
        RuneRating rating;
        RuneType type;
        float effect;
        int price;
        std::string icon;
        std::string text;
    };
    // Effects scale with the rating, so HP with a factor of 20 gives 5 * 20 = 100 for Epic and 6 *
    // 20 = 120 for rating 6. Prices rise from 100 to 3500 up to Epic, while rating 6 falls back to
    // 100.
    const Case cases[] = {
        {10000, RuneRating::Normal, RuneType::StrPer, 2.0f, 100, "RuneIcon/00", L("펫") + " STR + 2.0%"},
        {50017, RuneRating::Epic, RuneType::HP, 100.0f, 3500, "RuneIcon/17", "HP + 100.0"},
        {30014, RuneRating::Unique, RuneType::AllStat, 12.0f, 750, "RuneIcon/14", L("모든 스탯") + " + 12.0"},
        {40010, RuneRating::Legend, RuneType::DefIgnore, 12.0f, 1500, "RuneIcon/10", L("방어무시율") + " + 12.0%"},
        {20003, RuneRating::Rare, RuneType::AtkPer, 3.0f, 300, "RuneIcon/03", L("펫") + " " + L("공격력") + " + 3.0%"},
        {10015, RuneRating::Normal, RuneType::Atk, 1.5f, 100, "RuneIcon/15", L("펫") + " " + L("공격력") + " + 1.5"},
        {50016, RuneRating::Epic, RuneType::Def, 5.0f, 3500, "RuneIcon/16", L("펫") + " " + L("방어력") + " + 5.0"},
        {30007, RuneRating::Unique, RuneType::AtkSpd, 9.0f, 750, "RuneIcon/07", L("펫") + " " + L("공격 속도") + " + 9.0%"},
        {40012, RuneRating::Legend, RuneType::DEX, 20.0f, 1500, "RuneIcon/12", L("펫") + " DEX + 20.0"},
        {50004, RuneRating::Epic, RuneType::DefPer, 7.5f, 3500, "RuneIcon/04", L("펫") + " " + L("방어력") + " + 7.5%"},
        {60017, RuneRating::RuneRatingCount, RuneType::HP, 120.0f, 100, "RuneIcon/17", "HP + 120.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Rune& r = Row(c.id);
        EXPECT_EQ(r.GetRuneID(), c.id);
        EXPECT_EQ(r.GetRuneRating(), c.rating);
        EXPECT_EQ(r.GetRuneType(), c.type);
        EXPECT_EQ(r.GetRuneEffect(), c.effect);
        EXPECT_EQ(r.GetRunePrice(), c.price);
        ASSERT_TRUE(r.spriteRuneIcon);
        EXPECT_EQ(r.spriteRuneIcon->path, c.icon);
        EXPECT_EQ(r.GetRuneEffectString(), c.text);
    }
    EXPECT_EQ(Row(10000).GetRuneEffectString(), "펫 STR + 2.0%");  // Korean, the keys themselves
}

TEST_F(RuneTable, UnknownIdsHaveNoRow) {
    EXPECT_EQ(RuneDatabase::Get().GetRuneData(12345), nullptr);
    EXPECT_EQ(RuneDatabase::Get().GetRuneData(0), nullptr);
    EXPECT_EQ(RuneDatabase::Get().GetRuneData(-10000), nullptr);
    // One rating past the last; the table ends at 60017.
    EXPECT_EQ(RuneDatabase::Get().GetRuneData(70000), nullptr);
    const Rune odd(12345);  // kind 2345: no effect, no text
    EXPECT_EQ(odd.GetRuneEffect(), 0.0f);
    EXPECT_EQ(odd.GetRuneEffectString(), "");
}

TEST_F(RuneTable, RatingNamesInTheirColours) {
    EXPECT_EQ(Row(50000).DisplayRuneRating(), "<color=orange>" + L("에픽") + "</color>");
    EXPECT_EQ(Row(10000).DisplayRuneRating(), "<color=lime>" + L("노말") + "</color>");
    EXPECT_EQ(Row(20000).DisplayRuneRating(), "<color=cyan>" + L("레어") + "</color>");
    EXPECT_EQ(Row(30000).DisplayRuneRating(), "<color=magenta>" + L("유니크") + "</color>");
    EXPECT_EQ(Row(40000).DisplayRuneRating(), "<color=red>" + L("레전드") + "</color>");
    EXPECT_EQ(Row(60000).DisplayRuneRating(), "");  // rating 6 has no name
}

TEST_F(RuneTable, TextFollowsTheLocale) {
    engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
    EXPECT_EQ(Row(20003).GetRuneEffectString(),
              L("펫") + " " + engine::LocaleTable::Instance().Get("공격력", engine::Locale::English) + " + 3.0%");
    // The check above would also hold if both sides fell back on the Korean keys. This one needs
    // at least one word to be really translated.
    EXPECT_NE(Row(20003).GetRuneEffectString(), "펫 공격력 + 3.0%");
}

TEST_F(RuneTable, RandomRuneOfARating) {
    // A fixed seed makes the draws repeatable; 2000 draws over 18 ids leave each about 111 hits if
    // they are even.
    engine::Random::InitState(21);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int id = RuneDatabase::Get().GetRandomeRatingRune(RuneRating::Unique);
        ASSERT_GE(id, 30000);
        ASSERT_LE(id, 30017);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(RuneDatabase::Get().GetRandomeRatingRune(static_cast<RuneRating>(0)), 0);
}

TEST_F(RuneTable, CopiesShareTheIconAndKindsShareAcrossRatings) {
    const Rune& normal = Row(10005);
    const Rune& epic = Row(50005);
    // Compares the pointers, not the paths: kind 5 has one icon object for Normal and Epic alike.
    EXPECT_EQ(normal.spriteRuneIcon, epic.spriteRuneIcon);
    const Rune copy = epic.ShallowCopy();
    EXPECT_EQ(copy.spriteRuneIcon, epic.spriteRuneIcon);
    EXPECT_EQ(copy.nRuneId, 50005);
    EXPECT_NE(&copy, &epic);
}

}  // namespace
