#pragma once
#include <string>
#include <string_view>

namespace server {

// Number of Unicode code points of a UTF-8 text (what length rules count).
size_t CodePointCount(std::string_view text);
// ASCII letters folded to lower case; other bytes unchanged (keys of unique names).
std::string AsciiLower(std::string_view text);
// Without leading and trailing ASCII white space.
std::string TrimWhitespace(std::string_view text);
bool HasControlCharacter(std::string_view text);
bool HasWhitespaceOrControl(std::string_view text);
// A plausible e-mail address: one '@', a local part, a dotted domain, no blanks or controls.
bool LooksLikeEmail(std::string_view text);

// Appends `text` as a JSON string literal, quotes included, as the replies print strings: '"', '\\'
// and control characters escaped, other UTF-8 as it is, an invalid byte as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace server
