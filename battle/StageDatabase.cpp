/*
 * Fills the stage, dungeon and reward tables in code and answers questions about them. The
 * constructor runs the builders, which get species and spawn counts from StageInfo and reward
 * items from the item table, and then publishes the finished object. The queries only read:
 * experience splits a fixed sum over a wave's spawn counts, and a hunt quota adds one boss to the
 * counts of the whole row.
 */
#include "data/StageDatabase.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "data/ItemDatabase.h"

namespace {

// An item missing from the table is logged and left out; the list is then shorter, but its other
// rewards still arrive.
void AddReward(StageResultInfo& info, EtcItemId eId, int nCount) {
    std::optional<Item> item = ItemDatabase::Get().GetItemInfo(static_cast<int>(eId));
    if (!item) {
        engine::Log::Error("StageDatabase: reward item " + std::to_string(static_cast<int>(eId)) +
                           " is not in the item table");
        return;
    }
    info.AddItem(std::move(*item), nCount);
}

// The same box id is asked for in several ratings, so the row is found by id and rating together.
void AddBoxReward(StageResultInfo& info, int nBoxId, ItemRating eRating) {
    const Item* row = ItemDatabase::Get().GetItemInfo(nBoxId, eRating);
    if (!row) {
        engine::Log::Error("StageDatabase: reward box " + std::to_string(nBoxId) + " of rating " +
                           std::to_string(static_cast<int>(eRating)) + " is not in the item table");
        return;
    }
    info.AddItem(row->ShallowCopy(), 1);
}

std::vector<StageInfo> BuildNormalStages() {
    std::vector<StageInfo> rows;
    rows.reserve(StageDatabase::kNormalStageCount);
    for (int i = 0; i < StageDatabase::kNormalStageCount; ++i) rows.emplace_back(i, false);
    return rows;
}

// i is the stage index from 0, and the integer divisions make the amounts rise in steps. Index 0
// pays 8 upgrade stones, 5 skill upgrade stones, 100 gold and 10 pet experience; index 79 pays 47,
// 31, 290 and 140.
std::vector<StageResultInfo> BuildNormalRewards() {
    std::vector<StageResultInfo> lists(StageDatabase::kNormalStageCount);
    for (int i = 0; i < StageDatabase::kNormalStageCount; ++i) {
        StageResultInfo& info = lists[static_cast<size_t>(i)];
        AddReward(info, EtcItemId::EXP, 10);
        AddReward(info, EtcItemId::UpgradeStone, i / 2 + 8);
        AddReward(info, EtcItemId::SkillUpgradeStone, i / 3 + 5);
        AddReward(info, EtcItemId::Gold, 100 + 10 * (i / 4));
        AddReward(info, EtcItemId::PetExp, 10 + 5 * (i / 3));
        // Every ten stages the box tier rises; the second half of each ten gives the Rare box.
        AddBoxReward(info, static_cast<int>(EtcItemId::T1Box) + i / 10,
                     i % 10 < 5 ? ItemRating::Normal : ItemRating::Rare);
    }
    return lists;
}

std::vector<StageInfo> BuildDailyDungeons() {
    std::vector<StageInfo> rows;
    rows.reserve(StageDatabase::kDailyDungeonCount);
    for (int d = 0; d < StageDatabase::kDailyDungeonCount; ++d) rows.emplace_back(d, true);
    return rows;
}

std::vector<StageResultInfo> BuildDailyRewards() {
    struct OwnItem {
        EtcItemId eId;
        int nCount;
    };
    // In DailyStageType order: each dungeon pays its own material, then gold.
    constexpr OwnItem kOwn[StageDatabase::kDailyDungeonCount] = {
        {EtcItemId::PetExp, 100},
        {EtcItemId::UpgradeStone, 40},
        {EtcItemId::SkillUpgradeStone, 40},
        {EtcItemId::ShieldUpgradeStone, 20},
    };
    std::vector<StageResultInfo> lists(StageDatabase::kDailyDungeonCount);
    for (int d = 0; d < StageDatabase::kDailyDungeonCount; ++d) {
        AddReward(lists[static_cast<size_t>(d)], kOwn[d].eId, kOwn[d].nCount);
        AddReward(lists[static_cast<size_t>(d)], EtcItemId::Gold, 100);
    }
    return lists;
}

StageInfo BuildLegendPetDungeon() {
    StageInfo row;
    row.listMonsterTypeList = {PetType::Demon, PetType::Fairy, PetType::EarthGolem};
    row.nStageMonsterLevel = 30;
    // Needs the species list filled first: the count table takes both its columns and its divisor
    // from it.
    row.SetSpawnCount_SpecialDungeon();
    // The boss is the legend pet of the period, written in by the hub.
    return row;
}

StageResultInfo BuildLegendPetRewards() {
    StageResultInfo info;
    AddReward(info, EtcItemId::EXP, 30);
    AddReward(info, EtcItemId::Gold, 100);
    AddReward(info, EtcItemId::PetExp, 100);
    return info;
}

StageInfo BuildEquipmentDungeon() {
    StageInfo row;
    row.eBossMonsterType = PetType::Unicorn;
    row.listMonsterTypeList = {PetType::KnightSpecter, PetType::SpearmanSpecter, PetType::TheifSpecter};
    row.SetSpawnCount_SpecialDungeon();
    // Level stays 0: the battle sets its copy's level from the chosen dungeon level.
    return row;
}

// Level k pays box T1Box + k, so the box ids must follow one another without a gap. The normal
// stages reach the same last box at index 79, where 79 / 10 = 7.
std::vector<StageResultInfo> BuildEquipmentRewards() {
    std::vector<StageResultInfo> lists(StageDatabase::kSpecialEquipmentLevelCount);
    for (int k = 0; k < StageDatabase::kSpecialEquipmentLevelCount; ++k) {
        StageResultInfo& info = lists[static_cast<size_t>(k)];
        AddReward(info, EtcItemId::EXP, 20);
        AddReward(info, EtcItemId::Gold, 100);
        AddBoxReward(info, static_cast<int>(EtcItemId::T1Box) + k, ItemRating::Epic);
    }
    return lists;
}

}  // namespace

