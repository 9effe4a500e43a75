// Applying a loaded player record. A record may come from an older game, a damaged save or another
// hand: every scalar that indexes something is clamped to its range and every array is padded or cut
// to the size the hub gave it at start-up, so that nothing later reads outside an array. Each repair
// is logged.
#include <algorithm>
#include <optional>
#include <string>

#include "data/UserData.h"
#include "battle/Player.h"
#include "data/PlayerSkillDatabase.h"
#include "data/StageDatabase.h"
#include "data/MissionDatabase.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "data/GlobalInt.h"
#include "core/LocaleManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"
#include "data/RuneInventory.h"
#include "data/PetDatabase.h"

namespace {

void Repaired(const std::string& what) { engine::Log::Warning("SetUserData: " + what); }

int Clamped(const char* name, int value, int lo, int hi) {
    const int fixed = std::clamp(value, lo, hi);
    if (fixed != value) Repaired(std::string(name) + " " + std::to_string(value) + " set to " + std::to_string(fixed));
    return fixed;
}

float Clamped01(const char* name, float value) {
    const float fixed = value >= 0.0f && value <= 1.0f ? value : (value > 1.0f ? 1.0f : 0.0f);  // NaN -> 0
    if (!(fixed == value)) Repaired(std::string(name) + " " + std::to_string(value) + " set to " + std::to_string(fixed));
    return fixed;
}

// Takes over the record's array, padded with `pad` or cut to `size`; a missing array keeps `current`.
template <class T>
std::vector<T> Fitted(const char* name, const std::optional<std::vector<T>>& loaded, const std::vector<T>& current,
                      size_t size, T pad) {
    if (!loaded) {
        Repaired(std::string(name) + " missing; the start-up values are kept");
        std::vector<T> kept = current;
        kept.resize(size, pad);
        return kept;
    }
    std::vector<T> v = *loaded;
    if (v.size() != size) {
        Repaired(std::string(name) + " had " + std::to_string(v.size()) + " entries, now " + std::to_string(size));
        v.resize(size, pad);
    }
    return v;
}

template <class T>
std::vector<T> Fitted(const char* name, const std::vector<T>& loaded, size_t size, T pad) {
    return Fitted<T>(name, std::optional<std::vector<T>>(loaded), loaded, size, pad);
}

// Entries that must be a pet index or -1 (empty).
void FitPetIndices(const char* name, std::vector<int>& v, int petCount) {
    for (int& i : v) {
        if (i < -1 || i >= petCount) {
            Repaired(std::string(name) + " entry " + std::to_string(i) + " is no pet; the slot is emptied");
            i = -1;
        }
    }
}

}  // namespace

