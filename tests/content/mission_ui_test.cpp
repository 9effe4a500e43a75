// The daily mission window over the embedded back end: rows, claims, step boxes and their
// payments, the notice dot and the daily reset, pressed as a player presses them.
#include <string>
#include <vector>

#include "data/ContentEnums.h"
#include "content/DailyAttendanceUI.h"
#include "data/MissionDatabase.h"
#include "content/MissionUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "daily_fixture.h"

namespace {

using MissionWindow = DailyScene;

std::string Row(int i) { return "transformContents/missionDataSlot_" + std::to_string(i); }
std::string Box(int i) { return "transformBoxContents/missionStepBoxState_" + std::to_string(i); }

TEST_F(MissionWindow, ACounterPastItsTargetShowsCappedAndIsClaimedOnce) {
    hub->nCurMissionCount[static_cast<size_t>(MissionType::KillMonster_1000)] = 1500;
    Cool();
    Tap("buttonMission");
    ASSERT_TRUE(Shown("missionUI"));
    EXPECT_EQ(TextIn("missionUI", Row(6) + "/textAchieveCount"), "1000 / 1000") << "progress stops at the target";
    EXPECT_EQ(TextIn("missionUI", Row(6) + "/textMissionPoint"), "+20");
    EXPECT_EQ(TextIn("missionUI", Row(6) + "/textMissionTitle"), En("몬스터 1000마리 사냥"));
    auto* bar = In("missionUI", Row(6) + "/sliderTarget")->GetComponent<engine::Slider>();
    EXPECT_EQ(bar->maxValue(), 1000);
    EXPECT_EQ(bar->value(), 1000) << "the bar stops at full";
    EXPECT_EQ(TextIn("missionUI", Row(0) + "/textAchieveCount"), "0 / 20");
    EXPECT_EQ(TextIn("missionUI", "sliderMissionScore/textMissionScore"), "0 / 100");
    // Only a finished, unclaimed row's button can be used, and only it looks so.
    auto claim = [this](int row) { return In("missionUI", Row(row) + "/buttonClear")->GetComponent<engine::Button>(); };
    auto face = [&](int row) { return claim(row)->gameObject()->GetComponent<engine::Image>()->color; };
    EXPECT_TRUE(claim(6)->interactable());
    EXPECT_FALSE(claim(0)->interactable());
    EXPECT_NE(face(0), face(6));

    TapIn("missionUI", Row(6) + "/buttonClear");
    EXPECT_FALSE(claim(6)->interactable()) << "claimed";
    EXPECT_EQ(face(6), face(0));
    EXPECT_TRUE(hub->bIsClearMission[6]);
    EXPECT_EQ(hub->nCurMissionScore, 20);
    EXPECT_TRUE(ShownIn("missionUI", Row(6) + "/objectBlindPanel"));
    EXPECT_EQ(In("missionUI", Row(6))->transform()->GetSiblingIndex(), 10) << "a claimed row moves to the end";

    // A second claim of the same row and a claim of an unfinished one change nothing.
    for (int row : {6, 0}) {
        TapIn("missionUI", Row(row) + "/buttonClear");
        EXPECT_EQ(hub->nCurMissionScore, 20) << row;
    }
    EXPECT_FALSE(hub->bIsClearMission[0]);
    // The score bar moves there in half a second.
    Frame(31);
    EXPECT_FLOAT_EQ(In("missionUI", "sliderMissionScore")->GetComponent<engine::Slider>()->value(), 20);
    EXPECT_EQ(TextIn("missionUI", "sliderMissionScore/textMissionScore"), "20 / 100");
}

TEST_F(MissionWindow, OnePressOpensEveryReachedClosedBoxAndPaysIt) {
    struct Case {
        int score;
        std::vector<bool> openBefore;
        std::vector<bool> aura;       // glowing when the window opens
        std::vector<bool> openAfter;
        std::vector<std::string> popUp;
    };
    const Case cases[] = {
        {24, {false, false, false, false}, {false, false, false, false}, {false, false, false, false}, {}},
        {25, {false, false, false, false}, {true, false, false, false}, {true, false, false, false}, {"99990 x 30"}},
        {80, {true, true, false, false}, {false, false, true, false}, {true, true, true, false}, {"90003 x 50"}},
        {215, {false, false, false, false}, {true, true, true, true}, {true, true, true, true},
         {"99990 x 30", "90000 x 500", "90003 x 50", "90001 x 1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hub->nCurMissionScore = c.score;
        hub->bIsOpenBox = c.openBefore;
        const int petExp = hub->nCurPetExp, gold = hub->nCurGold;
        Cool();
        Tap("buttonMission");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ShownIn("missionUI", Box(i) + "/objectAura"), c.aura[i]) << i;
        Cool();
        TapIn("missionUI", Box(3) + "/buttonBox");
        if (!c.popUp.empty()) { ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; })); }
        else Settle(0.3);
        EXPECT_EQ(hub->bIsOpenBox, c.openAfter);
        EXPECT_EQ(RewardPopUp(), c.popUp);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ShownIn("missionUI", Box(i) + "/buttonBox/objectOpenIcon"), c.openAfter[i]) << i;
            EXPECT_FALSE(ShownIn("missionUI", Box(i) + "/objectAura")) << i;
        }
        if (c.score == 80) { EXPECT_EQ(hub->nCurPetExp, petExp + 50); }
        if (c.score == 215) { EXPECT_EQ(hub->nCurGold, gold + 500); }
        CloseRewardPopUp();
        Cool();
        TapIn("missionUI", "buttonOk");
        EXPECT_FALSE(Shown("missionUI"));
    }
}

