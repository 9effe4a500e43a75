// The stage windows on the game's own scene: sweep, first-clear box, selection limits, the start
// button, the pause panel and what the daily dungeons pay.
#include <gtest/gtest.h>

#include "apps/game/Scenes.h"
#include "battle/PlayPause.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "battle/StageInfoUI.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "data/ContentEnums.h"
#include "content/MissionRewardUI.h"
#include "core/PopUpUI.h"
#include "core/hub_fixture.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"

namespace {

// Shared setup for the window tests. The locale is fixed to English because the checks compare
// shown texts such as "Stage 1" and "Skill Stone Dungeon" letter for letter. A test then writes
// the hub fields it needs and opens the window afterwards.
class StageWindows : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        hub->currentLocale = engine::Locale::English;
        hub->nTutorialTalkIndex = 22;
        Cool();
    }
    StageScene& Select() { return *hub->stageScene; }
    StageInfoUI& Info() { return *hub->stageInfoUI; }
    StageResultUI& Results() { return *hub->stageResultUI; }
    // Set nPlayerMaxStage and nCurSelectStage before calling this, since the strip opens on the
    // stage selected at that moment. At 60 frames a second, 15 frames are 0.25 s, just past the
    // 0.2 s focus delay.
    void OpenSelect() {
        hub->PushStageSelect();
        Frame(15);  // the strip focuses its stage after 0.2 s
        Cool();
    }
    engine::GameObject* FindShown(const std::string& name) const {
        return testsupport::FindShown(eng->world(), name);
    }
    // The ASSERT leaves only this helper, not the calling test, so after a missing button the test
    // runs on without the tap and later checks may fail as well.
    void TapShown(const std::string& name) {
        engine::GameObject* g = FindShown(name);
        ASSERT_NE(g, nullptr) << name << " is not shown";
        TapAt(CenterOf(g));
    }
    // Draws one random tier 1 row and repeats copies of it until the list is as long as SlotCnt().
    // The items go straight into itemList, and a list that is already full stays as it is.
    void FillInventory() {
        const Item* row = ItemDatabase::Get().GetRandomTierItem(1);
        ASSERT_NE(row, nullptr);
        while (static_cast<int>(hub->inventory->itemList.size()) < hub->inventory->SlotCnt())
            hub->inventory->itemList.push_back(row->ShallowCopy());
    }
};

}  // namespace

TEST_F(StageWindows, ASweepRefusedForEnergyOrRoomTakesNothing) {
    hub->nPlayerMaxStage = 1;
    hub->nCurSelectStage = 0;
    // Stage 1 costs 5 energy to start, so 4 is one short. Adding 10 later gives 14, which leaves
    // the full inventory as the reason for the second refusal.
    hub->AddCurrency(CurrencyType::Energy, 4);
    OpenSelect();
    Tap("buttonStageSweep");
    EXPECT_EQ(hub->nCurEnergy, 4);
    EXPECT_EQ(hub->nStageSweepCountLeft, 5);  // the refused charge keeps the sweep
    EXPECT_FALSE(Results().gameObject()->activeSelf());
    Cool();
    hub->AddCurrency(CurrencyType::Energy, 10);
    FillInventory();
    Cool();
    Tap("buttonStageSweep");
    EXPECT_EQ(hub->nCurEnergy, 14);
    EXPECT_EQ(hub->nStageSweepCountLeft, 5);
    EXPECT_FALSE(Results().gameObject()->activeSelf());
}

// Pushes the same box three times: before the stage is cleared (0 points), once it may be opened
// (3000) and after it was paid (still 3000).
TEST_F(StageWindows, TheFirstClearBoxPaysOnceAndOnlyWhenItCanBeOpened) {
    auto* box = Get<StageData>("stageData_0");
    ASSERT_NE(box, nullptr);
    OpenSelect();
    box->PushBox();  // not cleared yet
    EXPECT_EQ(hub->nCurPoint, 0);
    // Set by hand here in place of a played battle; winning stage 1 sets the same flag.
    hub->bIsCanReceiveStageReward[0] = true;
    Cool();
    box->PushBox();
    EXPECT_EQ(hub->nCurPoint, 3000);
    EXPECT_TRUE(hub->bIsReceiveStageReward[0]);
    EXPECT_TRUE(hub->missionRewardUI->IsShown());
    Cool();
    // bIsReceiveStageReward[0] is set by now, so this push must add nothing; a second payment
    // would show as 6000.
    box->PushBox();
    EXPECT_EQ(hub->nCurPoint, 3000);
}

