/*
 * Turns equipment and shield levels into bonuses by adding one step per level, from step 0 to
 * level - 1. Whole-number bonuses are summed in 64 bits and saturated to int at the end, while
 * fractional ones add up directly as floats. A level of zero or less runs no step.
 */
#include "data/UpgradeFormulas.h"

#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "data/ItemEnums.h"

namespace {
// Equipment levels have no upper limit; a sum past the int range saturates instead of wrapping
// into a negative bonus.
int Saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Step 0 is divisible by every period, so the lower bound keeps it out. With period 5 the first
// hit is step 5, reached at level 6.
bool Periodic(int j, int period) {
    return j >= 2 && j % period == 0;
}
}  // namespace

PlayerEquipUpgradeEffect UpgradeFormulas::CalculationForUpgradeValue(int nSlot, int nLevel) {
    PlayerEquipUpgradeEffect effect;
    if (nSlot < 0 || nSlot >= kSlotCount) {
        engine::Log::Error("CalculationForUpgradeValue: no equipment slot " + std::to_string(nSlot));
    }
    const auto slot = static_cast<EquipType>(nSlot);
    long long hp = 0;
    long long maxMeat = 0;
    long long startMeat = 0;
    // Step by step in single precision, as the bonuses have always been summed.
    for (int j = 0; j < nLevel; ++j) {
        switch (slot) {
            case EquipType::Glove:
            case EquipType::Ring:
                // Level 3 adds 1.0 + 1.1 + 1.2 = 3.3.
                effect.fAddedAtk += 1.0f + static_cast<float>(j) / 10.0f;
                if (Periodic(j, 5)) effect.fAddedCriPer += 0.2f;
                break;
            case EquipType::Armor:
            case EquipType::Helmet:
                // Integer division raises the gain every second step: level 4 gives 10 + 10 + 11 +
                // 11 = 42.
                hp += j / 2 + 10;
                if (Periodic(j, 5)) effect.fAddedEnhanceDamagePer += 0.5f;
                break;
            case EquipType::Shoes:
            case EquipType::Necklace:
                // One for each of the first ten steps, then two: level 12 gives 14.
                maxMeat += j / 10 + 1;
                if (Periodic(j, 5)) effect.fAddedMeatCreateSpeed += 0.5f;
                break;
            default:
                break;
        }
        // Outside the switch, so it does not depend on the slot: level 7 counts steps 3 and 6.
        if (Periodic(j, 3)) ++startMeat;
    }
    effect.nAddedHp = Saturate(hp);
    effect.nAddedMaximumMeatAmount = Saturate(maxMeat);
    effect.nStartMeatAmount = Saturate(startMeat);
    return effect;
}

std::array<PlayerEquipUpgradeEffect, UpgradeFormulas::kSlotCount> UpgradeFormulas::CalculationForUpgradeValue(
    std::span<const int> nPlayerEquipUpgradeValue, bool bIsNextLevel) {
    std::array<PlayerEquipUpgradeEffect, kSlotCount> effects;
    for (int s = 0; s < kSlotCount; ++s) {
        // Slots beyond the end of the span count as level 0.
        int level = static_cast<size_t>(s) < nPlayerEquipUpgradeValue.size() ? nPlayerEquipUpgradeValue[s] : 0;
        // At INT_MAX the level stays put, as incrementing it would overflow.
        if (bIsNextLevel && level < INT_MAX) ++level;
        effects[s] = CalculationForUpgradeValue(s, level);
    }
    return effects;
}

PlayerShieldUpgradeEffect UpgradeFormulas::CalculationForShieldUpgradeValue(int nLevel) {
    PlayerShieldUpgradeEffect effect;
    long long hp = 0;
    for (int i = 0; i < nLevel; ++i) {
        // Level 3 gives 50 + 55 + 60 = 165; the 64-bit factor keeps the product from overflowing
        // at high levels.
        hp += 50 + 5LL * i;
        effect.fDef += 0.5f;
        if (Periodic(i, 3)) effect.fReflexDamage += 1.5f;
    }
    effect.nAddedHp = Saturate(hp);
    return effect;
}
