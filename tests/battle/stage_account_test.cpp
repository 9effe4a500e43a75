// The stage road with a logged-in player against the game's own back end (in this process):
// the energy of a start and of a sweep is spent on the back end, once, before anything happens.
#include <gtest/gtest.h>

#include <functional>

#include "card_picker.h"
#include "apps/game/Scenes.h"
#include "backend/account_fixture.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "battle/StageInfoUI.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "content/MissionRewardUI.h"
#include "core/PlayerLevelUp.h"
#include "data/ItemDatabase.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/Random.h"
#include "pets/PetTamingUI.h"

namespace {

// Everything up to the running fight, and from the results back home.
constexpr const char* kToTheFight = R"(
tap objectStageSelectButton
until stageScene active 2
wait 0.5
tap buttonStageInfo
until stageInfoUI active 2
expect stageCanvas/stageInfoUI/objectBox/textStageName text=Stage 1
expect textNeedEnergy text=- 5
wait 0.5
tap buttonStageStartButton
until buttonGameSpeed active 10
)";
// A won stage offers its boss first: the free taming, and the window closes itself.
constexpr const char* kTameTheBoss = R"(
until petTamingUI active 900
expect stageResultUI inactive
wait 0.5
tap buttonNormalTaming
expect buttonNormalTaming inactive
until petTamingUI inactive 10
)";
constexpr const char* kBackHome = R"(
until stageResultUI active 900
wait 1
until PopupCanvas/playerLevelUp inactive 5 tapping PopupCanvas/playerLevelUp/buttonOK
tap stageCanvas/stageResultUI/buttonOk
until objectMainCanvas active 10
until stageScene active 10
)";

class StageAccount : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        hub->nTutorialTalkIndex = 22;  // past the guided first stage
        cardPicker = hub->gameObject()->AddComponent<CardPicker>();
        cardPicker->player = hub->player;
        engine::Random::InitState(7);
        Cool();
    }
    CardPicker* cardPicker = nullptr;
    void Play(const std::string& script) {
        engine::ScriptResult r = engine::ScriptRunner::RunText(script);
        ASSERT_TRUE(r.passed) << r.FailureMessage();
    }
};

}  // namespace