// A box counts as opened only when the back end has paid it: a refused payment leaves it closed
// for another press, and a press while a payment is on its way does not pay it again.
TEST_F(MissionWindow, ABoxOpensOnlyWhenItsPaymentIsConfirmed) {
    hub->nCurMissionScore = 25;
    Cool();
    Tap("buttonMission");
    RefuseGrants();
    Cool();
    TapIn("missionUI", Box(0) + "/buttonBox");
    ASSERT_TRUE(RunUntil([&] { return !hub->missionUI->IsBoxPending(0); }));
    EXPECT_FALSE(hub->bIsOpenBox[0]);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_TRUE(ShownIn("missionUI", Box(0) + "/objectAura")) << "still waiting to be opened";
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), 0);

    DelayGrant(400);
    Cool();
    TapIn("missionUI", Box(0) + "/buttonBox");
    EXPECT_TRUE(hub->missionUI->IsBoxPending(0));
    // The veil covers the window meanwhile; a press that gets through anyway pays nothing more.
    hub->fTouchCoolDown = 0;
    hub->missionUI->PushBox();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsOpenBox[0]; }));
    EXPECT_EQ(RewardPopUp(), std::vector<std::string>{"99990 x 30"});
    Settle(0.5);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), 30) << "paid once";
}

TEST_F(MissionWindow, TheDotFollowsSavesAndTheResetStartsTheDayFromZero) {
    EXPECT_FALSE(hub->missionUI->objectNotice->activeInHierarchy());
    hub->nCurMissionCount[static_cast<size_t>(MissionType::StageClear_3)] = 3;
    hub->UpdateData();
    EXPECT_TRUE(hub->missionUI->objectNotice->activeInHierarchy()) << "a save lights the dot";
    Cool();
    Tap("buttonMission");
    EXPECT_FALSE(hub->missionUI->objectNotice->activeInHierarchy()) << "opening the window puts it out";
    TapIn("missionUI", Row(2) + "/buttonClear");
    EXPECT_EQ(hub->nCurMissionScore, 15);
    hub->nCurMissionScore = 30;
    Cool();
    TapIn("missionUI", Box(0) + "/buttonBox");
    ASSERT_TRUE(RunUntil([&] { return hub->bIsOpenBox[0]; }));
    CloseRewardPopUp();
    Cool();
    TapIn("missionUI", "buttonOk");
    ASSERT_TRUE(SavesDone());

    // A reached box alone does not light the dot.
    hub->UpdateData();
    EXPECT_FALSE(hub->missionUI->objectNotice->activeInHierarchy());

    hub->RunDateResets(pm->timeCurTime.AddDays(1));
    // A player past the tutorial: the new day opens the attendance board, which takes the day
    // and shows what it paid.
    DailyAttendanceUI* board = hub->dailyAttendanceUI;
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive || (board->IsShown() && !board->bIsCheckingAttendance); }));
    CloseRewardPopUp();
    ASSERT_TRUE(RunUntil([&] { return !board->bIsCheckingAttendance; }));
    hub->dailyAttendanceUI->Hide();
    ASSERT_FALSE(hub->dailyAttendanceUI->IsShown());
    Cool();
    Tap("buttonMission");
    for (int i = 0; i < MissionDatabase::kRowCount; ++i) {
        EXPECT_FALSE(ShownIn("missionUI", Row(i) + "/objectBlindPanel")) << i;
        EXPECT_EQ(TextIn("missionUI", Row(i) + "/textAchieveCount").substr(0, 4), "0 / ") << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ShownIn("missionUI", Box(i) + "/buttonBox/objectCloseIcon")) << i;
    EXPECT_EQ(In("missionUI", Row(2))->transform()->GetSiblingIndex(), 10) << "rows keep their last order";
}

}  // namespace
