#pragma once
#include <vector>

// Index of the first smallest value; 0 (logged) for an empty list.
[[nodiscard]] int MinIndex(const std::vector<int>& values);
