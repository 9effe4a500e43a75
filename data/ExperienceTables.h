#pragma once
#include <cstddef>
#include <vector>

// The experience tables of the account (100 levels) and of pets (200 levels).
class ExperienceTables {
public:
    // Experience needed to leave level j + 1 (j counted from 0): 5j(j/9 + 1) + 10(j + 1),
    // with j/9 the integer quotient.
    static int NeedExp(int j);

    // Entries 0 .. nLevelCount - 1 of that rule; empty for a count below 1.
    static std::vector<int> Build(int nLevelCount);
};
