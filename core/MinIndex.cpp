/*
 * Finds the position of the smallest value in one pass; on a tie the earliest position wins, so
 * {3, 1, 1} gives 1. An empty list is logged and answered with 0, which looks like a valid
 * position, so callers check for emptiness first.
 */
#include "data/MinIndex.h"

#include "engine/base/Log.h"

int MinIndex(const std::vector<int>& values) {
    if (values.empty()) {
        engine::Log::Error("GameManager::GetMinIndex: the array is empty");
        return 0;
    }
    int best = values[0], index = 0;
    for (int i = 1; i < static_cast<int>(values.size()); ++i) {
        if (values[i] < best) {
            best = values[i];
            index = i;
        }
    }
    return index;
}
