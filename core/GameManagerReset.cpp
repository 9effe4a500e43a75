// The daily and weekly reset, against the server's calendar date; and the app's trips to the background.
#include <algorithm>
#include <string>

#include "backend/PlayfabManager.h"
#include "data/ContentEnums.h"
#include "content/DailyAttendanceUI.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "data/PetDatabase.h"

namespace {
const char* DayName(engine::DayOfWeek d) {
    static const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return kNames[static_cast<int>(d)];
}
}  // namespace

engine::DateTime GameManager::NextMonday(engine::DateTime day) {
    // (8 - weekday) mod 7, or 7 on a Monday: the Monday after this day.
    int d = (8 - static_cast<int>(day.DayOfWeek())) % 7;
    if (d == 0) d = 7;
    return day.Date().AddDays(d);
}

void GameManager::CheckNextDay() {
    if (nTutorialTalkIndex <= static_cast<int>(TutorialLevel::PetInformation) || bIsCheckingNextDay) return;
    bIsCheckingNextDay = true;
    StartCoroutine(CoCheckNextDay());
}

engine::Routine GameManager::CoCheckNextDay() {
    if (!CheckConnectInternet()) {
        PopUpText(true, engine::LocaleTable::Instance().Get("인터넷 연결을 확인해주세요.", currentLocale), 0, "");
        bIsCheckingNextDay = false;
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (PlayfabManager* pm = PlayfabManager::instance) RunDateResets(pm->timeCurTime);
    bIsCheckingNextDay = false;
}

void GameManager::RunDateResets(engine::DateTime S) {
    // Before the first server time has come there is no date to compare with.
    if (S == engine::DateTime()) {
        engine::Log::Info("CheckNextDay: no server time yet");
        return;
    }
    // Calendar dates, not days of the month: 5 March to 5 April is a new day, and a server date
    // that is not later than the last one resets nothing.
    if (S.Date() > timeGameDate.Date()) {
        engine::Log::Info(std::string(DayName(S.DayOfWeek())));
        engine::Log::Info("ResetAdCount : timeGameDate -" + timeGameDate.ToString() + "    serverDate -" + S.ToString());
        bIsCanFreeRuneDraw = bIsCanFreeGold = bIsCanFreeRoulette = true;
        nEnergyRecoveryCount = 0;
        nStageSweepCountLeft = 5;
        nDailyRouletteCount = 10;
        if (nAttendanceDay >= 30) nAttendanceDay = 0;
        bIsCanAttendance = true;
        if (nTutorialTalkIndex != static_cast<int>(TutorialLevel::Start) && dailyAttendanceUI) dailyAttendanceUI->Show();
        bIsDailyDungeonClear = false;
        for (size_t i = 0; i < nCurMissionCount.size(); ++i) {
            engine::Log::Info("일일 미션 초기화 전" + std::to_string(i) + " : " + std::to_string(nCurMissionCount[i]));
            nCurMissionCount[i] = 0;
            engine::Log::Info("일일 미션 초기화 후" + std::to_string(i) + " : " + std::to_string(nCurMissionCount[i]));
        }
        nCurMissionScore = 0;
        std::fill(bIsClearMission.begin(), bIsClearMission.end(), false);
        std::fill(bIsOpenBox.begin(), bIsOpenBox.end(), false);
        nDailyBattlePassExp = 0;

        nBattlePassRemainingDays = static_cast<int>(engine::DateTime::CalendarDaysBetween(S, timeBattlePassRemainingDays));
        if (nBattlePassRemainingDays <= 0) {
            timeBattlePassRemainingDays = S.AddDays(30);
            nBattlePassRemainingDays = static_cast<int>(engine::DateTime::CalendarDaysBetween(S, timeBattlePassRemainingDays));
            engine::Log::Info("nBattlePassScore : " + std::to_string(nBattlePassScore));
            nBattlePassScore = 0;
            engine::Log::Info("nBattlePassScore : " + std::to_string(nBattlePassScore));
            std::fill(bIsGetBattlePassReward_Premium.begin(), bIsGetBattlePassReward_Premium.end(), false);
            std::fill(bIsGetBattlePassReward_Normal.begin(), bIsGetBattlePassReward_Normal.end(), false);
        }

        engine::Log::Info("서버 시간 : " + S.ToString() + " 담주 월요일 : " + timeGameDateNextMonday.ToString());
        engine::Log::Info(std::string("서버 시간 : ") + DayName(S.DayOfWeek()) + " 플레이어 시간 : " +
                          DayName(timeGameDateNextMonday.DayOfWeek()));
        // The weekly mark is a date: any day on or after it resets the week, Sunday included.
        if (S.Date() >= timeGameDateNextMonday.Date()) {
            engine::Log::Info(S.ToString());
            const engine::DateTime next = NextMonday(S);
            engine::Log::Info("추가하는 날들" + std::to_string(engine::DateTime::CalendarDaysBetween(S, next)));
            timeGameDateNextMonday = next;
            engine::Log::Info(timeGameDateNextMonday.ToString());
            engine::Log::Info("다음 주 날짜!!!!!!!!!!!!!!!!!!!!!!!" + timeGameDateNextMonday.ToString());
            engine::Log::Info("변경 전 eLegendPet : " + std::to_string(static_cast<int>(eLegendPet)));
            std::fill(nWeeklyPurchaseRestrictions.begin(), nWeeklyPurchaseRestrictions.end(), 0);
            eLegendPet = PetDatabase::Get().GetRandomLegendPet(eLegendPet);
            engine::Log::Info("변경 후 eLegendPet : " + std::to_string(static_cast<int>(eLegendPet)));
        }
        if (timeGameDate.Month() != S.Month() || timeGameDate.Year() != S.Year()) engine::Log::Info("달 다름 카운트 초기화");
        timeGameDate = S;
        UpdateData();
        return;
    }
    // Never stamped backwards: a server clock set back keeps the later date.
    if (S > timeGameDate) timeGameDate = S;
}

void GameManager::OnApplicationPause(bool bIsPaused) {
    if (bIsPaused) {
        engine::Log::Info("홈 버튼이 눌려서 게임이 백그라운드로 이동했습니다.");
        return;
    }
    engine::Log::Info("게임이 다시 활성화되었습니다.");
    // Before the record and the balances are in, the stamps and balances are blanks: a recount
    // from them would pay energy that was never earned.
    if (!bIsFinishLoad) return;
    if (bIsStageStart) return;
    engine::Log::Info("게임이 다시 활성화되었습니다. : 스테이지 진행중이 아닐 때");
    if (coEnergyRecoveryCoroutine) StopCoroutine(coEnergyRecoveryCoroutine);
    CheckNextDay();
    bIsEnergyRecoveryCoroutineRunning = false;
    if (PlayfabManager* pm = PlayfabManager::instance) {
        pm->GetServerTime([](engine::DateTime serverTime) {
            GameManager* hub = GameManager::instance;
            if (!hub) return;
            hub->RecoverEnergy(serverTime);
            hub->StartEnergyRecovery();
        });
    }
    UpdateCurrencyUI();
}
