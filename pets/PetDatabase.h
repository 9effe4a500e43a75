#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "data/PetEnums.h"
#include "data/PetStat.h"

// The catalogue of species: one stat row per species a player can own, in the fixed order that
// is the pet index everywhere (owned-pet records, summon slots, saved data), plus the four
// daily-dungeon bosses. Built once; rows are read-only for everyone, callers copy them first.
class PetDatabase : public engine::Component, public engine::SingleInstance<PetDatabase> {
public:
    PetDatabase();
    ~PetDatabase() override;
    PetDatabase(const PetDatabase&) = delete;
    PetDatabase& operator=(const PetDatabase&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Read-only views of the rows.
    const std::vector<PetStat>& petList = petList_;
    const std::vector<PetStat>& petBossMonsterList = petBossMonsterList_;

    int nNormalPetCount = 0;
    int nRarePetCount = 0;
    int nUniquePetCount = 0;
    int nLegendPetCount = 0;
    int nEpicPetCount = 0;
    int nMaxPetStatBoosterCount = 200;

    // First row of that species, or null when the species has no row.
    const PetStat* GetPetInfo(PetType type) const;
    // First boss row whose eType holds that BossMonsterType value, or null.
    const PetStat* GetBossMonsterInfo(PetType type) const;
    const PetStat* GetBossMonsterInfo(int type) const { return GetBossMonsterInfo(static_cast<PetType>(type)); }
    // Index of the first row of that species in petList; -1 when none.
    int GetPetIndex(PetType type) const;
    // A random species of that rating that is drawable and not mixed, gacha- or drop-only;
    // PetType::Error when the rating has none (Epic).
    PetType GetRandomPetTypeWihtoutMix(PetRating rating) const;
    // A random Legend species other than eCurPetType; PetType::Error when none is left.
    PetType GetRandomLegendPet(PetType eCurPetType) const;

    void SetDatabase();

private:
    friend class engine::SingleInstance<PetDatabase>;
    // Builds the rows on first publication.
    void Publish();

    std::vector<PetStat> petList_;
    std::vector<PetStat> petBossMonsterList_;
    bool bIsBuilt_ = false;
};
