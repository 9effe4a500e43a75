/*
 * Rolls a pet's STR, DEX and INT growth rates from weighted bands and grades one of them, or their
 * mean, as a rank. SetGrowthRate makes three separate rolls, so the stats can land in different
 * bands; GetPetRank reads the stored results.
 */
#include "data/PetDataInfo.h"

#include "engine/text/Random.h"
#include "data/PetGrowthRank.h"

float PetDataInfo::RollGrowthRate(int b) {
    // 25% / 60% / 12% / 2.5% / 0.5%; the first two bands overlap and nothing lands in 0.75..0.8.
    if (b < 250) return engine::Random::Range(0.5f, 0.65f);
    if (b < 850) return engine::Random::Range(0.6f, 0.75f);
    if (b < 970) return engine::Random::Range(0.8f, 0.875f);
    if (b < 995) return engine::Random::Range(0.875f, 0.9f);
    return engine::Random::Range(0.9f, 1.0f);
}

void PetDataInfo::SetGrowthRate() {
    fStrGrowthRate = RollGrowthRate(engine::Random::Range(0, 1000));
    fDexGrowthRate = RollGrowthRate(engine::Random::Range(0, 1000));
    fIntGrowthRate = RollGrowthRate(engine::Random::Range(0, 1000));
}

PetStatRank PetDataInfo::GetPetRank(PetStatGrowthRate petStatType) const {
    float v;
    switch (petStatType) {
        case PetStatGrowthRate::Total:
            v = (fStrGrowthRate + fDexGrowthRate + fIntGrowthRate) / 3.0f;
            break;
        case PetStatGrowthRate::Str:
            v = fStrGrowthRate;
            break;
        case PetStatGrowthRate::Dex:
            v = fDexGrowthRate;
            break;
        case PetStatGrowthRate::Int:
            v = fIntGrowthRate;
            break;
        default:
            v = 0.5f;
            break;
    }
    // A rate still at its default 0 is graded by the saved fTotalGrowthRate instead; rolled rates
    // start at 0.5, so they don't take this path.
    if (v == 0.0f) v = fTotalGrowthRate;
    return GradeGrowthRate(v);
}
