#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "data/UserData.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "core/AudioManager.h"
#include "engine/base/Log.h"
#include "data/Inventory.h"
#include "data/RuneInventory.h"
#include "hub_fixture.h"
#include "data/PetDatabase.h"

namespace {

using RecordTest = HubScene;

// A record as a player of some weeks has it: every member present, at the sizes of the tables.
UserData FullRecord() {
    UserData u;
    u.fBGMScale = 0.5f;
    u.fSFXScale = 0.75f;
    u.nLanguageIndex = 1;
    u.timeGameDate = engine::DateTime(2026, 12, 1, 9, 30, 0);
    u.timeLastIdleRewardTime = engine::DateTime(2026, 11, 30);
    u.nBattlePassScore = 340;
    u.nDailyBattlePassExp = 60;
    u.nPlayerLevel = 7;
    u.nCurPlayerExp = 12;
    u.bIsOpenSkill = std::vector<bool>{true, true, true, false, false, false, false, false, false, false};
    u.nPlayerSkillLevel = std::vector<int>{3, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    u.petDataInfoList = std::vector<PetDataInfo>(PetDatabase::Get().petList.size());
    (*u.petDataInfoList)[5].bIsOpenPet = true;
    (*u.petDataInfoList)[5].nLevel = 12;
    u.nSelectSummonPetListIndex = std::vector<int>{5, 2, -1, -1, -1};
    u.bIsClearMission = std::vector<bool>(11, false);
    u.nCurMissionCount = std::vector<int>(11, 0);
    u.bIsOpenBox = std::vector<bool>(4, false);
    u.nCurSelectStage = 9;
    u.bIsReceiveStageReward = std::vector<bool>(80, false);
    u.bIsCanReceiveStageReward = std::vector<bool>(80, false);
    u.nWeeklyPurchaseRestrictions = std::vector<int>(12, 1);
    u.nDailyDungeonClearLevel = std::vector<int>{3, 1, 1, 2};
    u.nDailyDungeonCurSelectLevel = std::vector<int>{3, 1, 1, 1};
    u.nPlayerMaxStage = 10;
    u.nTutorialTalkIndex = 22;
    u.nAttendanceDay = 4;
    u.nStageSweepCountLeft = 2;
    u.nDailyRouletteCount = 7;
    u.eLegendPet = PetType::BrownBear;
    u.itemList = {{10000, ItemRating::Rare}, {10001, ItemRating::Normal}};
    u.runeIdList = {10000, 20003};
    u.nEquipItemId = std::vector<int>{10000, -1, -1, -1, -1, -1};
    u.eEquipItemRating = std::vector<ItemRating>(6, ItemRating::Normal);
    u.nPlayerEquipUpgradeValue = std::vector<int>{4, 0, 0, 0, 0, 0};
    u.nSuportPetIndex = std::vector<int>{-1, -1};
    u.nPlayerShieldLevel = 6;
    return u;
}

TEST_F(RecordTest, AFullRecordIsTakenOver) {
    UserData u = FullRecord();
    hub->SetUserData(u);
    Frame();
    EXPECT_EQ(hub->nPlayerLevel, 7);
    EXPECT_EQ(hub->nCurPlayerExp, 12);
    EXPECT_EQ(hub->nDailyBattlePassExp, 60) << "today's battle-pass experience survives a restart";
    EXPECT_EQ(hub->nBattlePassScore, 340);
    EXPECT_EQ(hub->timeGameDate, engine::DateTime(2026, 12, 1, 9, 30, 0));
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 3);
    // Level 7 reaches the opening levels of skills 3 (5) and 4 (7), not of skill 5 (9).
    EXPECT_TRUE(hub->bIsOpenSkill[3]);
    EXPECT_TRUE(hub->bIsOpenSkill[4]);
    EXPECT_FALSE(hub->bIsOpenSkill[5]);
    EXPECT_TRUE(hub->petDataInfoList[5].bIsOpenPet);
    EXPECT_EQ(hub->petDataInfoList[5].nLevel, 12);
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{5, 2, -1, -1, -1}));
    EXPECT_EQ(hub->nDailyDungeonClearLevel, (std::vector<int>{3, 1, 1, 2}));
    EXPECT_EQ(hub->nPlayerMaxStage, 10);
    EXPECT_EQ(hub->nTutorialTalkIndex, 22);
    ASSERT_EQ(hub->inventory->itemList.size(), 2u);
    EXPECT_EQ(hub->inventory->itemList[0].nItemID, 10000);
    EXPECT_EQ(hub->inventory->itemList[0].eItemRating, ItemRating::Rare);
    EXPECT_EQ(hub->runeinventory->runeList.size(), 2u);
    EXPECT_EQ(hub->player->nEquipItemId, (std::vector<int>{10000, -1, -1, -1, -1, -1}));
    EXPECT_EQ(hub->player->nPlayerEquipUpgradeValue[0], 4);
    EXPECT_EQ(hub->player->nPlayerShieldLevel, 6);
    EXPECT_EQ(hub->stageDatabase->listStageInfo_SpecialDungeon.eBossMonsterType, PetType::BrownBear);
    // The language of the account, the volumes on the device and in the sound.
    EXPECT_EQ(hub->nLanguageIndex, 1);
    EXPECT_EQ(hub->currentLocale, engine::Locale::Japanese);
    EXPECT_EQ(engine::LocaleTable::Instance().GetLocale(), engine::Locale::Japanese);
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fSfx", -1), 0.75f);
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fBgm", -1), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::instance->fBgmVolume, 0.5f);
    EXPECT_EQ(TextOf("textPlayerLevel"), "7");
    EXPECT_EQ(TextOf("textPlayerCurExp"), "12/" + std::to_string(hub->nNeedExpPlayer[6]));
}