// Stage indexes count from 0 while nPlayerMaxStage counts cleared stages, so 80 cleared stages end
// at index 79. Starting from 78, three steps right would reach 81 without the limit.
TEST_F(StageWindows, SelectionStaysWithinTheStagesAndLevelsThatExist) {
    hub->nPlayerMaxStage = 80;  // every stage cleared
    hub->nCurSelectStage = 78;
    OpenSelect();
    Select().MoveRight();
    Select().MoveRight();
    Select().MoveRight();
    EXPECT_EQ(hub->nCurSelectStage, 79);
    hub->nCurSelectStage = 80;  // a value from a damaged record
    Info().Show();
    EXPECT_EQ(Info().nSelectIndex, 79);
    Info().Hide();

    // The equipment dungeon: level 8 (all beaten) has no rewards; the chooser stops at 7.
    hub->bIsSpecialEquipmentDungeon = true;
    hub->nSpecialEquipmentClearLevel = 8;
    hub->nCurSelectSpecialEquipmentLevel = 7;
    Info().Show_SpecialEquipment();
    Info().PushRight();
    // The stored level counts from 0 and the text from 1, so the stored 7 is shown as "8".
    EXPECT_EQ(hub->nCurSelectSpecialEquipmentLevel, 7);
    EXPECT_EQ(TextOf("textDailyDungeonTryLevel"), "8");
}

TEST_F(StageWindows, ADailyDungeonPlayedTodayCannotBeChosenAgain) {
    // Level 5 is the lowest that opens the daily tab, so a refusal below comes from the dungeon
    // already played and not from the level.
    hub->nPlayerLevel = 5;
    hub->bIsDailyDungeonClear = true;
    OpenSelect();
    Select().PushTab(1);
    EXPECT_TRUE(Shown("objectDailyDungeonLock"));
    Cool();
    Select().SelectDailyDungeon(0);
    // A refused choice must leave the mode flag alone too, or the next normal stage would start as
    // a daily dungeon.
    EXPECT_FALSE(hub->bIsDailyDungeon);
    EXPECT_FALSE(Info().IsShown());
    hub->bIsDailyDungeonClear = false;
    Cool();
    Select().SelectDailyDungeon(0);
    EXPECT_TRUE(hub->bIsDailyDungeon);
    EXPECT_TRUE(Info().IsShown());
}

TEST_F(StageWindows, PauseStopsTimeNamesTheBattleAndResumesAtTheChosenSpeed) {
    hub->AddCurrency(CurrencyType::Energy, 20);
    hub->nCurSelectStage = 0;
    hub->PushStartStage();
    // 70 frames are about 1.17 s, enough to get past the 1 s of loading and into the battle.
    Frame(70);
    hub->PushGameSpeed();  // x1.5
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);
    Cool();
    Tap("buttonPause");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(TextOf("textCurStage"), "Stage 1");
    // The counter is read after the pause has taken effect, so the 30 frames that follow must
    // leave it unchanged.
    const long steps = eng->physicsSteps();
    Frame(30);
    EXPECT_EQ(eng->physicsSteps(), steps);  // no physics step while paused
    Back();                                // the back key continues
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);

    // In a daily dungeon the panel names the dungeon.
    hub->bIsDailyDungeon = true;
    hub->nCurSelectDailyStage = 2;
    hub->playPause->Show();
    EXPECT_EQ(TextOf("textCurStage"), "Skill Stone Dungeon");
    hub->playPause->Hide();
}

// Answers the question both ways: "No" keeps the battle running but paused, "Yes" ends it without
// opening the results.
TEST_F(StageWindows, GivingUpAsksFirstAndReturnsHomeWithoutResults) {
    hub->AddCurrency(CurrencyType::Energy, 20);
    hub->PushStartStage();
    Frame(70);
    hub->playPause->Show();
    hub->playPause->PushGiveup();
    // The question needs a moment to appear, because TapShown only finds objects that are already
    // shown.
    Frame(2);
    TapShown("buttonNo");
    Frame(2);
    EXPECT_TRUE(hub->bIsStageStart);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);  // still paused
    hub->playPause->PushGiveup();
    Frame(2);
    TapShown("buttonYes");
    Frame(2);
    EXPECT_FALSE(hub->bIsStageStart);
    EXPECT_FALSE(Results().gameObject()->activeSelf());
    // The battle ends within two frames, but the home screen comes back only after the loading,
    // hence the longer wait. The two flags in the message tell which part of the change was still
    // going on.
    Frame(70);
    EXPECT_TRUE(Shown("objectMainCanvas")) << hub->bIsSceneChange << " " << Shown("objectLoading");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(StageWindows, ADailyDungeonPaysWhatItsSlotsShow) {
    hub->bIsDailyDungeon = true;
    hub->nCurSelectDailyStage = 0;
    hub->nDailyDungeonCurSelectLevel[0] = 3;
    // Wave 8 with the boss killed stands for a battle played to its end, so the full reward is
    // due.
    hub->nCurWave = 8;
    hub->bIsKillBoss = true;
    const StageResultInfo& row = StageDatabase::Get().listStageResultInfo_DailyDungeon[0];
    Results().ShowResult(row, false);
    int petExp = 0;
    for (const Item& i : row.listRewardItem)
        if (i.nItemID == 90003) petExp = i.nItemCount;
    // With a count of 0 the next check would compare 0 with 0 * 3 and pass without proving
    // anything.
    ASSERT_GT(petExp, 0);
    EXPECT_EQ(hub->nCurPetExp, petExp * 3);
    // The slot has to show the multiplied count: at level 3 a row of 10 would read "30".
    EXPECT_EQ(TextOf("stageResultUI/transformItemList/itemSlot_0/textItemCount"), std::to_string(row.listRewardItem[0].nItemCount * 3));
    EXPECT_FALSE(Shown("buttonAD"));
}

