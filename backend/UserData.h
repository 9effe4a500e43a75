#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/DateTime.h"
#include "data/ItemEnums.h"
#include "data/PetDataInfo.h"
#include "data/PetEnums.h"

// The player record: one JSON object stored under the user-data key "PlayerData". It holds the
// player's progress between runs; the currency balances live on the back end, not here.
//
// Arrays that have no default of their own are optional: nullopt means the stored record lacked the
// member (or held something that was no array), so that applying a record can fall back to its own
// start-up sizes instead of indexing an empty array by position.
class UserData {
public:
    // The owned-item entry of the record: only id and rating; the rest comes from the item table
    // when the item is added to the inventory.
    struct ItemEntry {
        int nItemID = 0;
        ItemRating eItemRating = ItemRating::Normal;
        bool operator==(const ItemEntry&) const = default;
    };

    std::string strDeviceId;  // written for reference; the hub keeps its own, taken at login
    std::string strUserName;  // likewise
    float fBGMScale = 0.0f;
    float fSFXScale = 0.0f;
    int nLanguageIndex = 0;
    engine::DateTime timeGameDate;            // day of the last daily reset
    engine::DateTime timeGameDateNextMonday;  // day of the next weekly reset
    engine::DateTime timeLastUpdate;          // server time of the last energy count
    engine::DateTime timeLastIdleRewardTime;
    engine::DateTime timeBattlePassRemainingDays;
    int nBattlePassScore = 0;
    std::vector<bool> bIsGetBattlePassReward_Normal = std::vector<bool>(kBattlePassNormalCount, false);
    std::vector<bool> bIsGetBattlePassReward_Premium = std::vector<bool>(kBattlePassPremiumCount, false);
    int nDailyBattlePassExp = 0;
    int nPlayerLevel = 0;
    int nCurPlayerExp = 0;
    std::optional<std::vector<bool>> bIsOpenSkill;
    std::optional<std::vector<int>> nPlayerSkillLevel;
    std::optional<std::vector<PetDataInfo>> petDataInfoList;  // by pet-table row
    std::optional<std::vector<int>> nSelectSummonPetListIndex = std::vector<int>(kSummonDeckCount, 0);
    std::optional<std::vector<bool>> bIsClearMission;
    std::optional<std::vector<int>> nCurMissionCount;
    std::optional<std::vector<bool>> bIsOpenBox;
    int nCurMissionScore = 0;
    int nCurSelectStage = 0;
    int nCurSelectDailyStage = 0;
    std::optional<std::vector<bool>> bIsReceiveStageReward;
    std::optional<std::vector<bool>> bIsCanReceiveStageReward;
    std::vector<int> nWeeklyPurchaseRestrictions;
    std::optional<std::vector<int>> nDailyDungeonClearLevel;
    std::optional<std::vector<int>> nDailyDungeonCurSelectLevel;
    bool bIsDailyDungeonClear = false;
    int nCurPlayerPetDrawCount = 0;
    int nPlayerMaxStage = 0;
    int nTutorialTalkIndex = 0;
    int nAttendanceDay = 0;
    bool bIsCanAttendance = false;
    bool bIsCanFreeRuneDraw = false;
    bool bIsCanFreeGold = false;
    bool bIsCanFreeRoulette = false;
    int nStageSweepCountLeft = 0;
    int nDailyRouletteCount = 0;
    PetType eLegendPet = static_cast<PetType>(0);  // read as stored; applying the record checks the range
    int nSpecialEquipmentClearLevel = 0;
    int nCurSelectSpecialEquipmentLevel = 0;
    int nEnergyRecoveryCount = 0;
    std::vector<ItemEntry> itemList;  // equipment inventory, in inventory order
    int nSlotCnt = 0;
    std::vector<int> runeIdList;  // rune inventory, in list order
    int nRuneSlotCnt = 0;
    std::optional<std::vector<int>> nEquipItemId = std::vector<int>(kEquipSlotCount, 0);
    std::optional<std::vector<ItemRating>> eEquipItemRating =
        std::vector<ItemRating>(kEquipSlotCount, ItemRating::Normal);
    std::optional<std::vector<int>> nPlayerEquipUpgradeValue = std::vector<int>(kEquipSlotCount, 0);
    std::optional<std::vector<int>> nSuportPetIndex;
    int nPlayerShieldLevel = 0;

    static constexpr int kBattlePassNormalCount = 10;
    static constexpr int kBattlePassPremiumCount = 20;
    static constexpr int kWeeklyLimitedItemCount = 12;
    static constexpr int kSummonDeckCount = 5;
    static constexpr int kEquipSlotCount = 6;
    // Deeper JSON than this is refused before anything walks it: no shape of the record comes close.
    static constexpr int kMaxNestingDepth = 64;

    // The record as one JSON object without indentation, its 55 members in their fixed order.
    // Optional arrays that are unset are written as empty arrays.
    std::string ToJson() const;

    struct ReadResult;
    // Reads a stored record. One bad or missing member never fails the read: it takes the member's
    // default and is reported. Only a text that is no JSON object (or is nested deeper than
    // kMaxNestingDepth) gives no record.
    static ReadResult FromJson(std::string_view text);

    bool operator==(const UserData&) const = default;
};

struct UserData::ReadResult {
    // Empty when the text gave a record; otherwise why it did not (for the log, never the player).
    std::string error;
    UserData userData;
    std::set<std::string, std::less<>> missingMembers;  // absent from the stored object
    std::vector<std::string> problems;  // "member: what was wrong" for each member or element replaced

    bool Ok() const { return error.empty(); }
    bool IsMissing(std::string_view member) const { return missingMembers.contains(member); }
};

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it (strings and
// their escapes are skipped). Stops counting once `limit` is passed and answers limit + 1.
int JsonNestingDepth(std::string_view text, int limit);
