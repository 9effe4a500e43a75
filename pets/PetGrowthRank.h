#pragma once
#include "data/PetEnums.h"

// The grade of a growth rate. Rates outside 0.5..1.0 grade E. The boundaries are single-precision
// constants compared against the float rate, as the stat record keeps it.
PetStatRank GradeGrowthRate(float v);
