// The nickname rules of the login scene.
#include <gtest/gtest.h>

#include "backend/NicknameFilter.h"

namespace {

TEST(NicknameFilter, RefusesBannedWordsAnywhereAndPunctuation) {
    // Splitting at the commas gives five pieces: blanks around each are cut, letters are made
    // small, and the empty piece after the last comma is dropped, which leaves four words.
    const NicknameFilter filter("시발, Fuck, s.e.x,  admin ,");
    EXPECT_EQ(filter.Words(), (std::vector<std::string>{"시발", "fuck", "s.e.x", "admin"}));
    struct Case {
        const char* nickname;
        bool valid;
    };
    const Case cases[] = {
        {"용사 123", true},      // blanks, digits, Hangul
        {"ゆうしゃ", true},
        {"BigFUCKer", false},    // inside a longer name, any case
        {"내가시발", false},
        {"TheAdmin", false},
        {"my_name", false},      // low line
        {"me@home", false},      // at sign
        {"a.b", false},
        {"x\\y", false},
        {"좋은사람", true},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.IsValidNickname(c.nickname), c.valid) << c.nickname;
    EXPECT_EQ(NicknameFilter::kRefusedCharacters.size(), 31u);
    // Each character stands between harmless letters, so the refusal can only be due to it.
    for (char ch : NicknameFilter::kRefusedCharacters)
        EXPECT_FALSE(filter.IsValidNickname(std::string("ab") + ch + "c")) << ch;
}

// Characters are counted, not bytes: three Hangul syllables and three digits take 12 bytes in
// UTF-8 and count as 6.
TEST(NicknameFilter, CountsCharactersAsThePlayerDoes) {
    EXPECT_EQ(NicknameFilter::Length("abc"), 3);
    EXPECT_EQ(NicknameFilter::Length("닉네임123"), 6);
    EXPECT_EQ(NicknameFilter::Length("ゆうしゃ"), 4);
    EXPECT_EQ(NicknameFilter::Length(""), 0);
}

TEST(NicknameFilter, TheShippedListLoads) {
    const NicknameFilter filter = NicknameFilter::FromAssets();
    // A lower bound, so words can be added to the list without touching the test.
    EXPECT_GE(filter.Words().size(), 20u);
    EXPECT_FALSE(filter.IsValidNickname("운영자입니다"));
    EXPECT_TRUE(filter.IsValidNickname("방패용사"));
}

}  // namespace