TEST_F(StageAccount, AStrongHeroClearsTheFirstStageAndComesHomeWithTheRewards) {
    ASSERT_EQ(hub->nCurEnergy, 50);
    hub->nPlayerSkillLevel[0] = 60;
    Play(kToTheFight);
    EXPECT_TRUE(RunUntil([&] { return hub->nCurEnergy == 45; }));
    EXPECT_TRUE(hub->bIsStageStart);
    EXPECT_FALSE(Shown("objectMainCanvas"));
    Play(kTameTheBoss);
    Play(kBackHome);
    EXPECT_TRUE(hub->bIsStageWon);
    EXPECT_EQ(hub->nPlayerMaxStage, 1);
    EXPECT_TRUE(hub->bIsCanReceiveStageReward[0]);
    EXPECT_FALSE(hub->bIsReceiveStageReward[0]);
    EXPECT_TRUE(RunUntil([&] { return hub->nCurGold > 0; }));
    // The ranking holds the cleared stage.
    ASSERT_TRUE(RunUntil([&] { return !Op().Statistics("MaxStage").empty(); }));
    EXPECT_EQ(Op().Statistics("MaxStage")[0].value, 1);
    EXPECT_FALSE(Shown("buttonPause"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The progress is in the saved record: the next start of the game on this device finds it.
    ASSERT_TRUE(RunUntil([&] { return !pm->Pump().IsInFlight() && !pm->Pump().Pending(); }));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    EXPECT_EQ(hub->nPlayerMaxStage, 1);
    EXPECT_TRUE(hub->bIsCanReceiveStageReward[0]);
}

// Home windows that open while the stage select is shown (the account's level-up of a won stage,
// the attendance board and its reward of a new day come back to at midnight) must not stay over
// the next fight: they would cover its level-up cards, and the fight, stopped for a card nobody
// can pick, would never end. The pop-ups come in front and are closed; the board, behind the
// stage select, is closed by the start.
TEST_F(StageAccount, HomeWindowsOpenBehindTheStageSelectDoNotCoverTheNextFight) {
    struct Case {
        const char* what;
        std::function<void()> behindTheStageSelect;
        std::vector<const char*> windows;
    };
    const Case cases[] = {
        {"the account levels up", [&] { hub->AddPlayerExp(hub->GetPlayerLevelMaxExp() - hub->GetCurPlayerExp()); },
         {"playerLevelUp"}},
        {"a new day begins",
         [&] {
             hub->RunDateResets(pm->timeCurTime.AddDays(1));
             ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
         },
         {"dailyAttendanceUI", "missionRewardUI"}},
    };
    hub->nPlayerSkillLevel[0] = 60;
    cardPicker->SetEnabled(false);  // the cards are picked by taps, as a player does
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->PushStageSelect();
        Cool();
        ASSERT_TRUE(hub->stageScene->IsShown());
        const int level = hub->GetPlayerLevel();
        c.behindTheStageSelect();
        for (const char* w : c.windows) ASSERT_TRUE(Shown(w)) << w;
        const int gold = hub->nCurGold;
        // What opens in front of the stage select is closed by the player; the attendance board
        // stays behind it until the fight starts.
        Play(R"(
until PopupCanvas/playerLevelUp inactive 5 tapping PopupCanvas/playerLevelUp/buttonOK
until PopupCanvas/missionRewardUI inactive 5 tapping PopupCanvas/missionRewardUI/buttonOk
wait 0.5
tap buttonStageInfo
until stageInfoUI active 2
wait 0.5
tap buttonStageStartButton
until buttonGameSpeed active 10
until optionData_0 active 120
tap optionData_0
expect battleCanvas/optionSelectUI inactive
until stageResultUI active 900 tapping optionData_0 tapping buttonNormalTaming
wait 1
tap stageCanvas/stageResultUI/buttonOk
until stageScene active 10
)");
        EXPECT_TRUE(hub->bIsStageWon);
        EXPECT_EQ(hub->nPlayerMaxStage, 1);
        for (const char* w : c.windows) EXPECT_FALSE(Shown(w)) << w << " was left open";
        EXPECT_GE(hub->GetPlayerLevel(), level) << "closing the windows took nothing back";
        EXPECT_GE(hub->nCurGold, gold);
        hub->stageScene->Hide();
        Cool();
    }
}

TEST_F(StageAccount, ANewHeroLosesTheShieldAndIsPaidForTheWavesPlayed) {
    cardPicker->bSkip = true;  // the level-up cards would make him strong enough to win
    Play(kToTheFight);
    Play(kBackHome);
    EXPECT_FALSE(hub->bIsStageWon);
    EXPECT_FALSE(hub->petTamingUI->gameObject()->activeSelf()) << "nothing to tame after a lost stage";
    EXPECT_EQ(hub->nPlayerMaxStage, 0);
    EXPECT_LE(hub->player->nCurShieldHp, 0);
}

TEST_F(StageAccount, TheStartButtonSpendsTheEnergyOnceAndStartsOneStage) {
    hub->PushStageSelect();
    Cool();
    hub->stageScene->PushStageInfo();
    ASSERT_TRUE(hub->stageInfoUI->IsShown());
    Cool();
    StageInfoUI& info = *hub->stageInfoUI;
    info.PushStartStage();
    hub->fTouchCoolDown = 0;  // a second tap that beats the touch guard, while the first is asked
    info.PushStartStage();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsStageStart; }));
    const engine::RoutineHandle first = hub->coStageCoroutine;
    hub->PushStartStage();  // and a start from anywhere while the stage runs
    Settle(1.5);
    EXPECT_TRUE(hub->coStageCoroutine == first);
    EXPECT_EQ(hub->nCurEnergy, 45);
}

