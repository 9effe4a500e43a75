#pragma once
#include <array>
#include <span>

#include "data/PlayerUpgradeEffect.h"

// Bonuses of the equipment-slot and shield upgrade levels. Pure functions of the levels, so
// that the hub's CalculationForUpgradeValue / CalculationForShieldUpgradeValue only pass the
// hero's current levels in.
class UpgradeFormulas {
public:
    static constexpr int kSlotCount = 6;  // Armor .. Necklace, index = EquipType

    // One slot (an EquipType value 0..5) at an upgrade level. Level 0 or below gives zeros;
    // a slot outside 0..5 gets only the start-meat bonus every slot has, and a logged error.
    static PlayerEquipUpgradeEffect CalculationForUpgradeValue(int nSlot, int nLevel);

    // All six slots from the hero's per-slot levels, each raised by one when bIsNextLevel.
    // Slots the span does not reach count as level 0.
    static std::array<PlayerEquipUpgradeEffect, kSlotCount> CalculationForUpgradeValue(
        std::span<const int> nPlayerEquipUpgradeValue, bool bIsNextLevel);

    // The shield at an upgrade level (no cap here; the upgrade screen enforces the maximum).
    static PlayerShieldUpgradeEffect CalculationForShieldUpgradeValue(int nLevel);
};
