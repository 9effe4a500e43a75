#pragma once
#include <vector>

#include "data/StageInfo.h"
#include "data/StageResultInfo.h"
#include "engine/core/SingleInstance.h"

// The stage tables: 80 normal stages, 4 daily dungeons, the legend-pet dungeon and the
// equipment dungeon with its 8 levels, each with its reward list. Built in code when the table
// is created and kept for the process lifetime. Rows are read by the stage screens and copied
// (StageInfo::Copy) by the battles; the only field that changes later is the legend-pet
// dungeon's boss, the legend pet of the current period.
class StageDatabase : public engine::SingleInstance<StageDatabase> {
public:
    static constexpr int kNormalStageCount = StageInfo::kNormalStageCount;
    static constexpr int kDailyDungeonCount = StageInfo::kDailyDungeonCount;
    static constexpr int kSpecialEquipmentLevelCount = 8;

    // Builds every row and reward list (the item table must be reachable) and publishes the
    // table (engine::SingleInstance: instance, Get()).
    StageDatabase();
    ~StageDatabase();
    StageDatabase(const StageDatabase&) = delete;
    StageDatabase& operator=(const StageDatabase&) = delete;

    const std::vector<StageInfo> listStageInfo;                      // index = stage number - 1
    const std::vector<StageResultInfo> listStageResultInfo;          // same index
    const std::vector<StageInfo> listStageInfo_DailyDungeon;         // index = DailyStageType
    const std::vector<StageResultInfo> listStageResultInfo_DailyDungeon;
    // The one legend-pet dungeon row. Its boss is written by the hub when the legend pet of
    // the period is set; nothing else in it changes.
    StageInfo listStageInfo_SpecialDungeon;
    const StageResultInfo listStageResultInfo_SpecialDungeon;
    const StageInfo listStageInfo_SpecialEquipmentDungeon;
    const std::vector<StageResultInfo> listStageResultInfo_SpecialEquipmentDungeon;  // index = level 0..7

    // Experience of one kill in wave nWaveCount of normal stage nStage (index from 0): 100 shared
    // among the wave's monsters. 0, with a logged error, for a stage or wave without monsters.
    float GetMonsterExp(int nStage, int nWaveCount) const;
    // The same with 125 for the special dungeon that is being played: the legend-pet dungeon
    // when bIsSpecialPetDungeon, otherwise the equipment dungeon when
    // bIsSpecialEquipmentDungeon; 0 when neither is played.
    float GetMonsterExp_SpecialDungeon(int nWaveCount, bool bIsSpecialPetDungeon,
                                       bool bIsSpecialEquipmentDungeon) const;
    // Hunt quota of a normal or daily row: its monsters plus the boss. An unknown row counts
    // only the boss (logged).
    int GetTotalMonsterCount(int nStage, bool bIsDailyDungeon) const;
    // Hunt quota of the special dungeon being played; 1 when neither is played.
    int GetTotalSpecialDungeonMonsterCount(bool bIsSpecialPetDungeon, bool bIsSpecialEquipmentDungeon) const;

    // The reward list of an equipment-dungeon level, or null for a level without one: the clear
    // level reaches 8 once every level is beaten, but only levels 0..7 have rewards.
    const StageResultInfo* GetSpecialEquipmentDungeonResultInfo(int nLevel) const;

private:
    const StageInfo* SpecialDungeonRow(bool bIsSpecialPetDungeon, bool bIsSpecialEquipmentDungeon) const;
};
