#pragma once
#include <array>
#include <vector>

// What the upgrade screen charges for equipment-slot and shield levels, and the all-slots plan.
// Sums are 64-bit: a price that passes an int balance is simply never affordable.
namespace upgradeprices {

struct Cost {
    long long nGold = 0;
    long long nStone = 0;  // upgrade stones for a slot, shield upgrade stones for the shield
    bool operator==(const Cost&) const = default;
};

// The gold part of a level's price without the base 100: the sum of 4i + 4 (slots) and of
// 350i + 350 (shield) for i = 0 .. nCurLevel - 1. 0 at level 0 and below.
[[nodiscard]] long long GetNeedGold(int nCurLevel);
[[nodiscard]] long long GetNeedGoldShield(int nCurLevel);

// One level bought at nCurLevel: slots GetNeedGold + 100 gold and 3L + 1 stones, the shield
// GetNeedGoldShield + 100 gold and 8L + 2 stones.
[[nodiscard]] Cost EquipLevel(int nCurLevel);
[[nodiscard]] Cost ShieldLevel(int nCurLevel);
// nCount levels in a row from nCurLevel: the single prices at nCurLevel .. nCurLevel + nCount - 1.
[[nodiscard]] Cost EquipLevels(int nCurLevel, int nCount);
[[nodiscard]] Cost ShieldLevels(int nCurLevel, int nCount);

// The all-slots purchase: one level at a time, always on the slot with the lowest planned level
// (the lowest slot on a tie, empty slots included), for as long as both balances cover the sum.
struct AllSlotsPlan {
    std::vector<int> nLevels;   // the planned level of every slot
    Cost total;                 // what the planned levels cost together
    std::vector<int> order;     // the slot raised at each step, in order
};
[[nodiscard]] AllSlotsPlan PlanAllSlots(const std::vector<int>& nPlayerEquipUpgradeValue, long long nCurGold,
                                        long long nCurUpgradeStone);

}  // namespace upgradeprices
