// The battle-pass window over the embedded back end: unlocked rows and the notice dot by score,
// one claim for everything merged by currency, a refused claim, the day's pass experience and
// the season's days.
#include <string>
#include <vector>

#include "content/BattlePassUI.h"
#include "engine/ui/Slider.h"
#include "daily_fixture.h"

namespace {

class BattlePass : public DailyScene {
protected:
    void Open() {
        Cool();
        Tap("buttonBattlePass");
        ASSERT_TRUE(hub->battlePassUI->IsShown());
    }
    static std::string Premium(int k) { return "transformPremiumContents/itemSlot_" + std::to_string(k); }
    static std::string Normal(int k) { return "transformNormalContents/itemSlot_" + std::to_string(k); }
    bool Dot() const { return hub->battlePassUI->objectNotice->activeInHierarchy(); }
};

TEST_F(BattlePass, TheScoreUnlocksRowsAndLightsTheDotAtTheNextSave) {
    struct Case {
        int score;
        int premium, normal;
    };
    const Case cases[] = {{99, 0, 0}, {100, 1, 1}, {200, 2, 1}, {300, 3, 2}, {1999, 19, 10}, {2500, 20, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hub->nBattlePassScore = c.score;
        hub->UpdateData();
        EXPECT_EQ(hub->battlePassUI->nCanGetPreminumIndex, c.premium);
        EXPECT_EQ(hub->battlePassUI->nCanGetNormalIndex, c.normal);
        EXPECT_EQ(Dot(), c.premium > 0);
        Open();
        EXPECT_FALSE(Dot()) << "opening the window puts the dot out";
        EXPECT_EQ(TextIn("battlePassUI", "textCurPassLevel"), En("현재 패스 레벨") + " " + std::to_string(c.score / 100));
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(ShownIn("battlePassUI", Premium(k) + "/objectCanGet"), k < c.premium) << "premium " << k;
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(ShownIn("battlePassUI", Normal(k) + "/objectCanGet"), k < c.normal) << "normal " << k;
        TapIn("battlePassUI", "buttonHome");
        EXPECT_FALSE(hub->battlePassUI->IsShown());
    }
    EXPECT_FLOAT_EQ(hub->battlePassUI->sliderBattlePassScore->value(), 2000) << "the bar is full past level 20";
}

TEST_F(BattlePass, OneClaimTakesEveryUnlockedRowMergedByCurrency) {
    struct Case {
        int score;
        std::vector<std::string> popUp;
    };
    const Case cases[] = {
        {400, {"90000 x 1500", "90003 x 1200", "99990 x 150", "90001 x 6000"}},
        // Then the rest up to level 25, in the order each currency first appears (premium row 4 on).
        {2500, {"99991 x 650", "99992 x 325", "90001 x 58000", "90000 x 3000", "90003 x 1700", "99990 x 600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hub->nBattlePassScore = c.score;
        Open();
        Cool();
        TapIn("battlePassUI", "buttonClaimAll");
        ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
        EXPECT_EQ(RewardPopUp(), c.popUp);
        const int level = c.score / 100;
        for (int k = 0; k < 20; ++k) {
            EXPECT_EQ(hub->bIsGetBattlePassReward_Premium[k], k < level) << k;
            EXPECT_EQ(ShownIn("battlePassUI", Premium(k) + "/objectBlind"), k < level) << k;
            EXPECT_FALSE(ShownIn("battlePassUI", Premium(k) + "/objectCanGet")) << k;
        }
        for (int k = 0; k < 10; ++k) EXPECT_EQ(hub->bIsGetBattlePassReward_Normal[k], 2 * k + 1 <= level) << k;
        CloseRewardPopUp();
        // Nothing is left: a second claim pays nothing and the save puts the dot out.
        Cool();
        TapIn("battlePassUI", "buttonClaimAll");
        Settle(0.3);
        EXPECT_FALSE(hub->missionRewardUI->bIsActive);
        TapIn("battlePassUI", "buttonBack");
        hub->UpdateData();
        EXPECT_FALSE(Dot());
    }
    // The second case paid only the rows above level 4 (premium 4..19, normal 2..9).
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 6000 + 58000);
}

// Rows are marked claimed only when the back end has paid them.
TEST_F(BattlePass, ARefusedClaimLeavesTheRowsClaimable) {
    hub->nBattlePassScore = 100;
    Open();
    RefuseGrants();
    Cool();
    TapIn("battlePassUI", "buttonClaimAll");
    ASSERT_TRUE(RunUntil([&] { return !hub->battlePassUI->IsClaiming() && hub->ServerLoadingCount() == 0; }));
    EXPECT_FALSE(hub->bIsGetBattlePassReward_Premium[0]);
    EXPECT_FALSE(hub->bIsGetBattlePassReward_Normal[0]);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_TRUE(ShownIn("battlePassUI", Premium(0) + "/objectCanGet"));

    Cool();
    TapIn("battlePassUI", "buttonClaimAll");
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"90000 x 1500"});
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1500);
}

// A second press while the claim is being paid pays nothing more.
TEST_F(BattlePass, ASecondPressWhileTheClaimIsPaidPaysOnce) {
    hub->nBattlePassScore = 100;
    Open();
    DelayGrant(1500);
    Cool();
    TapIn("battlePassUI", "buttonClaimAll");
    ASSERT_TRUE(hub->battlePassUI->IsClaiming());
    for (int i = 0; i < 2; ++i) {
        hub->fTouchCoolDown = 0;
        hub->battlePassUI->PushClaimAll();
        Frame(10);
    }
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive && !hub->battlePassUI->IsClaiming(); }));
    Settle();
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"90000 x 1500"});
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1500);
    EXPECT_EQ(hub->nCurGold, 1500);
}

// Energy spent earns pass experience up to 100 a day; the window shows it and the season's days.
TEST_F(BattlePass, SpentEnergyFillsTheDaysPassExperience) {
    hub->nDailyBattlePassExp = 80;
    hub->nBattlePassScore = 80;
    for (int spend : {30, 10}) {
        std::optional<bool> ok;
        hub->SubCurrency(CurrencyType::Energy, spend, [&](bool r) { ok = r; });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
    }
    EXPECT_EQ(hub->nDailyBattlePassExp, 100);
    EXPECT_EQ(hub->nBattlePassScore, 100);
    hub->timeBattlePassRemainingDays = pm->timeCurTime.AddDays(12);
    Open();
    EXPECT_EQ(TextIn("battlePassUI", "textDailyPassExp"), "100 / 100");
    EXPECT_FLOAT_EQ(hub->battlePassUI->sliderDailyPassExp->value(), 100);
    EXPECT_EQ(TextIn("battlePassUI", "textRemainingDays"), "12" + En("일"));
    EXPECT_EQ(TextIn("battlePassUI", "textCurPassLevel"), En("현재 패스 레벨") + " 1");
}

}  // namespace