TEST_F(StageAccount, ASweepChargesEnergyFirstThenCountsAndPaysOnTheHub) {
    hub->nPlayerMaxStage = 1;
    hub->nCurSelectStage = 0;
    hub->nPlayerLevel = 50;  // the sweep's experience levels nothing up (a level-up pays energy)
    hub->PushStageSelect();
    Frame(15);
    Cool();
    ASSERT_TRUE(Shown("buttonStageSweep"));
    Tap("buttonStageSweep");
    // The swept stage's boss is offered first, and the results wait for the taming window.
    ASSERT_TRUE(RunUntil([&] { return hub->petTamingUI->gameObject()->activeSelf(); }));
    EXPECT_EQ(hub->petTamingUI->ePetType, StageDatabase::Get().listStageInfo[0].eBossMonsterType);
    EXPECT_EQ(hub->nCurEnergy, 45);
    EXPECT_EQ(hub->nStageSweepCountLeft, 4);
    Settle(1);
    EXPECT_FALSE(hub->stageResultUI->gameObject()->activeSelf());
    Tap("buttonNormalTaming");
    ASSERT_TRUE(hub->petTamingUI->bIsTaming);
    ASSERT_TRUE(RunUntil([&] { return hub->stageResultUI->gameObject()->activeSelf(); }));
    EXPECT_FALSE(hub->petTamingUI->gameObject()->activeSelf());
    EXPECT_TRUE(hub->stageResultUI->IsSweep());
    // Closing the stage-select window does not take the sweep's results back.
    hub->stageScene->Hide();
    ASSERT_TRUE(RunUntil([&] { return hub->nCurGold > 0; }));
    hub->stageResultUI->PushOk();
    EXPECT_FALSE(hub->bIsSceneChange);  // after a sweep the player stays where he was
}

TEST_F(StageAccount, ClosingTheStageSelectWhileTheSweptBossIsOfferedAbandonsTheResults) {
    hub->nPlayerMaxStage = 1;
    hub->nCurSelectStage = 0;
    hub->nPlayerLevel = 50;
    hub->PushStageSelect();
    Frame(15);
    Cool();
    Tap("buttonStageSweep");
    ASSERT_TRUE(RunUntil([&] { return hub->petTamingUI->gameObject()->activeSelf(); }));
    // (The new account's first daily reset comes with the sweep's spend, and the attendance it
    // opens at home pays gold of its own: the results are watched, not the balance.)
    Settle(2);
    ASSERT_TRUE(RunUntil([&] { return !hub->bIsCheckingNextDay; }));
    const int sweeps = hub->nStageSweepCountLeft;
    hub->stageScene->Hide();
    Cool();
    Tap("buttonNormalTaming");
    ASSERT_TRUE(RunUntil([&] { return !hub->petTamingUI->gameObject()->activeSelf(); }, 9));
    bool resultsShown = false;
    for (int i = 0; i < 120; ++i) {
        Settle(1.0 / 60);
        resultsShown |= hub->stageResultUI->gameObject()->activeSelf();
    }
    EXPECT_FALSE(resultsShown);
    EXPECT_TRUE(hub->stageResultUI->EarnedItems().empty()) << "the sweep's rewards were paid";
    EXPECT_EQ(hub->nStageSweepCountLeft, sweeps);
}

// A start whose energy the back end refuses tells the player and leaves the start to press again;
// twice in a row, then the third start goes through.
TEST_F(StageAccount, ARefusedStartIsToldAndTheStartStaysUsable) {
    hub->PushStageSelect();
    Cool();
    hub->stageScene->PushStageInfo();
    ASSERT_TRUE(hub->stageInfoUI->IsShown());
    StageInfoUI& info = *hub->stageInfoUI;
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Op().AddFault({"/Inventory/SubtractInventoryItems", 1000, 0, false, 1});
        Cool();
        info.PushStartStage();
        ASSERT_TRUE(RunUntil([&] { return !info.IsStarting(); }));
        Settle(0.5);
        EXPECT_EQ(LastPopUp(), En("에너지를 사용하지 못했습니다. 다시 시도해 주세요."));
        EXPECT_FALSE(hub->bIsStageStart);
        CloseAllPopUps();
    }
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), 50);
    Cool();
    info.PushStartStage();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsStageStart; })) << LastPopUp();
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), 45);
}

TEST_F(StageAccount, ASweepWithNoneLeftIsRefused) {
    hub->nPlayerMaxStage = 1;
    hub->nCurSelectStage = 0;
    hub->nStageSweepCountLeft = 0;
    hub->PushStageSelect();
    Frame(15);
    Cool();
    hub->stageScene->PushStageSweep();
    Cool();
    hub->stageScene->Sweep();
    Settle(1);
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), 50);
    EXPECT_EQ(hub->nStageSweepCountLeft, 0);
    EXPECT_FALSE(hub->petTamingUI->gameObject()->activeSelf()) << "no sweep ran";
}