// Records that would crash the hub later: every repair brings the value into range or the array to
// its start-up size, and says so in the log.
TEST_F(RecordTest, OutOfRangeAndMisSizedMembersAreRepaired) {
    const size_t pets = PetDatabase::Get().petList.size();
    UserData u = FullRecord();
    u.nPlayerLevel = 0;          // would read nNeedExpPlayer[-1]
    u.nLanguageIndex = 7;        // no such locale
    u.fSFXScale = 3.0f;
    u.nCurSelectStage = 400;
    u.nCurSelectDailyStage = -2;
    u.nPlayerShieldLevel = 900;
    u.eLegendPet = static_cast<PetType>(250);
    u.bIsOpenSkill = std::vector<bool>{true};                               // short
    u.nCurMissionCount = std::vector<int>(30, 1);                          // long
    u.bIsOpenBox = std::vector<bool>{};                                     // empty
    u.petDataInfoList = std::vector<PetDataInfo>(pets + 24);               // longer than the table
    u.nSelectSummonPetListIndex = std::vector<int>{static_cast<int>(pets) + 3, 1};  // no such pet, short
    u.nEquipItemId = std::vector<int>{0, 10001};                             // id 0 is no item; short
    u.nDailyDungeonClearLevel = std::vector<int>{0, 99};
    u.nWeeklyPurchaseRestrictions = std::vector<int>{1, 2, 3};
    u.bIsGetBattlePassReward_Premium = std::vector<bool>(3, true);
    const PetType legendBefore = hub->eLegendPet;
    const int languageBefore = hub->nLanguageIndex;

    engine::LogCapture log;
    hub->SetUserData(u);
    Frame();

    EXPECT_EQ(hub->nPlayerLevel, 1);
    EXPECT_EQ(hub->GetPlayerLevelMaxExp(), 10);
    EXPECT_EQ(hub->nLanguageIndex, languageBefore);
    EXPECT_FLOAT_EQ(hub->fSFXScale, 1.0f);
    EXPECT_EQ(hub->nCurSelectStage, 79);
    EXPECT_EQ(hub->nCurSelectDailyStage, 0);
    EXPECT_EQ(hub->player->nPlayerShieldLevel, 105);
    EXPECT_EQ(hub->eLegendPet, legendBefore);
    // Padded with closed skills; the level then opens skills 0 to 2 (their opening level is 0).
    EXPECT_EQ(hub->bIsOpenSkill, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(hub->nCurMissionCount, std::vector<int>(11, 1));
    EXPECT_EQ(hub->bIsOpenBox, std::vector<bool>(4, false));
    EXPECT_EQ(hub->petDataInfoList.size(), pets);
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{-1, 1, -1, -1, -1}));
    EXPECT_EQ(hub->player->nEquipItemId, (std::vector<int>{-1, 10001, -1, -1, -1, -1}));
    EXPECT_EQ(hub->player->eEquipItemRating.size(), 6u);
    EXPECT_EQ(hub->nDailyDungeonClearLevel, (std::vector<int>{1, 20, 1, 1}));
    EXPECT_EQ(hub->nWeeklyPurchaseRestrictions, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hub->bIsGetBattlePassReward_Premium.size(), 20u);
    EXPECT_EQ(TextOf("textPlayerCurExp"), "12/10");
    for (const char* member : {"nPlayerLevel", "nLanguageIndex", "fSFXScale", "nCurSelectStage", "eLegendPet",
                               "bIsOpenSkill", "nCurMissionCount", "petDataInfoList", "nSelectSummonPetListIndex",
                               "nEquipItemId", "nDailyDungeonClearLevel"})
        EXPECT_TRUE(log.Contains(std::string("SetUserData: ") + member)) << member << " repair not logged";
}

