#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The rules for a nickname: its length and the words and characters it may not contain.
class NicknameFilter {
public:
    // The 31 punctuation characters refused on their own.
    static constexpr std::string_view kRefusedCharacters = ".,*~!@#$%^&()-=+[]{}|\\;:'\"<>/?_";
    static constexpr int kMinLength = 3;   // characters, as Length counts them
    static constexpr int kMaxLength = 10;  // characters

    // Words from one text "word1, word2, ..."; empty entries are skipped.
    explicit NicknameFilter(std::string_view bannedWords = "");
    // The list shipped in assets/login/banned-words.txt; an empty filter (and an error line) when
    // the file cannot be read, so that a missing file never blocks the login.
    static NicknameFilter FromAssets();

    // False when the nickname contains a banned word (letter case ignored) or a refused character.
    bool IsValidNickname(std::string_view nickname) const;
    // Characters as the player counts them (Unicode code points).
    static int Length(std::string_view text);

    const std::vector<std::string>& Words() const { return words_; }

private:
    std::vector<std::string> words_;  // folded to lower case
};
