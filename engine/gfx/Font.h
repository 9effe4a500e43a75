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

// The game's font (Latin, Hangul and Japanese in one face) and text measurement. Works without a
// window or renderer: SDL_ttf is initialised on its own, so text measures the same headless.
// Sizes are pixel sizes, rounded to whole pixels (at least 1). Main thread only.
class Font {
public:
    // The first *.ttf under <assets>/fonts (by name), else Debian's NanumGothic; loaded on first use.
    static Font& Default();
    // Where the default font is looked for; empty when none was found.
    static std::filesystem::path FindFontFile();

    explicit Font(std::filesystem::path file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when the file could not be opened (logged once); measurements are then zero.
    bool Loaded();
    const std::filesystem::path& File() const { return file_; }

    // Width of one line (no breaking) and the font's line height at that size.
    TextSize MeasureLine(std::string_view utf8, float pixelSize);
    float LineHeight(float pixelSize);
    float Ascent(float pixelSize);

    // Lines for a maximum width (maxWidth <= 0: break only at '\n'). Latin text breaks at spaces
    // (the space at a break is dropped), Korean and Japanese between any two characters; a word
    // wider than the line is broken between characters. An empty text gives one empty line.
    std::vector<TextLine> Wrap(std::string_view utf8, float pixelSize, float maxWidth);
    // The size of the wrapped block: widest line, lines × line height × lineSpacing.
    TextSize MeasureBlock(std::string_view utf8, float pixelSize, float maxWidth = 0, float lineSpacing = 1);

    // The SDL_ttf font (TTF_Font*) at a size; null when not loaded. For the renderer.
    void* Handle(float pixelSize);
    static int PixelSize(float pixelSize);

private:
    std::filesystem::path file_;
    std::map<int, void*> sizes_;
    bool failed_ = false;
};

}  // namespace engine
