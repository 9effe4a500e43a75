/*
 * Prices equipment and shield levels in gold and stones, and plans how far two balances can raise
 * all slots. The multi-level prices sum single steps through one template, while PlanAllSlots
 * keeps buying a step for the lowest slot in a copy of the levels.
 */
#include "data/UpgradePrices.h"

#include <string>

#include "data/MinIndex.h"
#include "engine/base/Log.h"

namespace upgradeprices {

// Closed form of 4 + 8 + ... + 4 L: level 10 gives 220, so EquipLevel(10) asks 320 gold and 31
// stones.
long long GetNeedGold(int nCurLevel) {
    if (nCurLevel <= 0) return 0;
    const long long l = nCurLevel;
    return 2 * l * (l + 1);
}

long long GetNeedGoldShield(int nCurLevel) {
    if (nCurLevel <= 0) return 0;
    const long long l = nCurLevel;
    return 175 * l * (l + 1);
}

Cost EquipLevel(int nCurLevel) { return {GetNeedGold(nCurLevel) + 100, 3LL * nCurLevel + 1}; }

Cost ShieldLevel(int nCurLevel) { return {GetNeedGoldShield(nCurLevel) + 100, 8LL * nCurLevel + 2}; }

namespace {
template <typename Single>
Cost Levels(int nCurLevel, int nCount, Single single) {
    Cost total;
    // Three equipment steps from level 0 cost 100 + 104 + 112 = 316 gold and 1 + 4 + 7 = 12
    // stones.
    for (int i = 0; i < nCount; ++i) {
        const Cost c = single(nCurLevel + i);
        total.nGold += c.nGold;
        total.nStone += c.nStone;
    }
    return total;
}
}  // namespace

Cost EquipLevels(int nCurLevel, int nCount) { return Levels(nCurLevel, nCount, EquipLevel); }

Cost ShieldLevels(int nCurLevel, int nCount) { return Levels(nCurLevel, nCount, ShieldLevel); }

AllSlotsPlan PlanAllSlots(const std::vector<int>& nPlayerEquipUpgradeValue, long long nCurGold,
                          long long nCurUpgradeStone) {
    AllSlotsPlan plan;
    plan.nLevels = nPlayerEquipUpgradeValue;
    if (plan.nLevels.empty()) return plan;
    // Every step costs at least 100 gold, so the loop ends; a later step is never cheaper.
    for (;;) {
        const int k = MinIndex(plan.nLevels);
        const Cost step = EquipLevel(plan.nLevels[static_cast<size_t>(k)]);
        const long long gold = plan.total.nGold + step.nGold;
        const long long stone = plan.total.nStone + step.nStone;
        engine::Log::Debug("현재 골드 / 필요 골드 : " + std::to_string(nCurGold) + " / " + std::to_string(gold));
        engine::Log::Debug("현재 강화석 / 필요 강화석 : " + std::to_string(nCurUpgradeStone) + " / " +
                           std::to_string(stone));
        // Tested before the step is booked, so the plan stays within both balances. With levels
        // {1, 0}, 150 gold and 50 stones, slot 1 rises for 100 gold, the next step would bring the
        // total to 204, and order ends as {1}.
        if (nCurGold < gold || nCurUpgradeStone < stone) break;
        plan.total = {gold, stone};
        ++plan.nLevels[static_cast<size_t>(k)];
        plan.order.push_back(k);
    }
    return plan;
}

}  // namespace upgradeprices
