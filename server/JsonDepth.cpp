/*
 * Measures nesting in one pass with a single counter; brackets are counted, not matched by kind.
 */
#include "server/JsonDepth.h"

namespace server {

size_t JsonNestingDepth(std::string_view text, size_t stopAbove) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // With stopAbove 2, the text [[[ returns 3 at its third bracket.
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace server
