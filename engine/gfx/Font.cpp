/*
 * Opens SDL_ttf faces on demand, one per whole pixel size, and uses them to measure and wrap UTF-8
 * text. Text is first split into runs by face, since characters the main font lacks may come from
 * the fallback font; widths are summed over these runs, while line height and ascent come from the
 * main face alone. Wrap builds on the measured widths and returns byte ranges into the caller's
 * text, not copies. Once the main font fails to open, measurements are zero from then on.
 */
#include "engine/gfx/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at i (advancing i); malformed bytes count as one character each.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xE3 >> 4 is 14, so three bytes. A stray
    // continuation byte matches no pattern and counts as one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below inside the view.
    if (i + len > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Each following byte must start with the bits 10. If one does not, only the first byte is
        // consumed and the next call starts at the byte after it.
        if ((cc >> 6) != 2) {
            len = 1;
            cp = c;
            break;
        }
        // Each byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// Characters after which (and before which) a line may break without a space: Hangul, kana,
// ideographs and full-width forms.
bool IsCjk(uint32_t cp) {
    // The second range also covers East Asian punctuation such as 0x3001, so Wrap needs
    // NoBreakBefore to veto breaks in front of it.
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing marks that stay on the line of the character before them.
bool NoBreakBefore(uint32_t cp) {
    // Small kana and the long vowel mark are listed as well as closing marks. The ASCII marks
    // matter after a CJK character, where a break would otherwise be offered.
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0x300D:
        case 0x300F: case 0xFF09: case 0x3011: case 0x30FC: case 0x309B: case 0x309C: case 0x30FB:
        case 0x3063: case 0x30C3: case 0x3083: case 0x3085: case 0x3087: case 0x30E3: case 0x30E5: case 0x30E7:
        case '.': case ',': case '!': case '?': case ')': case ']': case ':': case ';':
            return true;
        default:
            return false;
    }
}

// 0x3000, the full-width space, is also in IsCjk's range, so Wrap tests for a space first.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace

Font& Font::Default() {
    // Never destroyed: SDL_ttf must outlive every user, including static ones.
    static Font* font = new Font(FindFontFile(), Resources::FallbackFontFile());
    return *font;
}

std::filesystem::path Font::FindFontFile() { return Resources::FontFile(); }

// fallbackFailed_ is set from the member fallback_, not the moved-from parameter, so fallback_ has
// to be declared before it in the class. An empty path counts as already failed, which means no
// attempt and no warning.
Font::Font(std::filesystem::path file, std::filesystem::path fallback)
    : file_(std::move(file)), fallback_(std::move(fallback)), fallbackFailed_(fallback_.empty()) {}

// TextRun handles point to these faces, so they must not be used after the Font is gone.
Font::~Font() {
    for (auto* faces : {&sizes_, &fallbackSizes_})
        for (auto& [size, f] : *faces)
            if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

// The result is both the cache key and the size opened: 15.6 and 16.4 share the face of size 16.
int Font::PixelSize(float pixelSize) {
    if (!(pixelSize >= 1)) return 1;  // NaN too
    return std::min(1000, static_cast<int>(std::lround(pixelSize)));
}

void* Font::Handle(float pixelSize) {
    // A failure at one size stops attempts at every size, so the error is logged once rather than
    // on each measurement.
    if (failed_) return nullptr;
    int size = PixelSize(pixelSize);
    auto it = sizes_.find(size);
    if (it != sizes_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        failed_ = true;
        Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    if (file_.empty()) {
        failed_ = true;
        Log::Error("No font found: put a .ttf under assets/fonts or install fonts-nanum (scripts/setup.sh)");
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
    if (!f) {
        failed_ = true;
        Log::Error("Cannot open font " + file_.string() + ": " + TTF_GetError());
        return nullptr;
    }
    sizes_[size] = f;
    return f;
}

// Opened only when a character first needs it (SDL_ttf is running by then: the main face opened).
void* Font::FallbackHandle(int size) {
    if (fallbackFailed_) return nullptr;
    auto it = fallbackSizes_.find(size);
    if (it != fallbackSizes_.end()) return it->second;
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    TTF_Font* f = std::filesystem::is_regular_file(fallback_, ec) ? TTF_OpenFont(fallback_.c_str(), size) : nullptr;
    if (!f) {
        fallbackFailed_ = true;
        Log::Warning("No fallback font at " + fallback_.string() + " (install fonts-ipafont-gothic, scripts/setup.sh): " +
                     "characters that " + file_.filename().string() + " lacks are drawn as gaps");
        return nullptr;
    }
    fallbackSizes_[size] = f;
    return f;
}

std::vector<TextRun> Font::Runs(std::string_view utf8, float pixelSize) {
    std::vector<TextRun> runs;
    auto* main = static_cast<TTF_Font*>(Handle(pixelSize));
    if (!main) {
        // Without a main face the whole text is still covered, by one run whose handle is null.
        if (!utf8.empty()) runs.push_back({0, utf8.size(), nullptr});
        return runs;
    }
    const int size = PixelSize(pixelSize);
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const uint32_t cp = NextCodePoint(utf8, i);
        // The main face is kept when neither font has the character, so every byte of the text
        // belongs to some run.
        void* face = main;
        if (!TTF_GlyphIsProvided32(main, cp)) {
            auto* fallback = static_cast<TTF_Font*>(FallbackHandle(size));
            if (fallback && TTF_GlyphIsProvided32(fallback, cp)) face = fallback;
        }
        // Neighbouring characters with the same face are joined: "ab" followed by two three-byte
        // fallback characters gives the runs 0 to 2 and 2 to 8.
        if (!runs.empty() && runs.back().handle == face) runs.back().end = i;
        else runs.push_back({start, i, face});
    }
    return runs;
}

// Really opens the main face at size 32, so a failure here is remembered like any other.
bool Font::Loaded() { return Handle(32) != nullptr; }

TextSize Font::MeasureLine(std::string_view utf8, float pixelSize) {
    auto* f = static_cast<TTF_Font*>(Handle(pixelSize));
    if (!f) return {};
    TextSize out;
    // Set before the runs are measured, so an empty line has full height too.
    out.height = static_cast<float>(TTF_FontLineSkip(f));
    for (const TextRun& run : Runs(utf8, pixelSize)) {
        // SDL_ttf wants a terminated string, which a piece of a string_view is not.
        std::string s(utf8.substr(run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(static_cast<TTF_Font*>(run.handle), s.c_str(), &w, &h) == 0) out.width += static_cast<float>(w);
    }
    return out;
}

float Font::LineHeight(float pixelSize) {
    auto* f = static_cast<TTF_Font*>(Handle(pixelSize));
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

float Font::Ascent(float pixelSize) {
    auto* f = static_cast<TTF_Font*>(Handle(pixelSize));
    return f ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
}

// Each newline-separated paragraph gives at least one line, so empty text gives one empty line and
// "ab\n" gives two. A maxWidth of 0 or less splits at newlines only.
std::vector<TextLine> Font::Wrap(std::string_view text, float pixelSize, float maxWidth) {
    std::vector<TextLine> lines;
    auto width = [&](size_t b, size_t e) { return MeasureLine(text.substr(b, e - b), pixelSize).width; };
    size_t para = 0;
    while (true) {
        size_t nl = text.find('\n', para);
        size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        if (maxWidth <= 0) {
            lines.push_back({para, paraEnd, width(para, paraEnd)});
        } else {
            // Break opportunities: (end of this line, start of the next), in order.
            struct Break {
                size_t end, next;
            };
            std::vector<Break> breaks;
            std::vector<size_t> charStarts;  // for breaking a word that is wider than a line
            size_t i = para;
            uint32_t prev = 0;
            while (i < paraEnd) {
                size_t start = i;
                uint32_t cp = NextCodePoint(text, i);
                if (i > paraEnd) i = paraEnd;
                charStarts.push_back(start);
                if (IsSpace(cp)) {
                    size_t j = i;
                    while (j < paraEnd) {
                        size_t k = j;
                        if (!IsSpace(NextCodePoint(text, k))) break;
                        j = k;
                    }
                    // The line ends before the space and the next one starts after the spaces that
                    // follow: "ab cd" gives {2, 3}.
                    breaks.push_back({start, j});
                } else if (start > para && !NoBreakBefore(cp) && (IsCjk(cp) || IsCjk(prev)) && !IsSpace(prev)) {
                    breaks.push_back({start, start});
                }
                prev = cp;
            }
            size_t lineStart = para;
            size_t bi = 0;
            while (true) {
                // Skip breaks that are not after the line start.
                while (bi < breaks.size() && breaks[bi].end <= lineStart && breaks[bi].next <= lineStart) ++bi;
                if (width(lineStart, paraEnd) <= maxWidth) {
                    size_t e = paraEnd;
                    lines.push_back({lineStart, e, width(lineStart, e)});
                    break;
                }
                // The last break whose line fits.
                long best = -1;
                for (size_t k = bi; k < breaks.size(); ++k) {
                    // A leading space gives a break such as {0, 1}, which gets past the skip loop
                    // above; taking it would produce an empty line.
                    if (breaks[k].end <= lineStart) continue;
                    if (width(lineStart, breaks[k].end) <= maxWidth) best = static_cast<long>(k);
                    else break;
                }
                if (best >= 0) {
                    const Break& b = breaks[static_cast<size_t>(best)];
                    lines.push_back({lineStart, b.end, width(lineStart, b.end)});
                    lineStart = b.next;
                    bi = static_cast<size_t>(best) + 1;
                    // Spaces at the end of the paragraph can carry next to paraEnd; stopping here
                    // avoids an extra empty line.
                    if (lineStart >= paraEnd) break;
                    continue;
                }
                // No break fits: cut the word between characters, at least one character per line.
                auto cs = std::upper_bound(charStarts.begin(), charStarts.end(), lineStart);
                // The first character is taken without measuring, so every pass moves on even if
                // maxWidth is narrower than one character. If two characters of "abcd" fit, cut
                // starts at 1, grows to 2 and stays there because three are too wide.
                size_t cut = cs == charStarts.end() ? paraEnd : *cs;
                for (auto c = cs; c != charStarts.end(); ++c) {
                    size_t nextCut = (c + 1) == charStarts.end() ? paraEnd : *(c + 1);
                    if (width(lineStart, nextCut) <= maxWidth) cut = nextCut;
                    else break;
                }
                // A space right at the cut is dropped.
                size_t next = cut;
                while (next < paraEnd) {
                    size_t k = next;
                    if (!IsSpace(NextCodePoint(text, k))) break;
                    next = k;
                }
                lines.push_back({lineStart, cut, width(lineStart, cut)});
                // bi is left alone here; the skip loop at the top passes over the breaks that the
                // cut has overtaken.
                lineStart = next;
                if (lineStart >= paraEnd) break;
            }
        }
        if (nl == std::string_view::npos) break;
        // After a final newline para equals the text size, and one more pass adds the empty last
        // line.
        para = nl + 1;
    }
    return lines;
}

TextSize Font::MeasureBlock(std::string_view utf8, float pixelSize, float maxWidth, float lineSpacing) {
    auto lines = Wrap(utf8, pixelSize, maxWidth);
    TextSize out;
    for (auto& l : lines) out.width = std::max(out.width, l.width);
    // The spacing factor applies to the last line as well: three lines of height 20 at spacing 1.5
    // give 90.
    out.height = static_cast<float>(lines.size()) * LineHeight(pixelSize) * lineSpacing;
    return out;
}

}  // namespace engine