// Most of these members are const, so they can only be filled here and not in the body. The
// builders already query the item table at this point.
StageDatabase::StageDatabase()
    : listStageInfo(BuildNormalStages()),
      listStageResultInfo(BuildNormalRewards()),
      listStageInfo_DailyDungeon(BuildDailyDungeons()),
      listStageResultInfo_DailyDungeon(BuildDailyRewards()),
      listStageInfo_SpecialDungeon(BuildLegendPetDungeon()),
      listStageResultInfo_SpecialDungeon(BuildLegendPetRewards()),
      listStageInfo_SpecialEquipmentDungeon(BuildEquipmentDungeon()),
      listStageResultInfo_SpecialEquipmentDungeon(BuildEquipmentRewards()) {
    // Comes last, so that whoever reaches the table through the instance finds its lists complete.
    Publish();
}

StageDatabase::~StageDatabase() = default;

// Wave 0 of stage index 0 has two species with 2 monsters each, so a kill there is worth 100 / 4 =
// 25. Only the normal list is read; a daily dungeon's index would be taken for a normal stage.
float StageDatabase::GetMonsterExp(int nStage, int nWaveCount) const {
    if (nStage < 0 || nStage >= static_cast<int>(listStageInfo.size())) {
        engine::Log::Error("GetMonsterExp: no stage " + std::to_string(nStage));
        return 0.0f;
    }
    const int count = listStageInfo[static_cast<size_t>(nStage)].GetWaveMonsterCount(nWaveCount);
    // A wave outside the row also counts 0, so this check covers a bad wave number as well as the
    // division by zero.
    if (count <= 0) {
        engine::Log::Error("GetMonsterExp: stage " + std::to_string(nStage) + " has no monsters in wave " +
                           std::to_string(nWaveCount));
        return 0.0f;
    }
    return 100.0f / static_cast<float>(count);
}

// Experience and hunt quota both choose their row here, so they agree on which dungeon is played;
// the pet flag wins if both are set.
const StageInfo* StageDatabase::SpecialDungeonRow(bool bIsSpecialPetDungeon, bool bIsSpecialEquipmentDungeon) const {
    if (bIsSpecialPetDungeon) return &listStageInfo_SpecialDungeon;
    if (bIsSpecialEquipmentDungeon) return &listStageInfo_SpecialEquipmentDungeon;
    return nullptr;
}

// Wave 0 of either special dungeon has three species with 1 monster each, so a kill there gives
// 125 / 3, about 41.7.
float StageDatabase::GetMonsterExp_SpecialDungeon(int nWaveCount, bool bIsSpecialPetDungeon,
                                                  bool bIsSpecialEquipmentDungeon) const {
    const StageInfo* row = SpecialDungeonRow(bIsSpecialPetDungeon, bIsSpecialEquipmentDungeon);
    if (!row) {
        engine::Log::Error("GetMonsterExp_SpecialDungeon: no special dungeon is being played");
        return 0.0f;
    }
    const int count = row->GetWaveMonsterCount(nWaveCount);
    if (count <= 0) {
        engine::Log::Error("GetMonsterExp_SpecialDungeon: no monsters in wave " + std::to_string(nWaveCount));
        return 0.0f;
    }
    return 125.0f / static_cast<float>(count);
}

// The flag picks the list, so one nStage can name two rows: 3 is the fourth daily dungeon or
// normal stage 4.
int StageDatabase::GetTotalMonsterCount(int nStage, bool bIsDailyDungeon) const {
    const std::vector<StageInfo>& list = bIsDailyDungeon ? listStageInfo_DailyDungeon : listStageInfo;
    int total = 1;  // the boss
    if (nStage < 0 || nStage >= static_cast<int>(list.size())) {
        engine::Log::Error("GetTotalMonsterCount: no " + std::string(bIsDailyDungeon ? "daily dungeon " : "stage ") +
                           std::to_string(nStage));
    } else {
        total += list[static_cast<size_t>(nStage)].GetTotalSpawnCount();
    }
    engine::Log::Info("GetTotalMonsterCount : " + std::to_string(total));
    return total;
}

int StageDatabase::GetTotalSpecialDungeonMonsterCount(bool bIsSpecialPetDungeon, bool bIsSpecialEquipmentDungeon) const {
    const StageInfo* row = SpecialDungeonRow(bIsSpecialPetDungeon, bIsSpecialEquipmentDungeon);
    const int total = 1 + (row ? row->GetTotalSpawnCount() : 0);
    engine::Log::Info("GetTotalSpecialDungeonMonsterCount : " + std::to_string(total));
    return total;
}

const StageResultInfo* StageDatabase::GetSpecialEquipmentDungeonResultInfo(int nLevel) const {
    if (nLevel < 0 || nLevel >= static_cast<int>(listStageResultInfo_SpecialEquipmentDungeon.size())) {
        engine::Log::Warning("GetSpecialEquipmentDungeonResultInfo: no rewards for equipment-dungeon level " +
                             std::to_string(nLevel));
        return nullptr;
    }
    // Points into a const vector that is never resized, so it stays valid as long as the table
    // itself.
    return &listStageResultInfo_SpecialEquipmentDungeon[static_cast<size_t>(nLevel)];
}
