/*
 * Cuts UTF-8 text before each byte that isn't a continuation byte (10xxxxxx), so a character is
 * the span between two neighbouring offsets.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::vector<size_t> CodePointStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
    // Empty text gives just {0}, and so no characters.
    starts.push_back(s.size());
    return starts;
}

std::vector<std::string> SplitCodePoints(const std::string& s) {
    std::vector<std::string> out;
    auto starts = CodePointStarts(s);
    for (size_t k = 0; k + 1 < starts.size(); ++k) out.push_back(s.substr(starts[k], starts[k + 1] - starts[k]));
    return out;
}

}  // namespace engine
