// The attendance board over the embedded back end: the day's claim with its timing, the board
// held open while it runs, day 30 and the next cycle, and a refused payment.
#include <string>

#include "content/DailyAttendanceUI.h"
#include "core/BackButtonManager.h"
#include "daily_fixture.h"

namespace {

using Attendance = DailyScene;

std::string Slot(int i) { return "transformContents/attendanceSlot_" + std::to_string(i); }

TEST_F(Attendance, TheBoardShowsEachDaysReward) {
    struct Case {
        int day;
        std::string icon;
        std::string value;
    };
    const Case cases[] = {{1, "90000", "200"},  {2, "90003", "70"},   {6, "90001", "4000"},
                          {12, "90001", "6000"}, {17, "99992", "21"}, {30, "90001", "12000"}};
    for (const Case& c : cases) {
        const std::string slot = Slot(c.day - 1);
        EXPECT_EQ(TextIn("dailyAttendanceUI", slot + "/textDay"), std::to_string(c.day));
        EXPECT_EQ(TextIn("dailyAttendanceUI", slot + "/textValue"), c.value) << c.day;
        auto* icon = In("dailyAttendanceUI", slot + "/imageItemIcon")->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->sprite) << c.day;
        EXPECT_EQ(icon->sprite->path, "ItemIcon/" + c.icon) << c.day;
    }
}

TEST_F(Attendance, OpeningTheBoardTakesTodaysRewardAndHoldsTheBoardUntilDone) {
    hub->nAttendanceDay = 0;
    hub->bIsCanAttendance = true;
    const int gold = hub->nCurGold;
    Cool();
    Tap("buttonAttendance");
    auto* board = hub->dailyAttendanceUI;
    ASSERT_TRUE(board->IsShown());
    EXPECT_TRUE(board->bIsCheckingAttendance);
    EXPECT_EQ(board->objectFocus->transform()->parent(), In("dailyAttendanceUI", Slot(0))->transform());

    // Nothing closes the board while the claim runs (two frames: the button, the back key).
    hub->fTouchCoolDown = 0;
    TapAt(In("dailyAttendanceUI", "buttonOk")->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    Back();
    EXPECT_TRUE(board->IsShown());

    // The stamp on the 60th frame after the press, the payment on the 120th.
    Frame(57);
    EXPECT_FALSE(ShownIn("dailyAttendanceUI", Slot(0) + "/objectComplete"));
    Frame(1);
    EXPECT_TRUE(ShownIn("dailyAttendanceUI", Slot(0) + "/objectComplete"));
    Frame(59);
    EXPECT_EQ(hub->nAttendanceDay, 0) << "not before the second second";
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"90000 x 200"});
    EXPECT_EQ(hub->nAttendanceDay, 1);
    EXPECT_FALSE(hub->bIsCanAttendance);
    EXPECT_EQ(hub->nCurGold, gold + 200);
    EXPECT_TRUE(board->bIsCheckingAttendance) << "until the pop-up is closed";
    board->Hide();
    EXPECT_TRUE(board->IsShown());

    CloseRewardPopUp();
    Frame();
    EXPECT_FALSE(board->bIsCheckingAttendance);
    EXPECT_TRUE(ShownIn("dailyAttendanceUI", Slot(0) + "/objectComplete"));
    EXPECT_FALSE(ShownIn("dailyAttendanceUI", Slot(1) + "/objectComplete"));
    EXPECT_EQ(board->objectFocus->transform()->parent(), In("dailyAttendanceUI", Slot(1))->transform());
    EXPECT_EQ(board->objectFocus->transform()->GetSiblingIndex(), 0) << "beneath the slot's parts";
    TapIn("dailyAttendanceUI", "buttonOk");
    EXPECT_FALSE(board->IsShown());

    // Opened again the same day: nothing to take, and it closes at once.
    Cool();
    Tap("buttonAttendance");
    EXPECT_FALSE(board->bIsCheckingAttendance);
    Back();
    EXPECT_FALSE(board->IsShown());
    Settle(2.5);
    EXPECT_EQ(hub->nAttendanceDay, 1);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 200);
}

TEST_F(Attendance, DayThirtyEndsTheCycleAndTheNextResetStartsAgain) {
    hub->nAttendanceDay = 29;
    hub->bIsCanAttendance = true;
    Cool();
    Tap("buttonAttendance");
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"90001 x 12000"});
    CloseRewardPopUp();
    Frame();
    for (int i = 0; i < DailyAttendanceUI::kDayCount; ++i)
        EXPECT_TRUE(ShownIn("dailyAttendanceUI", Slot(i) + "/objectComplete")) << i;
    EXPECT_FALSE(hub->dailyAttendanceUI->objectFocus->activeInHierarchy());
    TapIn("dailyAttendanceUI", "buttonClose");
    EXPECT_FALSE(hub->dailyAttendanceUI->IsShown());

    // The next day's reset opens the board by itself once the tutorial has begun.
    hub->nTutorialTalkIndex = 22;
    hub->RunDateResets(pm->timeCurTime.AddDays(1));
    ASSERT_TRUE(hub->dailyAttendanceUI->IsShown());
    EXPECT_EQ(hub->nAttendanceDay, 0);
    for (int i = 0; i < DailyAttendanceUI::kDayCount; ++i)
        EXPECT_FALSE(ShownIn("dailyAttendanceUI", Slot(i) + "/objectComplete")) << i;
    EXPECT_EQ(hub->dailyAttendanceUI->objectFocus->transform()->parent(), In("dailyAttendanceUI", Slot(0))->transform());
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"90000 x 200"});
    EXPECT_EQ(hub->nAttendanceDay, 1);
}

// The day is taken only when the back end has paid it; a refused payment leaves it due and the
// board free to close.
TEST_F(Attendance, ARefusedPaymentLeavesTheDayDue) {
    hub->nAttendanceDay = 4;
    hub->bIsCanAttendance = true;
    RefuseGrants();
    Cool();
    Tap("buttonAttendance");
    ASSERT_TRUE(RunUntil([&] { return !hub->dailyAttendanceUI->bIsCheckingAttendance; }));
    EXPECT_EQ(hub->nAttendanceDay, 4);
    EXPECT_TRUE(hub->bIsCanAttendance);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_FALSE(ShownIn("dailyAttendanceUI", Slot(4) + "/objectComplete")) << "the stamp goes again";
    EXPECT_EQ(ServerBalance(CurrencyType::ShieldUpgradeStone), 0);
    TapIn("dailyAttendanceUI", "buttonOk");
    EXPECT_FALSE(hub->dailyAttendanceUI->IsShown());

    // The next opening takes it.
    Cool();
    Tap("buttonAttendance");
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"99992 x 7"});
    EXPECT_EQ(hub->nAttendanceDay, 5);
    EXPECT_EQ(ServerBalance(CurrencyType::ShieldUpgradeStone), 7);
}

}  // namespace