void GameManager::SetUserData(const UserData& userData) {
    const int petCount = static_cast<int>(PetDatabase::Get().petList.size());
    // Sizes from the tables themselves, so a record applied before the hub's start is fitted too.
    const size_t skillCount = PlayerSkillDatabase::Get().listPlayerSkill.size();
    const size_t missionCount = static_cast<size_t>(MissionDatabase::Get().GetMissionCount());
    StageDatabase* stages = stageDatabase ? stageDatabase : &StageDatabase::Get();
    const size_t stageCount = stages->listStageInfo.size();
    const size_t dailyCount = stages->listStageInfo_DailyDungeon.size();

    // 1. Dates and the battle pass.
    timeGameDateNextMonday = userData.timeGameDateNextMonday;
    timeGameDate = userData.timeGameDate;
    timeLastUpdate = userData.timeLastUpdate;
    timeLastIdleRewardTime = userData.timeLastIdleRewardTime;
    timeBattlePassRemainingDays = userData.timeBattlePassRemainingDays;
    nBattlePassScore = std::max(0, userData.nBattlePassScore);
    // Saved with the record, so it is applied too: otherwise every restart reopened today's cap.
    nDailyBattlePassExp = Clamped("nDailyBattlePassExp", userData.nDailyBattlePassExp, 0, nBattlePassExpDailyLimit);

    // 2.
    bIsGetBattlePassReward_Premium =
        Fitted("bIsGetBattlePassReward_Premium", userData.bIsGetBattlePassReward_Premium, 20, false);
    bIsGetBattlePassReward_Normal =
        Fitted("bIsGetBattlePassReward_Normal", userData.bIsGetBattlePassReward_Normal, 10, false);

    // 3. Level, volumes and skills.
    nPlayerLevel = Clamped("nPlayerLevel", userData.nPlayerLevel, 1, nPlayerMaxLevel);
    nCurPlayerExp = Clamped("nCurPlayerExp", userData.nCurPlayerExp, 0, 1 << 30);
    fBGMScale = Clamped01("fBGMScale", userData.fBGMScale);
    fSFXScale = Clamped01("fSFXScale", userData.fSFXScale);
    bIsOpenSkill = Fitted("bIsOpenSkill", userData.bIsOpenSkill, bIsOpenSkill, skillCount, false);
    nPlayerSkillLevel = Fitted("nPlayerSkillLevel", userData.nPlayerSkillLevel, nPlayerSkillLevel, skillCount, 1);
    for (int& level : nPlayerSkillLevel) level = Clamped("nPlayerSkillLevel entry", level, 1, 1 << 30);

    // 4. Pets: new rows of the table since the save come closed; entries beyond the table go.
    engine::Log::Info("petDataInfoList : " +
                      std::to_string(userData.petDataInfoList ? userData.petDataInfoList->size() : 0));
    petDataInfoList = Fitted("petDataInfoList", userData.petDataInfoList, petDataInfoList,
                             static_cast<size_t>(petCount), PetDataInfo());
    engine::Log::Info("petDataInfoList : " + std::to_string(petDataInfoList.size()));
    // A level indexes the level-up cost table and an awakening count the stars: both kept in range.
    // (The table is built at the hub's start; a record applied before it is fitted to the cap.)
    const int petMaxLevel =
        std::max(1, nNeedExpPet.empty() ? nPetMaxLevel : std::min(nPetMaxLevel, static_cast<int>(nNeedExpPet.size())));
    for (PetDataInfo& pet : petDataInfoList) {
        pet.nLevel = Clamped("pet nLevel", pet.nLevel, 1, petMaxLevel);
        pet.nAwakeCount = Clamped("pet nAwakeCount", pet.nAwakeCount, 0, PetDataInfo::kMaxAwakeCount);
        pet.nDuplicateCount = Clamped("pet nDuplicateCount", pet.nDuplicateCount, 0, 1 << 30);
    }

    // 5. Decks, missions, stage progress and the daily counters.
    nSelectSummonPetListIndex =
        Fitted("nSelectSummonPetListIndex", userData.nSelectSummonPetListIndex, nSelectSummonPetListIndex, 5, -1);
    FitPetIndices("nSelectSummonPetListIndex", nSelectSummonPetListIndex, petCount);
    bIsClearMission = Fitted("bIsClearMission", userData.bIsClearMission, bIsClearMission, missionCount, false);
    nCurMissionCount = Fitted("nCurMissionCount", userData.nCurMissionCount, nCurMissionCount, missionCount, 0);
    bIsOpenBox = Fitted("bIsOpenBox", userData.bIsOpenBox, bIsOpenBox, 4, false);
    nCurMissionScore = userData.nCurMissionScore;
    nCurSelectStage = Clamped("nCurSelectStage", userData.nCurSelectStage, 0, static_cast<int>(stageCount) - 1);
    nCurSelectDailyStage =
        Clamped("nCurSelectDailyStage", userData.nCurSelectDailyStage, 0, static_cast<int>(dailyCount) - 1);
    bIsReceiveStageReward =
        Fitted("bIsReceiveStageReward", userData.bIsReceiveStageReward, bIsReceiveStageReward, stageCount, false);
    bIsCanReceiveStageReward = Fitted("bIsCanReceiveStageReward", userData.bIsCanReceiveStageReward,
                                      bIsCanReceiveStageReward, stageCount, false);
    nDailyDungeonClearLevel =
        Fitted("nDailyDungeonClearLevel", userData.nDailyDungeonClearLevel, nDailyDungeonClearLevel, dailyCount, 1);
    nDailyDungeonCurSelectLevel = Fitted("nDailyDungeonCurSelectLevel", userData.nDailyDungeonCurSelectLevel,
                                         nDailyDungeonCurSelectLevel, dailyCount, 1);
    for (int& level : nDailyDungeonClearLevel) level = Clamped("nDailyDungeonClearLevel entry", level, 1, nDailyDungeonMaxLevel);
    for (int& level : nDailyDungeonCurSelectLevel)
        level = Clamped("nDailyDungeonCurSelectLevel entry", level, 1, nDailyDungeonMaxLevel);
    bIsDailyDungeonClear = userData.bIsDailyDungeonClear;
    nCurPlayerPetDrawCount = std::max(0, userData.nCurPlayerPetDrawCount);
    nPlayerMaxStage = Clamped("nPlayerMaxStage", userData.nPlayerMaxStage, 0, static_cast<int>(stageCount));
    nWeeklyPurchaseRestrictions = Fitted("nWeeklyPurchaseRestrictions", userData.nWeeklyPurchaseRestrictions,
                                         static_cast<size_t>(UserData::kWeeklyLimitedItemCount), 0);
    nAttendanceDay = Clamped("nAttendanceDay", userData.nAttendanceDay, 0, 30);
    bIsCanAttendance = userData.bIsCanAttendance;
    bIsCanFreeRuneDraw = userData.bIsCanFreeRuneDraw;
    bIsCanFreeGold = userData.bIsCanFreeGold;
    bIsCanFreeRoulette = userData.bIsCanFreeRoulette;
    nStageSweepCountLeft = userData.nStageSweepCountLeft;
    nDailyRouletteCount = userData.nDailyRouletteCount;

    // 6. Items: unknown rows and a full inventory drop them, with the inventory's own log lines.
    if (inventory)
        for (const UserData::ItemEntry& e : userData.itemList)
            if (!inventory->AddEquipItem(e.nItemID, e.eItemRating, 1))
                engine::Log::Info("SetUserData: item " + std::to_string(e.nItemID) + " not added");
    // 7. Runes likewise.
    if (runeinventory)
        for (int id : userData.runeIdList)
            if (!runeinventory->AddRune(id)) engine::Log::Info("SetUserData: rune " + std::to_string(id) + " not added");

    // 8. The hero.
    if (player) {
        player->nEquipItemId =
            Fitted("nEquipItemId", userData.nEquipItemId, player->nEquipItemId, Player::kEquipSlotCount, -1);
        player->eEquipItemRating = Fitted("eEquipItemRating", userData.eEquipItemRating, player->eEquipItemRating,
                                          Player::kEquipSlotCount, ItemRating::Normal);
        const ItemDatabase& items = ItemDatabase::Get();
        for (int s = 0; s < Player::kEquipSlotCount; ++s) {
            int& id = player->nEquipItemId[s];
            ItemRating& rating = player->eEquipItemRating[s];
            if (static_cast<int>(rating) < 0 || static_cast<int>(rating) > 4) {
                Repaired("eEquipItemRating of slot " + std::to_string(s) + " set to Normal");
                rating = ItemRating::Normal;
            }
            if (id != -1 && !items.GetItemInfo(id, rating)) {
                Repaired("nEquipItemId " + std::to_string(id) + " of slot " + std::to_string(s) +
                         " is no item; the slot is emptied");
                id = -1;
            }
        }
        player->nSuportPetIndex =
            Fitted("nSuportPetIndex", userData.nSuportPetIndex, player->nSuportPetIndex, Player::kSupportPetCount, -1);
        FitPetIndices("nSuportPetIndex", player->nSuportPetIndex, petCount);
        player->nPlayerEquipUpgradeValue = Fitted("nPlayerEquipUpgradeValue", userData.nPlayerEquipUpgradeValue,
                                                  player->nPlayerEquipUpgradeValue, Player::kEquipSlotCount, 0);
        for (int& level : player->nPlayerEquipUpgradeValue) level = Clamped("nPlayerEquipUpgradeValue entry", level, 0, 1 << 30);
        player->nPlayerShieldLevel = Clamped("nPlayerShieldLevel", userData.nPlayerShieldLevel, 0, nMaxShieldLevel);
    }

    // 9. The legend pet of the period, which must be a species.
    const int legend = static_cast<int>(userData.eLegendPet);
    if (legend >= 0 && legend < kPetTypeCount) eLegendPet = userData.eLegendPet;
    else Repaired("eLegendPet " + std::to_string(legend) + " is no species; kept " + std::to_string(static_cast<int>(eLegendPet)));
    stages->listStageInfo_SpecialDungeon.eBossMonsterType = eLegendPet;

    // 10.
    nSpecialEquipmentClearLevel =
        Clamped("nSpecialEquipmentClearLevel", userData.nSpecialEquipmentClearLevel, 0, nSpecialEquipmentStageMaxLevel);
    nCurSelectSpecialEquipmentLevel = Clamped("nCurSelectSpecialEquipmentLevel", userData.nCurSelectSpecialEquipmentLevel,
                                              0, nSpecialEquipmentStageMaxLevel - 1);
    nEnergyRecoveryCount = std::max(0, userData.nEnergyRecoveryCount);
    nTutorialTalkIndex = Clamped("nTutorialTalkIndex", userData.nTutorialTalkIndex, 0, 22);

    // 11. Skills the level has reached.
    for (size_t i = 0; i < bIsOpenSkill.size() && i < GlobalInt::nSkillOpenLevel.size(); ++i)
        if (!bIsOpenSkill[i] && nPlayerLevel >= GlobalInt::nSkillOpenLevel[i]) bIsOpenSkill[i] = true;

    // 12. The language travels with the account.
    int language = userData.nLanguageIndex;
    if (language < 0 || language > 2) {
        Repaired("nLanguageIndex " + std::to_string(language) + " is no language; kept " + std::to_string(nLanguageIndex));
        language = nLanguageIndex;
    }
    if (LocaleManager::instance) LocaleManager::instance->ChangeLocale(language);

    // 13. The volumes on the device and in the sound.
    auto& settings = engine::Settings::Instance();
    settings.SetFloat("fSfx", fSFXScale);
    settings.SetFloat("fBgm", fBGMScale);
    if (AudioManager::instance) AudioManager::instance->SetVolume();
    UpdatePlayerInfo();
}
