#pragma once
#include <array>

#include "data/PetEnums.h"

// The player's progress with one species: the record at index i of GameManager.petDataInfoList
// belongs to PetDatabase.petList[i]. It holds no stats; PetStat::SetPetStat computes them from it.
class PetDataInfo {
public:
    static constexpr int kRuneSlotCount = 6;
    static constexpr int kMaxAwakeCount = 10;

    bool bIsOpenPet = false;
    int nAwakeCount = 0;
    int nLevel = 1;
    float fStrGrowthRate = 0.0f;
    float fDexGrowthRate = 0.0f;
    float fIntGrowthRate = 0.0f;
    float fTotalGrowthRate = 0.0f;  // saved as it is; the live mean is PetStat::fTotalGrowthRate
    int nDuplicateCount = 0;
    std::array<int, kRuneSlotCount> nRuneId{};  // rune id per slot; 0 is an empty slot

    PetDataInfo() = default;
    bool operator==(const PetDataInfo&) const = default;

    // Rolls new STR, DEX and INT growth rates from the weighted bands.
    void SetGrowthRate();
    // Callers check the level cap.
    void LevelUp(int nAddLevel) { nLevel += nAddLevel; }
    void AddAwake() {
        if (nAwakeCount <= kMaxAwakeCount - 1) ++nAwakeCount;
    }
    void AddDuplicate() { ++nDuplicateCount; }
    // Callers check for a spare copy first.
    void SubDuplicate() { --nDuplicateCount; }
    PetStatRank GetPetRank(PetStatGrowthRate petStatType) const;

    // One growth rate rolled from a band roll b in 0..999 (exposed so the bands can be checked).
    static float RollGrowthRate(int nBandRoll);
};
