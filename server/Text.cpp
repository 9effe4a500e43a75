/*
 * Measures, folds, checks and prints UTF-8 text byte by byte, without regard to the locale. The
 * checks look at ASCII values, plus two multi-byte blanks, and let other bytes through without
 * validating them. Full UTF-8 validation happens just in AppendJsonString, which asks
 * Utf8SequenceLength about each non-ASCII sequence.
 */
#include "server/Text.h"

#include <cstdint>

namespace server {

// Counts the bytes that are not continuation bytes (10xxxxxx): C3 A9 is one code point. The text
// is not validated, so a stray continuation byte adds nothing.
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
    // [b, e) is the part kept; for a blank text b meets e and the result is empty.
    size_t b = 0, e = text.size();
    while (b < e && IsAsciiSpace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && IsAsciiSpace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

bool HasControlCharacter(std::string_view text) {
    // As unsigned char, bytes from 0x80 up can't turn negative and pass for control characters.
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

namespace {
// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they are left out here and two-byte results
    // need no check below.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E3 80 80 goes 0x3, 0xC0, 0x3000.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out.push_back('"');
    size_t i = 0;
    while (i < text.size()) {
        // Runs of plain bytes go in at once.
        size_t j = i;
        while (j < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[j]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++j;
        }
        out.append(text.data() + i, j - i);
        i = j;
        if (i == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t n = Utf8SequenceLength(text, i);
            if (n == 0) {
                out.append("\xEF\xBF\xBD");
                // Skipping a single byte resumes the scan at the next one, so a text cut off after
                // E3 80 gives two replacement characters.
                ++i;
            } else {
                out.append(text.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
        }
        ++i;
    }
    out.push_back('"');
}

}  // namespace server
