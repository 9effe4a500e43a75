#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/TextStyle.h"

namespace engine {

// Colour tags in label texts: <color=name>...</color> and <color=#rrggbb> / <color=#rrggbbaa>,
// nested, each closed by </color>. A tag that is not a valid colour tag, an opening tag never
// closed and a closing tag with nothing open are shown as they are written.
struct RichText {
    struct Result {
        std::string text;                   // the shown text, tags removed
        std::vector<TextColorSpan> spans;   // byte ranges of `text` in tag colours, in order, disjoint
    };
    static Result Parse(std::string_view source);
    // A colour name (lime, cyan, magenta, red, orange, yellow, white, black, green, blue, grey,
    // gray, ...; any letter case) or #rrggbb / #rrggbbaa. False when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
