#pragma once
#include <array>

// Integer constants several subsystems share.
class GlobalInt {
public:
    // Account level from which each hero skill opens, indexed by PlayerSkillType.
    static constexpr std::array<int, 10> nSkillOpenLevel = {0, 0, 0, 5, 7, 9, 12, 15, 18, 20};
};
