#pragma once
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // font pixel size, in view units
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;         // break lines at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Another colour for bytes [begin, end) of a text (rich text); later spans win where they overlap.
struct TextColorSpan {
    size_t begin = 0;
    size_t end = 0;
    Color color;
};

}  // namespace engine
