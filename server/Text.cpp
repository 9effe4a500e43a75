#include "server/Text.h"

namespace server {

size_t CodePointCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {
bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::string TrimWhitespace(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsAsciiSpace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && IsAsciiSpace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

bool HasWhitespaceOrControl(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return true;
    // U+3000 IDEOGRAPHIC SPACE and U+00A0 NO-BREAK SPACE are blanks too.
    return text.find("\xE3\x80\x80") != std::string_view::npos || text.find("\xC2\xA0") != std::string_view::npos;
}

bool LooksLikeEmail(std::string_view text) {
    if (text.size() > 254 || HasWhitespaceOrControl(text)) return false;
    size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
    std::string_view domain = text.substr(at + 1);
    size_t dot = domain.find('.');
    if (domain.empty() || dot == 0 || dot == std::string_view::npos || domain.back() == '.') return false;
    return domain.find("..") == std::string_view::npos;
}

}  // namespace server
