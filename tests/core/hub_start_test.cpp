/*
 * Checks what the hub holds once the scene has started, and what it takes in from outside while it
 * is created. The scene tests read the hub the fixture has built; those about stored volumes and
 * the system language set their input first and call Build again, because a running hub would not
 * pick it up. The resolution test needs no scene, since it calls static functions of GameManager
 * with plain numbers.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "battle/Player.h"
#include "core/AudioManager.h"
#include "core/BackButtonManager.h"
#include "hub_fixture.h"
#include "data/PetDatabase.h"

namespace {

using StartTest = HubScene;

// A fresh hub, created and started in the real scene, against the defaults of the design.
TEST_F(StartTest, AFreshHubHoldsTheDefaults) {
    ASSERT_EQ(GameManager::instance, hub);
    // Both values are long so that counters, flags and container sizes fit in one table; a flag
    // reads as 0 or 1, and the field name identifies the row that fails.
    struct Case {
        const char* field;
        long actual;
        long expected;
    };
    // The table is filled once, before any check runs, so it is a single snapshot of the hub. The
    // experience lists are read with at(), which throws on a list that is too short instead of
    // reading past its end.
    const Case cases[] = {
        {"nPlayerLevel", hub->nPlayerLevel, 1},
        {"nCurPlayerExp", hub->nCurPlayerExp, 0},
        {"nGameSpeed", hub->nGameSpeed, 1},
        {"nMaxEnergy", hub->nMaxEnergy, 50},
        {"nRecoveryTime", hub->nRecoveryTime, 300},
        {"nPlayerMaxLevel", hub->nPlayerMaxLevel, 100},
        {"nPetMaxLevel", hub->nPetMaxLevel, 200},
        {"nMaxShieldLevel", hub->nMaxShieldLevel, 105},
        {"nDailyDungeonMaxLevel", hub->nDailyDungeonMaxLevel, 20},
        {"nSpecialEquipmentStageMaxLevel", hub->nSpecialEquipmentStageMaxLevel, 8},
        {"nWeeklyRestriction", hub->nWeeklyRestriction, 3},
        {"nBattlePassExpDailyLimit", hub->nBattlePassExpDailyLimit, 100},
        {"nBattlePassRemainingDays", hub->nBattlePassRemainingDays, 30},
        {"nStageSweepCountLeft", hub->nStageSweepCountLeft, 5},
        {"nDailyRouletteCount", hub->nDailyRouletteCount, 10},
        {"nTutorialTalkIndex", hub->nTutorialTalkIndex, 0},
        {"nPlayerMaxStage", hub->nPlayerMaxStage, 0},
        {"bIsCanAttendance", hub->bIsCanAttendance, 1},
        {"bIsCanFreeRuneDraw", hub->bIsCanFreeRuneDraw, 1},
        {"bIsCanFreeGold", hub->bIsCanFreeGold, 1},
        {"bIsCanFreeRoulette", hub->bIsCanFreeRoulette, 1},
        {"bIsConnect", hub->bIsConnect, 1},
        {"bIsStageStart", hub->bIsStageStart, 0},
        {"bIsLogin", hub->bIsLogin, 0},
        {"bIsFinishLoad", hub->bIsFinishLoad, 0},
        {"nCurEnergy", hub->nCurEnergy, 0},
        {"nCurGold", hub->nCurGold, 0},
        {"nWeeklyPurchaseRestrictions size", static_cast<long>(hub->nWeeklyPurchaseRestrictions.size()), 12},
        {"bIsGetBattlePassReward_Normal size", static_cast<long>(hub->bIsGetBattlePassReward_Normal.size()), 10},
        {"bIsGetBattlePassReward_Premium size", static_cast<long>(hub->bIsGetBattlePassReward_Premium.size()), 20},
        {"bIsOpenSkill size", static_cast<long>(hub->bIsOpenSkill.size()), 10},
        {"nPlayerSkillLevel size", static_cast<long>(hub->nPlayerSkillLevel.size()), 10},
        {"bIsClearMission size", static_cast<long>(hub->bIsClearMission.size()), 11},
        {"nCurMissionCount size", static_cast<long>(hub->nCurMissionCount.size()), 11},
        {"bIsOpenBox size", static_cast<long>(hub->bIsOpenBox.size()), 4},
        {"bIsReceiveStageReward size", static_cast<long>(hub->bIsReceiveStageReward.size()), 80},
        {"nDailyDungeonClearLevel size", static_cast<long>(hub->nDailyDungeonClearLevel.size()), 4},
        {"petDataInfoList size", static_cast<long>(hub->petDataInfoList.size()),
         static_cast<long>(PetDatabase::Get().petList.size())},
        {"nNeedExpPlayer[8]", hub->nNeedExpPlayer.at(8), 130},
        {"nNeedExpPlayer[9]", hub->nNeedExpPlayer.at(9), 190},
        {"nNeedExpPlayer[99]", hub->nNeedExpPlayer.at(99), 6940},
        {"nNeedExpPet[199]", hub->nNeedExpPet.at(199), 24885},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
    EXPECT_FLOAT_EQ(hub->fTouchCoolDown, 0.2f - 0.02f) << "created at 0.2, one frame counted down";

    // Skills 0 to 2 open at level 1, every skill at level 1; pet 2 is the starting pet in slot 0.
    EXPECT_EQ(hub->bIsOpenSkill, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(hub->nPlayerSkillLevel, std::vector<int>(10, 1));
    // -1 marks an empty slot, because 0 is the index of a real pet.
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{2, -1, -1, -1, -1}));
    for (size_t i = 0; i < hub->petDataInfoList.size(); ++i)
        EXPECT_EQ(hub->petDataInfoList[i].bIsOpenPet, i == 2) << "pet " << i;
    EXPECT_GT(hub->petDataInfoList[2].fStrGrowthRate, 0.0f) << "the starting pet gets its growth rates";
    // The cleared and the selected level both begin at 1, not 0, for each of the four dungeons.
    EXPECT_EQ(hub->nDailyDungeonClearLevel, std::vector<int>(4, 1));
    EXPECT_EQ(hub->nDailyDungeonCurSelectLevel, std::vector<int>(4, 1));
    // The boss is drawn at random, so its rating is checked and not a particular pet.
    EXPECT_EQ(PetDatabase::Get().GetPetInfo(hub->eLegendPet)->ePetRating, PetRating::Legend)
        << "the stage tables' start rolls the legend pet";

    // The hero's saved fields start empty.
    ASSERT_NE(hub->player, nullptr);
    // Equipment and support pets use -1 for nothing chosen, while upgrade values count up from 0.
    EXPECT_EQ(hub->player->nEquipItemId, std::vector<int>(6, -1));
    EXPECT_EQ(hub->player->nSuportPetIndex, std::vector<int>(2, -1));
    EXPECT_EQ(hub->player->nPlayerEquipUpgradeValue, std::vector<int>(6, 0));
    EXPECT_EQ(hub->player->nPlayerShieldLevel, 0);

    // The links the scene gives.
    EXPECT_NE(hub->inventory, nullptr);
    EXPECT_NE(hub->runeinventory, nullptr);
    EXPECT_NE(hub->stageDatabase, nullptr);
    EXPECT_NE(hub->popupPoolManager, nullptr);
    EXPECT_NE(BackButtonManager::Instance(), nullptr);

    // The home screen shows the fresh state.
    EXPECT_EQ(TextOf("textPlayerLevel"), "1");
    EXPECT_EQ(TextOf("textPlayerCurExp"), "0/10");
    EXPECT_EQ(TextOf("textCurEnergy"), "0 / 50");
    EXPECT_EQ(TextOf("textCurPoint"), "0");
}

// The volumes stored on the device are read when the hub is created, before the sound manager
// sets up its sources, so the first sound already plays at the player's volume.
TEST_F(StartTest, StoredVolumesReachTheSoundBeforeItStarts) {
    // The fixture has already built one hub, which read its volumes then. The settings are written
    // first and Build makes a new hub that reads these.
    engine::Settings::Instance().SetFloat("fSfx", 0.25f);
    engine::Settings::Instance().SetFloat("fBgm", 0.0f);
    Build();
    EXPECT_FLOAT_EQ(hub->fSFXScale, 0.25f);
    EXPECT_FLOAT_EQ(hub->fBGMScale, 0.0f) << "a stored 0 is not the default 1";
    ASSERT_NE(AudioManager::instance, nullptr);
    // The value is followed all the way: from the hub to the sound manager and on to each source
    // that plays.
    EXPECT_FLOAT_EQ(AudioManager::instance->fSfxVolume, 0.25f);
    EXPECT_FLOAT_EQ(AudioManager::instance->bgmPlayer->volume(), 0.0f);
    for (auto* s : AudioManager::instance->sfxPlayers) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
}

// The system language picks the locale, and the string table follows the hub.
TEST_F(StartTest, TheSystemLanguageSelectsTheLocale) {
    const char* saved = std::getenv("LANG");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* lang;
        int index;
    };
    // French has no locale of its own here and falls back to index 0, the same as English.
    for (const Case& c : {Case{"en_US.UTF-8", 0}, Case{"ja_JP.UTF-8", 1}, Case{"ko_KR.UTF-8", 2}, Case{"fr_FR.UTF-8", 0}}) {
        // These variables take precedence over LANG where they are set, so one left from the
        // machine running the test would hide the row's language.
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        // The language is chosen when the hub is created, so each row needs a new one.
        Build();
        EXPECT_EQ(hub->nLanguageIndex, c.index) << c.lang;
        // The locale's enum values must keep the order of the language indexes, as the two are
        // compared as numbers.
        EXPECT_EQ(static_cast<int>(hub->currentLocale), c.index) << c.lang;
        EXPECT_EQ(engine::LocaleTable::Instance().GetLocale(), hub->currentLocale) << c.lang;
    }
    // A variable that was not set at the start is removed again, which differs from leaving it
    // empty.
    if (saved) setenv("LANG", keep.c_str(), 1);
    else unsetenv("LANG");
}

// The render height and the letterbox of the camera for a screen size.
TEST(HubResolution, ViewportFollowsTheReferenceAspect) {
    struct Case {
        int w, h;
        bool valid;
        int renderHeight;
        float x, y, width, height;
    };
    // The render height fits a width of 2340: 2340 * 1080 / 2400 = 1053. That screen's aspect of
    // 2.222 is wider than 2.108, so the picture takes 0.949 of the width with a bar of about 0.026
    // on each side. 1920x1080 is narrower, so its bars lie above and below, about 0.078 each, and
    // 1316.25 becomes 1316.
    const Case cases[] = {
        {2340, 1110, true, 1110, 0, 0, 1, 1},                                  // the reference: no bars
        {2400, 1080, true, 1053, (1 - 2.108108f / (2400.0f / 1080)) / 2, 0, 2.108108f / (2400.0f / 1080), 1},
        {1920, 1080, true, 1316, 0, (1 - (1920.0f / 1080) / 2.108108f) / 2, 1, (1920.0f / 1080) / 2.108108f},
        {0, 0, false, 0, 0, 0, 1, 1},  // a window without area is left alone, no division by zero
        {800, 0, false, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto r = GameManager::ComputeResolution(c.w, c.h);
        EXPECT_EQ(r.valid, c.valid) << c.w << "x" << c.h;
        // A size that is not valid still gives a full viewport and a height of 0, so valid has to
        // be read before the height is used.
        EXPECT_EQ(r.renderHeight, c.renderHeight) << c.w << "x" << c.h;
        EXPECT_NEAR(r.viewport.x, c.x, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.viewport.y, c.y, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.viewport.width, c.width, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(r.viewport.height, c.height, 1e-6) << c.w << "x" << c.h;
        EXPECT_TRUE(std::isfinite(r.viewport.width) && std::isfinite(r.viewport.height));
    }
    // Worked through by remainders: 2340 and 1110 leave 120, 1110 and 120 leave 30, and 30 divides
    // 120, so the answer is 30.
    EXPECT_EQ(GameManager::GCD(2340, 1110), 30);
    EXPECT_EQ(GameManager::GCD(1920, 1080), 120);
}

}  // namespace
