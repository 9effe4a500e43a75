/*
 * Builds a table of integers, one per index from 0.
 */
#include "data/ExperienceTables.h"

int ExperienceTables::NeedExp(int j) {
    // Integer division makes steps: j = 8 gives 130, j = 9 gives 190.
    return 5 * j * (j / 9 + 1) + 10 * (j + 1);
}

std::vector<int> ExperienceTables::Build(int nLevelCount) {
    std::vector<int> table;
    if (nLevelCount < 1) return table;
    table.reserve(static_cast<size_t>(nLevelCount));
    for (int j = 0; j < nLevelCount; ++j) table.push_back(NeedExp(j));
    return table;
}
