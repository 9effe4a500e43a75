/*
 * Refuses nicknames by plain substring search against a word list. The constructor splits, trims
 * and folds the list once, and IsValidNickname folds the nickname the same way, so both sides meet
 * in lower case. Length is not part of that check: a caller compares Length with the limits
 * itself.
 */
#include "backend/NicknameFilter.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace {

// Latin letters folded; other scripts have no case that matters for the list.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

NicknameFilter::NicknameFilter(std::string_view bannedWords) {
    size_t start = 0;
    // The bound includes size() so that a final piece is still handled; substr at the very end
    // yields an empty view. "ab, Cd" gives "ab", then "cd", and start becomes 7, past size 6,
    // which ends the loop.
    while (start <= bannedWords.size()) {
        size_t comma = bannedWords.find(',', start);
        if (comma == std::string_view::npos) comma = bannedWords.size();
        std::string_view word = Trim(bannedWords.substr(start, comma - start));
        // An empty word would be found in every nickname and refuse them all.
        if (!word.empty()) words_.push_back(Fold(word));
        start = comma + 1;
    }
}

NicknameFilter NicknameFilter::FromAssets() {
    const auto file = engine::Paths::AssetsRoot() / "login" / "banned-words.txt";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("nickname filter: cannot read " + file.string() + "; only punctuation is refused");
        return NicknameFilter();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return NicknameFilter(ss.str());
}

bool NicknameFilter::IsValidNickname(std::string_view nickname) const {
    if (nickname.find_first_of(kRefusedCharacters) != std::string_view::npos) return false;
    const std::string folded = Fold(nickname);
    for (const std::string& w : words_)
        if (folded.find(w) != std::string::npos) return false;
    return true;
}

int NicknameFilter::Length(std::string_view text) {
    int n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are not counted, so the two bytes C3 A9 make
    // one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
