#pragma once
#include <vector>

#include "data/PetEnums.h"

// One battle row: its monster species, boss, monster level and spawn grid.
class StageInfo {
public:
    static constexpr int kWaveCount = 8;
    static constexpr int kNormalStageCount = 80;
    static constexpr int kDailyDungeonCount = 4;

    // Index of the row in its list, from 0; the spawn rule reads it. 0 in the special rows.
    int nStageNumber = 0;
    // The ordinary species, 2 or 3, in a fixed order; a species may appear twice.
    std::vector<PetType> listMonsterTypeList;
    // The boss. Daily rows hold a BossMonsterType value (0..3) here instead.
    PetType eBossMonsterType = PetType::BrownBear;
    // [wave][species index]: how many of that species come in that wave. Empty = no grid.
    std::vector<std::vector<int>> nMonsterSpawnCountList;
    int nStageMonsterLevel = 0;
    bool bIsDailyDungeon = false;

    // An empty row: no species, boss BrownBear, no grid, level 0, not daily.
    StageInfo() = default;
    // A normal row (nIndex 0..79) or, with the flag, a daily row (nIndex 0..3; from 4 up the
    // normal table's species are used). An index outside 0..79 gets no species and boss 0.
    StageInfo(int nIndex, bool bIsDailyDungeon);

    // The grid of a normal or daily row, from its species count, number and flag.
    void SetSpawnCount();
    // The grid of a special-dungeon row.
    void SetSpawnCount_SpecialDungeon();

    // Copies boss, species, grid (none when this row has none) and level into stageInfo, which
    // keeps its own number and daily flag. Battles work on such copies, never on table rows.
    void Copy(StageInfo& stageInfo) const;

    bool HasSpawnGrid() const { return !nMonsterSpawnCountList.empty(); }
    // Monsters of one wave (the sum of its grid row); 0 for a wave the grid lacks.
    int GetWaveMonsterCount(int nWave) const;
    // Monsters of all waves (the sum of the whole grid).
    int GetTotalSpawnCount() const;
};
