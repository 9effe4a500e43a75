/*
 * Turns a label's tagged source into plain text plus coloured byte ranges. Parse first cuts the
 * source into literal, opening and closing tokens, then pairs the tags through a stack of token
 * indices, and last walks the tokens with a stack of colours to build the text and its spans. A
 * tag without a partner goes into the text like a literal. ParseColor decides whether an opening
 * tag counts at all, so an unknown colour leaves its tag visible.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {
struct Named {
    const char* name;
    uint32_t rgba;
};
// The usual rich-text colour names.
constexpr Named kNames[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff}, {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

struct Token {
    enum Kind { Literal, Open, Close } kind;
    std::string_view text;  // source text of the token
    Color color;            // for Open
    // Set by the pairing pass of Parse; a tag that still has false afterwards is output as text.
    bool matched = false;
};
}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        // The length includes the '#', so six or eight digits pass, and eight digits just fill the
        // 32 bits of rgba.
        if (v.size() != 7 && v.size() != 9) return false;
        uint32_t rgba = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            int d = HexDigit(v[i]);
            if (d < 0) return false;
            rgba = (rgba << 4) | static_cast<uint32_t>(d);
        }
        // Six digits get full alpha: #ff8000 is read as 0xff8000 and becomes 0xff8000ff.
        if (v.size() == 7) rgba = (rgba << 8) | 0xff;
        out = Color::FromRGBA8(rgba);
        return true;
    }
    for (const Named& n : kNames)
        if (EqualsNoCase(v, n.name)) {
            out = Color::FromRGBA8(n.rgba);
            return true;
        }
    return false;
}

RichText::Result RichText::Parse(std::string_view s) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flushLiteral = [&](size_t end) {
        if (end > literalStart) tokens.push_back({Token::Literal, s.substr(literalStart, end - literalStart), {}});
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i + 1);
        size_t nextOpen = s.find('<', i + 1);
        // Another '<' before the '>' means that this one starts no tag. In "a<b<color=red>" the
        // scan steps past the first '<' and still finds the tag at the second.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::string_view inner = s.substr(i + 1, close - i - 1);
        std::optional<Token> tag;
        if (EqualsNoCase(inner, "/color")) {
            // More than six characters, so that "color=" without a value is not a tag.
            tag = Token{Token::Close, s.substr(i, close - i + 1), {}};
        } else if (inner.size() > 6 && EqualsNoCase(inner.substr(0, 6), "color=")) {
            Color c;
            if (ParseColor(inner.substr(6), c)) tag = Token{Token::Open, s.substr(i, close - i + 1), c};
        }
        if (!tag) {
            // literalStart stays where it is, so the rejected '<' remains part of the running
            // literal.
            ++i;
            continue;
        }
        flushLiteral(i);
        tokens.push_back(*tag);
        i = close + 1;
        literalStart = i;
    }
    flushLiteral(s.size());

    // Pair the tags; whatever stays unpaired is plain text.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Open) {
            open.push_back(k);
        } else if (tokens[k].kind == Token::Close && !open.empty()) {
            // A closing tag pairs with the nearest opening tag. In
            // "<color=red><color=lime>x</color>" lime is matched, while the red tag stays unpaired
            // and is shown.
            tokens[open.back()].matched = true;
            tokens[k].matched = true;
            open.pop_back();
        }
    }

    Result r;
    std::vector<Color> stack;
    for (const Token& t : tokens) {
        if (t.kind != Token::Literal && t.matched) {
            // Pairs are nested and an opening tag comes before its partner, so the stack holds a
            // colour whenever a matched closing tag pops it.
            if (t.kind == Token::Open) stack.push_back(t.color);
            else stack.pop_back();
            continue;
        }
        size_t begin = r.text.size();
        r.text.append(t.text);
        if (stack.empty() || t.text.empty()) continue;
        Color c = stack.back();
        // An unpaired tag splits the text into several tokens; neighbours in the same colour are
        // joined again into one span.
        if (!r.spans.empty() && r.spans.back().end == begin && r.spans.back().color == c) r.spans.back().end = r.text.size();
        else r.spans.push_back({begin, r.text.size(), c});
    }
    return r;
}

}  // namespace engine