// Rewards the game grants (a result's currency rows, a level-up's reward, Double Rewards) are owed
// while the back end refuses them or its answers are lost: kept across a restart, shown as
// waiting, sent again until confirmed, and paid once.
TEST_F(StageAccount, GrantedRewardsTheBackEndDoesNotConfirmAreOwedAndPaidOnceLater) {
    struct Case {
        const char* what;
        server::FaultSpec fault;
    };
    const Case cases[] = {
        {"refused", {"/Inventory/AddInventoryItems", 1000, 0, false, 100000}},
        {"answers lost", {"/Inventory/AddInventoryItems", 0, 0, true, 100000}},
    };
    const ItemDatabase& table = ItemDatabase::Get();
    StageResultInfo info;
    info.AddItem(table.GetItemInfo(90000)->ShallowCopy(), 100);
    info.AddItem(table.GetItemInfo(99990)->ShallowCopy(), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int gold = ServerBalance(CurrencyType::Gold), stones = ServerBalance(CurrencyType::UpgradeStone);
        const int points = ServerBalance(CurrencyType::Point), energy = ServerBalance(CurrencyType::Energy);
        Op().AddFault(c.fault);
        hub->stageResultUI->ShowResult(info, true);
        hub->AddPlayerExp(hub->GetPlayerLevelMaxExp() - hub->GetCurPlayerExp());  // a level-up
        Cool();
        hub->stageResultUI->PushAd();  // Double Rewards
        ASSERT_EQ(pm->OwedGrants().size(), 6u);
        ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }, 60));
        EXPECT_EQ(LastPopUp(), En("보상 지급이 지연되고 있습니다. 서버가 확인하면 자동으로 지급됩니다."));
        EXPECT_EQ(PopUps().size(), 1u) << "told once";
        CloseAllPopUps();
        hub->stageResultUI->gameObject()->SetActive(false);
        hub->playerLevelUp->Hide();
        ASSERT_TRUE(RunUntil([&] { return Shown("textOwedGrants"); }));
        EXPECT_EQ(pm->OwedGrants().size(), 6u);
        ASSERT_TRUE(SavesDone());

        Start();  // the game closed and started again while the back end still refuses
        ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 60)) << LastPopUp();
        EXPECT_EQ(pm->OwedGrants().size(), 6u);
        ASSERT_TRUE(RunUntil([&] { return Shown("textOwedGrants"); }));
        Op().ClearFaults();
        // The refused sends filled the inventory write window (90 s of the server's clock, which
        // follows the frames): the owed grants go through once it has passed.
        ASSERT_TRUE(RunUntil([&] { return pm->OwedGrants().empty(); }, 200));
        CloseAllPopUps();
        Settle();
        const int paidGold = 2 * 100, paidStones = 2 * 9;  // the result's rows and Double Rewards
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + paidGold);
        EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones + paidStones);
        EXPECT_EQ(ServerBalance(CurrencyType::Point), points + 3000);
        EXPECT_EQ(ServerBalance(CurrencyType::Energy), energy + 50);
        EXPECT_EQ(hub->nCurGold, gold + paidGold) << "the screen shows what the back end holds";
        EXPECT_EQ(hub->nCurPoint, points + 3000);
        EXPECT_FALSE(Shown("textOwedGrants"));
        Cool();
    }
}

// The first-clear box opens only when the back end has paid its points: a refused payment
// leaves it closed to be opened again, and the opened box stays opened after a restart.
TEST_F(StageAccount, TheFirstClearBoxOpensOnlyWhenTheBackEndPaysIt) {
    hub->bIsCanReceiveStageReward[0] = true;
    hub->PushStageSelect();
    Frame(15);
    Cool();
    engine::GameObject* g = Find("stageData_0");
    ASSERT_NE(g, nullptr);
    auto* box = g->GetComponent<StageData>();
    ASSERT_NE(box, nullptr);
    const int points = ServerBalance(CurrencyType::Point);
    Op().AddFault({"/Inventory/AddInventoryItems", 1000, 0, false, 1});
    box->PushBox();
    ASSERT_TRUE(RunUntil([&] { return Op().Faults().empty(); }));
    Settle();
    EXPECT_FALSE(hub->bIsReceiveStageReward[0]);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), points);
    EXPECT_FALSE(hub->missionRewardUI->IsShown());

    Cool();
    box->PushBox();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsReceiveStageReward[0]; }));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), points + 3000);
    ASSERT_TRUE(RunUntil([&] { return !pm->Pump().IsInFlight() && !pm->Pump().Pending(); }));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    EXPECT_TRUE(hub->bIsReceiveStageReward[0]);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), points + 3000);
}