// Stored pets whose level or counts are missing or out of range load within range: a pet without
// its level is level 1 (its level-up then costs the first entry of the table), not 0.
TEST_F(RecordTest, StoredPetFieldsAreRepairedOnLoad) {
    struct Case {
        const char* member;
        nlohmann::json stored;  // null: the member is missing
        int level, awake, duplicates;
        bool repaired;
    };
    const Case cases[] = {
        {"nLevel", nullptr, 1, 0, 0, true},
        {"nLevel", 0, 1, 0, 0, true},
        {"nLevel", -4, 1, 0, 0, true},
        {"nLevel", 500, 200, 0, 0, true},
        {"nLevel", 200, 200, 0, 0, false},
        {"nAwakeCount", 40, 12, 10, 0, true},
        {"nAwakeCount", -1, 12, 0, 0, true},
        {"nDuplicateCount", -3, 12, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.stored.dump());
        nlohmann::json stored = nlohmann::json::parse(FullRecord().ToJson());
        nlohmann::json& pet = stored["petDataInfoList"][5];
        if (c.stored.is_null()) pet.erase(c.member);
        else pet[c.member] = c.stored;
        const UserData::ReadResult read = UserData::FromJson(stored.dump());
        ASSERT_TRUE(read.Ok()) << read.error;
        engine::LogCapture log;
        hub->SetUserData(read.userData);
        const PetDataInfo& loaded = hub->petDataInfoList[5];
        EXPECT_EQ(loaded.nLevel, c.level);
        EXPECT_EQ(loaded.nAwakeCount, c.awake);
        EXPECT_EQ(loaded.nDuplicateCount, c.duplicates);
        EXPECT_TRUE(loaded.bIsOpenPet);
        EXPECT_EQ(log.Contains("SetUserData: pet"), c.repaired) << "the repair is logged";
    }
}

// A record from an older game lacks whole arrays: the hub keeps its start-up arrays for them and
// pads the pet list with closed pets for the rows added since.
TEST_F(RecordTest, MissingArraysKeepTheStartUpValues) {
    const size_t pets = PetDatabase::Get().petList.size();
    UserData u;  // every optional array absent, as the reader leaves them for missing members
    u.nPlayerLevel = 3;
    u.bIsOpenSkill.reset();
    u.nPlayerSkillLevel.reset();
    u.petDataInfoList = std::vector<PetDataInfo>(pets - 6);
    (*u.petDataInfoList)[0].bIsOpenPet = true;
    u.nSelectSummonPetListIndex.reset();
    u.nEquipItemId.reset();
    u.eEquipItemRating.reset();
    u.nPlayerEquipUpgradeValue.reset();
    u.nDailyDungeonClearLevel.reset();
    hub->SetUserData(u);

    EXPECT_EQ(hub->bIsOpenSkill.size(), 10u);
    EXPECT_TRUE(hub->bIsOpenSkill[0]);
    EXPECT_EQ(hub->nPlayerSkillLevel, std::vector<int>(10, 1));
    ASSERT_EQ(hub->petDataInfoList.size(), pets);
    EXPECT_TRUE(hub->petDataInfoList[0].bIsOpenPet);
    for (size_t i = pets - 6; i < pets; ++i) {
        EXPECT_FALSE(hub->petDataInfoList[i].bIsOpenPet) << i;
        EXPECT_EQ(hub->petDataInfoList[i].nLevel, 1) << i;
    }
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{2, -1, -1, -1, -1}));
    EXPECT_EQ(hub->player->nEquipItemId, std::vector<int>(6, -1));
    EXPECT_EQ(hub->player->nPlayerEquipUpgradeValue, std::vector<int>(6, 0));
    EXPECT_EQ(hub->nDailyDungeonClearLevel, std::vector<int>(4, 1));
}

// Items the inventory cannot take (unknown rows, or beyond its 200 slots) are dropped; the rest load.
TEST_F(RecordTest, ItemsBeyondTheInventoryAreDropped) {
    UserData u = FullRecord();
    u.itemList.clear();
    for (int i = 0; i < 205; ++i) u.itemList.push_back({10000 + i % 9, ItemRating::Normal});
    u.itemList.insert(u.itemList.begin(), UserData::ItemEntry{4242, ItemRating::Normal});
    hub->SetUserData(u);
    EXPECT_EQ(hub->inventory->itemList.size(), 200u);
    EXPECT_EQ(hub->inventory->itemList[0].nItemID, 10000);
}

}  // namespace
