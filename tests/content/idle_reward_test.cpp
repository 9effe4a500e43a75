// The idle-reward window over the embedded back end, on the back end's own clock: the amounts
// by highest stage and time away, taking the reward normally or enhanced, the carried-over
// seconds, the lock after a take and a refused payment.
#include <string>
#include <vector>

#include "data/ContentEnums.h"
#include "content/IdleRewardUI.h"
#include "engine/ui/Slider.h"
#include "daily_fixture.h"

namespace {

class IdleReward : public DailyScene {
protected:
    // Elapsed times are exact only while the server's clock waits for the test.
    void SetUp() override {
        DailyScene::SetUp();
        serverClockFollowsFrames = false;
    }
    engine::DateTime Now() const { return engine::DateTime::FromUnixMilliseconds(clock->NowMs()); }
    // The window opened from the home button, once the server time has come.
    void Open() {
        Cool();
        Tap("buttonIdleReward");
        ASSERT_TRUE(hub->idleRewardUI->IsShown());
        ASSERT_TRUE(RunUntil([&] { return pm->timeCurTime == Now() && hub->ServerLoadingCount() == 0; }));
    }
    std::vector<std::string> Slots() const { return Cards(hub->idleRewardUI->itemSlots); }
    float Bar() const { return hub->idleRewardUI->sliderRewardAccumulate->value(); }
    std::string TimeText() const { return TextIn("idleRewardUI", "textRewardAccumulateTime"); }
    void Take(bool enhanced) { TapIn("idleRewardUI", enhanced ? "buttonGetEnhanceReward" : "buttonGetNormalReward"); }
};

TEST_F(IdleReward, TheAmountsGrowWithTheHighestStageAndTheTimeAway) {
    struct Case {
        int stage;
        int secondsAway;  // negative: the stamp is ahead of the server's clock
        std::vector<std::string> slots;
        std::string time;
        float bar;
    };
    const Case cases[] = {
        {20, 3 * 86400, {"90000 x 960", "90003 x 330", "99990 x 47", "99991 x 47", "99992 x 15"}, "12h 0m", 1.0f},
        {5, 200, {"90000 x 1", "90003 x 1"}, "0h 3m", 200.0f / 43200},
        // Both stone amounts are 0 at stage 10 and five units: two slots only.
        {10, 5 * 180 + 179, {"90000 x 10", "90003 x 5"}, "0h 17m", 1079.0f / 43200},
        {7, 179, {}, "0h 2m", 179.0f / 43200},
        {7, -100, {}, "0h 0m", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.secondsAway));
        hub->nPlayerMaxStage = c.stage;
        hub->timeLastIdleRewardTime = Now().AddSeconds(-static_cast<int64_t>(c.secondsAway));
        Open();
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(ShownIn("idleRewardUI", "objectNotFoundYet"), c.slots.empty());
        EXPECT_EQ(TimeText(), c.time);
        EXPECT_FLOAT_EQ(Bar(), c.bar);
        Cool();
        TapIn("idleRewardUI", "buttonClose");
        EXPECT_FALSE(hub->idleRewardUI->IsShown());
    }
}

// 400 s away pays two units and keeps the 40 s of the third; the buttons then stay quiet until
// more than 180 s have passed since the new stamp.
TEST_F(IdleReward, TakingCarriesTheRunningUnitOverAndLocksTheButtons) {
    hub->nPlayerMaxStage = 5;
    hub->timeLastIdleRewardTime = Now().AddSeconds(-400);
    const int gold = hub->nCurGold;
    Open();
    Cool();
    Take(false);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), (std::vector<std::string>{"90000 x 2", "90003 x 2"}));
    EXPECT_EQ(hub->timeLastIdleRewardTime, Now().AddSeconds(-40));
    EXPECT_EQ(hub->nCurGold, gold + 2);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::WatchAd_3)], 0);
    CloseRewardPopUp();
    ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; }));
    EXPECT_TRUE(ShownIn("idleRewardUI", "objectNotFoundYet")) << "the window shows the new, empty accrual";

    for (int wait : {100, 40}) {  // 140 s, then 180 s since the stamp
        clock->AdvanceSeconds(wait);
        Cool();
        TapIn("idleRewardUI", "buttonClose");
        Open();
        for (bool enhanced : {false, true}) {
            Cool();
            Take(enhanced);
            Settle(0.3);
            EXPECT_FALSE(hub->missionRewardUI->bIsActive) << wait;
        }
    }
    EXPECT_EQ(hub->timeLastIdleRewardTime, Now().AddSeconds(-180));
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 2);
}

TEST_F(IdleReward, TheEnhancedRewardPaysHalfAgainAndCountsABonusClaim) {
    hub->nPlayerMaxStage = 20;
    hub->timeLastIdleRewardTime = Now().AddSeconds(-3 * 86400);
    Open();
    Cool();
    Take(true);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(),
              (std::vector<std::string>{"90000 x 1440", "90003 x 495", "99990 x 70", "99991 x 70", "99992 x 22"}));
    EXPECT_EQ(hub->timeLastIdleRewardTime, Now()) << "at the cap nothing carries over";
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::WatchAd_3)], 1);
    EXPECT_EQ(ServerBalance(CurrencyType::ShieldUpgradeStone), 22);
}

