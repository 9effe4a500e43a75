/*
 * Writes small tab-separated tables to a temporary folder and checks how a LocaleTable reads them
 * and answers lookups. Most tests use a table of their own, so neither rows nor chosen locale
 * carry over between them. The last one goes through the shared instance and puts back the assets
 * root and locale it changed.
 */
#include "engine/assets/LocaleTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

using namespace engine;

namespace {

class LocaleTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
        // characters in place with the name it made.
        char tmpl[] = "/tmp/locale-table-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot break the
        // test run.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps the byte order mark and the "\r\n" of the fixture as written. The
        // stream is a temporary that closes at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path dir_;
};

// key \t English \t Japanese \t Korean
const char* kFixture =
    "\xEF\xBB\xBF# comment line\n"
    "확인\tOK\tＯＫ\t확인\n"
    "\n"
    "공격력\tAttack\t攻撃力\t\n"            // empty Korean cell: the key
    "골드 부족\tNot enough gold\r\n"         // missing cells, Windows line end
    "두 줄\\n설명\tTwo\\nlines\tA\\tB\t\\\\n\n"  // escapes in key and cells
    "\tno key\tx\tx\n";                     // skipped with a warning

TEST_F(LocaleTableTest, LooksUpEachLocale) {
    LocaleTable t;
    LogCapture log;
    ASSERT_TRUE(t.Load(Write("a.tsv", kFixture)));
    // Of the seven lines, the comment and the blank one hold no row and the last has no key, which
    // leaves four. Skipped lines still count for the number in the warning, hence 7.
    EXPECT_EQ(t.Size(), 4u);
    EXPECT_EQ(log.Count("a.tsv:7"), 1);  // the row without a key

    EXPECT_EQ(t.GetLocale(), Locale::Korean);
    EXPECT_EQ(t.Get("확인"), "확인");
    t.SetLocale(Locale::English);
    EXPECT_EQ(t.Get("확인"), "OK");
    EXPECT_EQ(t.Get("공격력"), "Attack");
    t.SetLocale(Locale::Japanese);
    EXPECT_EQ(t.Get("확인"), "ＯＫ");
    EXPECT_EQ(t.Get("공격력"), "攻撃力");
    EXPECT_EQ(t.Get("골드 부족"), "골드 부족");  // empty Japanese: the key
    EXPECT_EQ(t.Get("골드 부족", Locale::English), "Not enough gold");  // no "\r" left
    EXPECT_EQ(t.Get("공격력", Locale::Korean), "공격력");
}

TEST_F(LocaleTableTest, EscapesAreDecoded) {
    LocaleTable t;
    ASSERT_TRUE(t.Load(Write("a.tsv", kFixture)));
    EXPECT_TRUE(t.Has("두 줄\n설명"));
    EXPECT_EQ(t.Get("두 줄\n설명", Locale::English), "Two\nlines");
    EXPECT_EQ(t.Get("두 줄\n설명", Locale::Japanese), "A\tB");
    // The cell holds two backslashes and an n. Decoding from left to right turns the pair into one
    // backslash and leaves the n alone; treating the second backslash and the n as a line break
    // would be wrong.
    EXPECT_EQ(t.Get("두 줄\n설명", Locale::Korean), "\\n");  // "\\" then "n"
}

TEST_F(LocaleTableTest, MissingKeyGivesTheKeyAndIsLoggedOnce) {
    LocaleTable t;
    LogCapture log;
    EXPECT_EQ(t.Get("없는 키"), "없는 키");
    EXPECT_EQ(t.Get("없는 키", Locale::English), "없는 키");
    EXPECT_EQ(t.Get("다른 키"), "다른 키");
    // The key was asked for twice, under two locales, yet is logged once: the record of missing
    // keys goes by key and not by locale.
    EXPECT_EQ(log.Count("없는 키"), 1);
    EXPECT_EQ(log.Count("다른 키"), 1);
    EXPECT_FALSE(t.Has("없는 키"));
}

TEST_F(LocaleTableTest, FolderLoadsInNameOrderLaterRowsWin) {
    // b.tsv is written first so that the order of creation differs from the order of names. The
    // table still ends with the row from b for the shared key, keeps the other from a, and takes
    // nothing from the .txt file.
    Write("loc/b.tsv", "확인\tOkay (b)\n");
    Write("loc/a.tsv", "확인\tOK (a)\n취소\tCancel\n");
    Write("loc/notes.txt", "취소\tnot a table\n");
    LocaleTable t;
    ASSERT_TRUE(t.Load(dir_ / "loc"));
    EXPECT_EQ(t.Size(), 2u);
    EXPECT_EQ(t.Get("확인", Locale::English), "Okay (b)");
    EXPECT_EQ(t.Get("취소", Locale::English), "Cancel");
    t.Clear();
    EXPECT_EQ(t.Size(), 0u);
}

TEST_F(LocaleTableTest, UnreadablePathFails) {
    LocaleTable t;
    LogCapture log;
    EXPECT_FALSE(t.Load(dir_ / "missing.tsv"));
    EXPECT_EQ(log.Count("missing.tsv"), 1);
}

TEST_F(LocaleTableTest, LocalesInOrder) {
    const auto& l = LocaleTable::Locales();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], Locale::English);
    EXPECT_EQ(l[1], Locale::Japanese);
    EXPECT_EQ(l[2], Locale::Korean);
}

// The only test that touches the shared table: it loads the assets root's locale folder.
TEST_F(LocaleTableTest, SharedTableLoadsTheAssetsFolder) {
    Write("assets/locale/test.tsv", "닫기\tClose\t閉じる\t닫기\n");
    auto saved = Paths::AssetsRoot();
    // The root has to point at the test folder before the first call of Instance(), which loads
    // the table. It can be put back straight afterwards, as the rows are in memory by then.
    Paths::SetAssetsRoot(dir_ / "assets");
    LocaleTable& shared = LocaleTable::Instance();
    Paths::SetAssetsRoot(saved);
    Locale before = shared.GetLocale();
    shared.SetLocale(Locale::Japanese);
    EXPECT_EQ(L("닫기"), "閉じる");
    shared.SetLocale(before);
    EXPECT_EQ(&LocaleTable::Instance(), &shared);
}

}  // namespace