TEST_F(StageWindows, TheLegendDungeonNeverTakesAnErrorSpeciesAsItsBoss) {
    StageInfo& row = StageDatabase::Get().listStageInfo_SpecialDungeon;
    // The row is a reference into the shared stage table, so a species written there would outlast
    // this window. Its boss is kept here to show that the Error value from the hub does not reach
    // it.
    const PetType before = row.eBossMonsterType;
    hub->eLegendPet = PetType::Error;
    hub->bIsSpecialPetDungeon = true;
    Info().Show_SpecialPet();
    EXPECT_EQ(row.eBossMonsterType, before);
    EXPECT_EQ(Info().nNeedEnergy, 15);
}

TEST_F(StageWindows, TheStripOpensOnTheSelectedStageAndTheTabsOpenByLevel) {
    // A new player: stage 1 alone is open, the arrows stay put, nothing to sweep.
    OpenSelect();
    // With no stage cleared only index 0 is open: the step right is refused by the lock and the
    // step left by the start of the strip.
    Select().MoveRight();
    Select().MoveLeft();
    EXPECT_EQ(hub->nCurSelectStage, 0);
    EXPECT_FALSE(Shown("buttonStageSweep"));
    EXPECT_TRUE(Shown("stageData_1/objectStageLock"));
    EXPECT_FALSE(Shown("stageData_0/objectStageLock"));
    Select().Hide();

    // Stage 1 cleared: it can be swept; stage 2, one step right, cannot.
    hub->nPlayerMaxStage = 1;
    OpenSelect();
    EXPECT_TRUE(Shown("buttonStageSweep"));
    EXPECT_EQ(TextOf("textSweepCountLeft"), "5/5");
    // Clearing one stage opens the next, so index 1 can be selected, but sweeping needs an index
    // below nPlayerMaxStage: 0 is below 1, while 1 is not.
    Select().MoveRight();
    EXPECT_EQ(hub->nCurSelectStage, 1);
    EXPECT_FALSE(Shown("buttonStageSweep"));
    Frame(40);  // the slide brings stage 2 to the strip's origin
    // Each stage takes 320 units of the strip, so showing index 1 moves the contents to -320 * 1.
    EXPECT_NEAR(Select().transformContents->localPosition().x, -320.0f, 0.5f);

    // The daily tab opens from account level 5, the special tab from 10.
    hub->nPlayerLevel = 4;
    Select().PushTab(1);
    EXPECT_TRUE(Shown("objectStagePanel"));
    EXPECT_FALSE(Shown("objectDailyDungeonPanel"));
    EXPECT_TRUE(Shown("objectLevelLock_DailyDungeon"));
    hub->nPlayerLevel = 5;
    Select().PushTab(1);
    EXPECT_TRUE(Shown("objectDailyDungeonPanel"));
    EXPECT_FALSE(Shown("objectLevelLock_DailyDungeon"));
    EXPECT_TRUE(Shown("objectLevelLock_SpecialDungeon"));
    Select().PushTab(2);
    EXPECT_TRUE(Shown("objectDailyDungeonPanel"));  // refused: the daily tab stays
}

TEST_F(StageWindows, DoublingPaysTheCurrencyRowsOnceMoreAndNothingElse) {
    hub->nPlayerLevel = 50;
    hub->nCurWave = 8;
    hub->bIsKillBoss = true;
    const StageResultInfo& row = StageDatabase::Get().listStageResultInfo[3];
    Results().ShowResult(row, false);
    // Read after ShowResult has paid once. The later check against 2 * gold therefore also relies
    // on there being no gold before the results.
    const int gold = hub->nCurGold, exp = hub->nCurPlayerExp;
    const size_t items = hub->inventory->itemList.size();
    ASSERT_GT(gold, 0);
    ASSERT_TRUE(Shown("buttonAD"));
    Cool();
    Results().PushAd();
    EXPECT_EQ(hub->nCurGold, 2 * gold);
    EXPECT_EQ(hub->nCurPlayerExp, exp);
    EXPECT_EQ(hub->inventory->itemList.size(), items);
    EXPECT_FALSE(Shown("buttonAD"));
    // Watching the advert also counts once towards its mission.
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::WatchAd_3)], 1);
    EXPECT_TRUE(hub->missionRewardUI->IsShown());
    // Equipment is not paid twice, so the list of earned items must hold none after the doubling.
    for (const Item& i : Results().EarnedItems()) EXPECT_NE(i.eItemType, ItemType::Equip);
}