// The stamp moves only when the back end has paid: a refused take keeps the accrual.
TEST_F(IdleReward, ARefusedTakeKeepsTheAccrual) {
    hub->nPlayerMaxStage = 10;
    const engine::DateTime stamp = Now().AddSeconds(-1000);
    hub->timeLastIdleRewardTime = stamp;
    Open();
    RefuseGrants(2);
    Cool();
    Take(true);
    ASSERT_TRUE(RunUntil([&] { return !hub->idleRewardUI->IsTaking() && hub->ServerLoadingCount() == 0; }));
    Settle(0.3);
    EXPECT_EQ(hub->timeLastIdleRewardTime, stamp);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::WatchAd_3)], 0);

    Cool();
    Take(false);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), (std::vector<std::string>{"90000 x 10", "90003 x 5"}));
    EXPECT_EQ(hub->timeLastIdleRewardTime, Now().AddSeconds(-100));
}

// A take of which the back end refused one entry: the stamp moves by the take and the refused
// entry is owed and sent again until it is paid, once; a restart finds both paid and the stamp.
TEST_F(IdleReward, AnEntryRefusedInATakeThatPaidOthersIsPaidLaterAndOnce) {
    hub->nPlayerMaxStage = 5;
    hub->timeLastIdleRewardTime = Now().AddSeconds(-400);
    const int gold = ServerBalance(CurrencyType::Gold), petExp = ServerBalance(CurrencyType::PetExp);
    Open();
    RefuseGrants(1);
    Cool();
    Take(false);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp().size(), 1u) << "only the paid entry shows as paid";
    const engine::DateTime stamp = Now().AddSeconds(-40);
    EXPECT_EQ(hub->timeLastIdleRewardTime, stamp);
    ASSERT_TRUE(RunUntil([&] { return pm->OwedGrants().empty(); }, 30));
    Settle();
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 2);
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), petExp + 2);
    EXPECT_EQ(hub->nCurGold, gold + 2);
    EXPECT_EQ(hub->nCurPetExp, petExp + 2);
    ASSERT_TRUE(SavesDone());
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    Settle();
    EXPECT_EQ(hub->timeLastIdleRewardTime, stamp);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 2);
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), petExp + 2);
}

// A second press while the first take is being paid pays nothing more.
TEST_F(IdleReward, ASecondPressWhileTheTakeIsPaidPaysOnce) {
    hub->nPlayerMaxStage = 5;
    hub->timeLastIdleRewardTime = Now().AddSeconds(-400);
    const int gold = ServerBalance(CurrencyType::Gold);
    Open();
    DelayGrant(1500);
    Cool();
    Take(false);
    // The grant is held: the take is being paid while the presses come.
    ASSERT_TRUE(RunUntil([&] { return Op().Faults().empty(); }, 5));
    ASSERT_TRUE(hub->idleRewardUI->IsTaking());
    for (int i = 0; i < 2; ++i) {
        hub->fTouchCoolDown = 0;
        hub->idleRewardUI->PushGetReward(false);
        Frame(10);
    }
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive && !hub->idleRewardUI->IsTaking(); }));
    Settle();
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 2);
    EXPECT_EQ(hub->nCurGold, gold + 2);
}

// The back end only logs a refused server-time request: the window stops waiting after 10 s of
// real time, takes the veil away and lets the player try again.
TEST_F(IdleReward, NoServerTimeEndsTheWaitAfterTenSeconds) {
    hub->nPlayerMaxStage = 5;
    const engine::DateTime stamp = Now().AddSeconds(-400);
    hub->timeLastIdleRewardTime = stamp;
    Open();
    Op().AddFault({"/Client/GetTime", 1000, 0, false, 1});
    Cool();
    Take(false);
    EXPECT_TRUE(hub->idleRewardUI->IsTaking());
    Frame(599);  // the 600th frame after the press ends the wait
    EXPECT_TRUE(hub->idleRewardUI->IsTaking());
    EXPECT_GT(hub->ServerLoadingCount(), 0);
    Frame(1);
    EXPECT_FALSE(hub->idleRewardUI->IsTaking());
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    EXPECT_EQ(hub->timeLastIdleRewardTime, stamp);

    Take(false);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), (std::vector<std::string>{"90000 x 2", "90003 x 2"}));
}

// A reward unlocked without a stamp starts counting when the window first sees it, instead of
// paying twelve hours for the time before it existed.
TEST_F(IdleReward, AnUnstampedRewardStartsCountingWhenFirstOpened) {
    hub->nPlayerMaxStage = 20;
    hub->timeLastIdleRewardTime = engine::DateTime::MinValue();
    Open();
    EXPECT_EQ(hub->timeLastIdleRewardTime, Now());
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(TimeText(), "0h 0m");
}

// The hero cycles through the frames "Shot" 0 to 3, 0.2 s each, while the window is open.
TEST_F(IdleReward, TheHeroCyclesItsFourFrames) {
    hub->nPlayerMaxStage = 5;
    hub->timeLastIdleRewardTime = Now();
    Cool();
    Tap("buttonIdleReward");
    auto* hero = hub->idleRewardUI->playerIdleRewardAnim->image;
    const std::string base = "PlayerSpriteAsset/IdleReward/Shot/";
    EXPECT_EQ(hero->sprite->path, base + "0");
    // Each frame stays 0.2 s: 12 frames at 60 a second, give or take the frame that crosses it.
    for (const char* label : {"1", "2", "3", "0", "1"}) {
        int frames = 0;
        while (hero->sprite->path != base + label && frames < 20) {
            Frame();
            ++frames;
        }
        EXPECT_GE(frames, 12) << label;
        EXPECT_LE(frames, 13) << label;
    }
}

}  // namespace
