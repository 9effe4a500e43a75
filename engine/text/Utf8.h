#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Byte offsets of the code points of a UTF-8 text (plus its end). Stray continuation bytes
// count with the character before them.
std::vector<size_t> CodePointStarts(const std::string& s);

// The characters of a UTF-8 text, each a whole code point: a Hangul syllable or a kana is one
// character, not three bytes.
std::vector<std::string> SplitCodePoints(const std::string& s);

}  // namespace engine
