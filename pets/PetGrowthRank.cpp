/*
 * Turns a growth rate into a letter grade through a ladder of rising upper bounds, where the first
 * bound above the rate decides.
 */
#include "data/PetGrowthRank.h"

PetStatRank GradeGrowthRate(float v) {
    if (v < 0.5f || v > 1.0f) return PetStatRank::E;  // also NaN falls through to E below
    if (v < 0.525f) return PetStatRank::E;
    if (v < 0.55f) return PetStatRank::EPlus;
    if (v < 0.575f) return PetStatRank::D;
    if (v < 0.6f) return PetStatRank::DPlus;
    if (v < 0.625f) return PetStatRank::C;
    // The bound is exclusive: 0.65f itself is not CPlus but B.
    if (v < 0.65f) return PetStatRank::CPlus;
    if (v < 0.7f) return PetStatRank::B;
    if (v < 0.75f) return PetStatRank::BPlus;
    if (v < 0.8f) return PetStatRank::A;
    if (v < 0.85f) return PetStatRank::APlus;
    if (v < 0.875f) return PetStatRank::S;
    if (v < 0.9f) return PetStatRank::SPlus;
    if (v < 0.95f) return PetStatRank::SS;
    if (v <= 1.0f) return PetStatRank::SSPlus;
    return PetStatRank::E;
}
