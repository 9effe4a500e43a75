// The daily and weekly reset on the real hub, by server date.
#include "hub_fixture.h"

namespace {

using engine::DateTime;

// The date tests put a last-check date and a weekly mark on the hub, pass RunDateResets a server
// time of their own, and read the hub's fields back. The final test goes through CheckNextDay
// instead.
class HubReset : public HubScene {
protected:
    // Yesterday's counters all used up.
    void UseEverything() {
        // The fields that are checked later start at values a reset would change, so one that is
        // skipped keeps its used-up value and shows.
        hub->bIsCanFreeRuneDraw = hub->bIsCanFreeGold = hub->bIsCanFreeRoulette = false;
        hub->nEnergyRecoveryCount = 3;
        hub->nStageSweepCountLeft = 0;
        hub->nDailyRouletteCount = 0;
        hub->bIsCanAttendance = false;
        hub->nAttendanceDay = 12;
        hub->bIsDailyDungeonClear = true;
        std::fill(hub->nCurMissionCount.begin(), hub->nCurMissionCount.end(), 7);
        std::fill(hub->bIsClearMission.begin(), hub->bIsClearMission.end(), true);
        hub->nCurMissionScore = 40;
        hub->nDailyBattlePassExp = 100;
        hub->nWeeklyPurchaseRestrictions.assign(12, 2);
    }
    // Two fields stand for the whole daily reset: the sweeps go from 0 to 5 and the mission score
    // from 40 to 0. The answer means something only after UseEverything has set them.
    bool DailyRan() const { return hub->nStageSweepCountLeft == 5 && hub->nCurMissionScore == 0; }
    // The whole vector is compared, so a wrong length fails as well as a counter left at 2.
    bool WeeklyRan() const { return hub->nWeeklyPurchaseRestrictions == std::vector<int>(12, 0); }
};

TEST_F(HubReset, CalendarDatesDecideAndTheDateNeverGoesBack) {
    // last and mark are loaded into timeGameDate and timeGameDateNextMonday; markAfter and
    // dateAfter are what those two must hold after the call.
    struct Case {
        const char* what;
        DateTime last, mark, server;
        bool daily, weekly;
        DateTime markAfter, dateAfter;
    };
    // 4 March 2024 is a Monday, so AddDays(7) gives the next mark, 11 March.
    const DateTime mon4(2024, 3, 4);
    // The rows rule out shortcuts. 31 January 23:59 to 1 February 0:01 is two minutes but a new
    // day; 5 March to 5 April has the same day number but is a new date. With the server set back
    // to 5 March, the stored 6 March 12:00 stays and nothing is reset.
    const Case cases[] = {
        {"same day", DateTime(2024, 3, 6, 10), mon4.AddDays(7), DateTime(2024, 3, 6, 18), false, false, mon4.AddDays(7),
         DateTime(2024, 3, 6, 18)},
        {"month end", DateTime(2024, 1, 31, 23, 59), DateTime(2024, 2, 5), DateTime(2024, 2, 1, 0, 1), true, false,
         DateTime(2024, 2, 5), DateTime(2024, 2, 1, 0, 1)},
        {"same day of another month", DateTime(2024, 3, 5), DateTime(2024, 4, 8), DateTime(2024, 4, 5), true, false,
         DateTime(2024, 4, 8), DateTime(2024, 4, 5)},
        {"year end", DateTime(2026, 12, 31, 22), DateTime(2027, 1, 4), DateTime(2027, 1, 1, 1), true, false,
         DateTime(2027, 1, 4), DateTime(2027, 1, 1, 1)},
        {"past the weekly mark", DateTime(2024, 3, 2), mon4, DateTime(2024, 3, 6), true, true, DateTime(2024, 3, 11),
         DateTime(2024, 3, 6)},
        {"a Sunday after the mark", DateTime(2024, 3, 2), mon4, DateTime(2024, 3, 10), true, true, DateTime(2024, 3, 11),
         DateTime(2024, 3, 10)},
        {"on the mark itself", DateTime(2024, 3, 3), mon4, DateTime(2024, 3, 4, 0, 0, 5), true, true,
         DateTime(2024, 3, 11), DateTime(2024, 3, 4, 0, 0, 5)},
        {"a server clock set back", DateTime(2024, 3, 6, 12), mon4.AddDays(7), DateTime(2024, 3, 5, 9), false, false,
         mon4.AddDays(7), DateTime(2024, 3, 6, 12)},
        {"never checked", DateTime(), DateTime(), DateTime(2024, 3, 10), true, true, DateTime(2024, 3, 11),
         DateTime(2024, 3, 10)},
        {"no server time yet", DateTime(2024, 3, 6), mon4.AddDays(7), DateTime(), false, false, mon4.AddDays(7),
         DateTime(2024, 3, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One hub serves all rows, so the counters are used up again; otherwise an earlier row's
        // reset would count as this row's.
        UseEverything();
        hub->timeGameDate = c.last;
        hub->timeGameDateNextMonday = c.mark;
        // A season end beyond every row's date keeps the battle pass season from ending here.
        hub->timeBattlePassRemainingDays = DateTime(2030, 1, 1);
        hub->RunDateResets(c.server);
        EXPECT_EQ(DailyRan(), c.daily);
        EXPECT_EQ(WeeklyRan(), c.weekly);
        EXPECT_EQ(hub->timeGameDateNextMonday, c.markAfter);
        EXPECT_EQ(hub->timeGameDate, c.dateAfter);
        if (c.daily) {
            EXPECT_TRUE(hub->bIsCanFreeGold && hub->bIsCanFreeRuneDraw && hub->bIsCanFreeRoulette);
            EXPECT_EQ(hub->nDailyRouletteCount, 10);
            EXPECT_EQ(hub->nEnergyRecoveryCount, 0);
            EXPECT_TRUE(hub->bIsCanAttendance);
            EXPECT_FALSE(hub->bIsDailyDungeonClear);
            EXPECT_EQ(hub->nDailyBattlePassExp, 0);
            EXPECT_EQ(hub->nCurMissionCount, std::vector<int>(hub->nCurMissionCount.size(), 0));
            EXPECT_EQ(hub->bIsClearMission, std::vector<bool>(hub->bIsClearMission.size(), false));
        }
    }
}

TEST_F(HubReset, AttendanceAndTheBattlePassSeason) {
    struct Case {
        int attendance;
        DateTime seasonEnd, server;
        int attendanceAfter;
        DateTime seasonEndAfter;
        int daysLeft;
        bool seasonReset;
    };
    // In the first row 19 days and 15 hours remain and count as 20, and attendance day 30 wraps to
    // 0. In the second the season ended an hour ago, so the new end is the server time plus 30
    // days, 11 June 9:00, while day 29 stays.
    const Case cases[] = {
        {30, DateTime(2024, 6, 1), DateTime(2024, 5, 12, 9), 0, DateTime(2024, 6, 1), 20, false},
        {29, DateTime(2024, 5, 12, 8), DateTime(2024, 5, 12, 9), 29, DateTime(2024, 6, 11, 9), 30, true},
    };
    for (const Case& c : cases) {
        hub->nAttendanceDay = c.attendance;
        hub->timeBattlePassRemainingDays = c.seasonEnd;
        hub->nBattlePassScore = 55;
        hub->bIsGetBattlePassReward_Normal.assign(10, true);
        // A last check one day back makes the daily part due, and a mark three days ahead keeps
        // the weekly part out.
        hub->timeGameDate = c.server.AddDays(-1);
        hub->timeGameDateNextMonday = c.server.AddDays(3);
        hub->RunDateResets(c.server);
        EXPECT_EQ(hub->nAttendanceDay, c.attendanceAfter);
        EXPECT_EQ(hub->timeBattlePassRemainingDays, c.seasonEndAfter);
        EXPECT_EQ(hub->nBattlePassRemainingDays, c.daysLeft);
        EXPECT_EQ(hub->nBattlePassScore, c.seasonReset ? 0 : 55);
        EXPECT_EQ(hub->bIsGetBattlePassReward_Normal, std::vector<bool>(10, !c.seasonReset));
    }
}

TEST_F(HubReset, TheWeeklyResetDrawsAnotherLegendBoss) {
    hub->timeGameDate = DateTime(2024, 3, 3);
    hub->timeGameDateNextMonday = DateTime(2024, 3, 4);
    const PetType before = hub->eLegendPet;
    hub->RunDateResets(DateTime(2024, 3, 5));
    // The new boss must differ from the old one on each run, so a draw that could repeat it would
    // fail now and then.
    EXPECT_NE(hub->eLegendPet, before);
    // Asked on a Monday afternoon, NextMonday gives the following Monday at midnight, not the same
    // day; asked on Sunday the 10th, it gives the day after.
    EXPECT_EQ(GameManager::NextMonday(DateTime(2024, 3, 4, 15)), DateTime(2024, 3, 11));
    EXPECT_EQ(GameManager::NextMonday(DateTime(2024, 3, 10)), DateTime(2024, 3, 11));
}

TEST_F(HubReset, TheCheckWaitsForTheTutorialStepAndAConnection) {
    hub->nTutorialTalkIndex = 2;
    hub->CheckNextDay();
    // The flag has to stay off whichever of the two conditions stops the check.
    EXPECT_FALSE(hub->bIsCheckingNextDay);
    hub->nTutorialTalkIndex = 3;
    hub->CheckNextDay();
    // Without a back end there is no connection: the player is told and nothing is stamped.
    EXPECT_FALSE(hub->bIsCheckingNextDay);
}

}  // namespace
