#pragma once
#include <cstddef>
#include <string_view>

namespace server {

// The deepest nesting of arrays and objects in a JSON text, found by scanning its bytes without
// building anything, so a hostile body can be refused before any recursive code walks it.
// Scanning stops once the depth passes `stopAbove`. Text inside strings is not counted.
size_t JsonNestingDepth(std::string_view text, size_t stopAbove);

}  // namespace server
