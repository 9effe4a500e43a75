#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextSize {
    float width = 0;
    float height = 0;
};

// One laid-out line: bytes [begin, end) of the source text (the break itself excluded).
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

// A stretch of one line drawn with one face: bytes [begin, end) and the SDL_ttf font (TTF_Font*).
struct TextRun {
    size_t begin = 0;
    size_t end = 0;
    void* handle = nullptr;
};

// The game's font and text measurement. The main face (Latin, Hangul, kana and the Hanja forms)
// lacks many Japanese kanji (体, 経, 験 ...): each character it lacks comes from the fallback face
// instead, when that has it. Works without a window or renderer: SDL_ttf is initialised on its
// own, so text measures the same headless. Sizes are pixel sizes, rounded to whole pixels
// (at least 1). Main thread only.
class Font {
public:
    // The first *.ttf under <assets>/fonts (by name), else Debian's NanumGothic, with IPA Gothic as
    // the fallback; each face is loaded on first use.
    static Font& Default();
    // Where the default font is looked for; empty when none was found.
    static std::filesystem::path FindFontFile();

    // An empty fallback means none; a fallback that cannot be opened is logged once and the main
    // face then draws every character.
    explicit Font(std::filesystem::path file, std::filesystem::path fallback = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when the file could not be opened (logged once); measurements are then zero.
    bool Loaded();
    const std::filesystem::path& File() const { return file_; }

    // The line cut where the face changes, in order, covering it (none for an empty text); null
    // handles when the main face is not loaded. Runs of the fallback sit on the main face's baseline.
    std::vector<TextRun> Runs(std::string_view utf8, float pixelSize);

    // Width of one line (no breaking: the runs' widths added) and the font's line height at that size.
    TextSize MeasureLine(std::string_view utf8, float pixelSize);
    float LineHeight(float pixelSize);
    float Ascent(float pixelSize);

    // Lines for a maximum width (maxWidth <= 0: break only at '\n'). Latin text breaks at spaces
    // (the space at a break is dropped), Korean and Japanese between any two characters; a word
    // wider than the line is broken between characters. An empty text gives one empty line.
    std::vector<TextLine> Wrap(std::string_view utf8, float pixelSize, float maxWidth);
    // The size of the wrapped block: widest line, lines × line height × lineSpacing.
    TextSize MeasureBlock(std::string_view utf8, float pixelSize, float maxWidth = 0, float lineSpacing = 1);

    // The main face's SDL_ttf font (TTF_Font*) at a size; null when not loaded. For the renderer.
    void* Handle(float pixelSize);
    static int PixelSize(float pixelSize);

private:
    void* FallbackHandle(int size);

    std::filesystem::path file_;
    std::filesystem::path fallback_;
    std::map<int, void*> sizes_;
    std::map<int, void*> fallbackSizes_;
    bool failed_ = false;
    bool fallbackFailed_ = false;
};

}  // namespace engine
