// Energy: one point every nRecoveryTime seconds below the cap, counted against server time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "core/Purchase.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {
// Energy returns in two ways that share fEnergyRecoveryTimer and timeLastUpdate.
// EnergyRecoveryCoroutine counts seconds while the game runs, and RecoverEnergy settles the time
// between the saved stamp and a given server time in one go. Whenever points are given the stamp
// moves forward, so the same seconds are not paid twice. A paid refill is separate and goes
// through purchase::Buy.
constexpr int kPaidEnergy = 50;  // what one paid refill gives
}  // namespace

// The first refill costs 1000 and each further one 1000 more, up to 5000: a count of 3 gives 4000,
// while 4 and above give 5000.
int GameManager::EnergyPrice(int nRecoveryCount) { return std::min(1000 * nRecoveryCount + 1000, 5000); }

void GameManager::StartEnergyRecovery() {
    coEnergyRecoveryCoroutine = StartCoroutine(EnergyRecoveryCoroutine());
}

engine::Routine GameManager::EnergyRecoveryCoroutine() {
    // The flag, not the coroutine handle, keeps a second counter out; two would make the timer run
    // at double speed.
    if (bIsEnergyRecoveryCoroutineRunning) co_return;  // only one routine counts
    bIsEnergyRecoveryCoroutineRunning = true;
    while (bIsEnergyRecoveryCoroutineRunning) {
        // Real time keeps the count going while the time scale is 0.
        co_await engine::WaitForSecondsRealtime(1.0f);
        // The flag may be cleared during the wait; without this test one more second would be
        // counted.
        if (!bIsEnergyRecoveryCoroutineRunning) break;
        if (nCurEnergy < nMaxEnergy) {
            fEnergyRecoveryTimer += 1.0f;
            // Held at zero so that the label never shows a negative time. With 125 seconds left it
            // reads 02:05.
            const int s = std::max(0, nRecoveryTime - static_cast<int>(fEnergyRecoveryTimer));
            char label[16];
            std::snprintf(label, sizeof label, "%02d:%02d", s / 60, s % 60);
            if (textLeftRecoveryTime) textLeftRecoveryTime->SetText(label);
            if (fEnergyRecoveryTimer >= static_cast<float>(nRecoveryTime)) {
                RecoverEnergyInRealTime();
                fEnergyRecoveryTimer = 0;
            }
        } else if (textLeftRecoveryTime) {
            textLeftRecoveryTime->SetText("");
        }
    }
}

// Gives the point, then moves the stamp to the server's time, so a later RecoverEnergy starts from
// here and does not pay for this interval again.
void GameManager::RecoverEnergyInRealTime() {
    if (nCurEnergy >= nMaxEnergy) return;
    engine::Log::Info("에너지 추가 : 1");
    AddCurrency(CurrencyType::Energy, 1);
    UpdateCurrencyUI();
    if (PlayfabManager* pm = PlayfabManager::instance) {
        pm->GetServerTime([](engine::DateTime serverTime) {
            GameManager* hub = GameManager::instance;
            if (!hub) return;
            hub->timeLastUpdate = serverTime;
            hub->UpdateData();
        });
    }
}

// Converts the time since the stamp into whole points and keeps the remainder. With nRecoveryTime
// at 300 and 750 seconds elapsed, n is 2 and 150 seconds carry over. nRecoveryTime must be above
// zero, as it is the divisor.
void GameManager::RecoverEnergy(engine::DateTime serverTime) {
    engine::Log::Info("에너지 회복 serverTime : " + serverTime.ToString());
    engine::Log::Info("에너지 회복 timeLastUpdate : " + timeLastUpdate.ToString());
    // A server clock behind the stamp (set back, or another server) counts as no time passed, so
    // that recovery never stalls behind a negative count.
    double elapsed = (serverTime - timeLastUpdate).TotalSeconds();
    if (elapsed < 0) {
        engine::Log::Warning("에너지 회복: the server time is before the last stamp; counted as 0 s");
        elapsed = 0;
    }
    if (textLeftRecoveryTime) textLeftRecoveryTime->SetText("");
    if (nCurEnergy >= nMaxEnergy) {
        fEnergyRecoveryTimer = 0;
        return;
    }
    engine::Log::Info("에너지 회복 elapsedSeconds : " + std::to_string(elapsed));
    int n = static_cast<int>(elapsed / nRecoveryTime);
    engine::Log::Info("에너지 회복 (int)(elapsedSeconds / nRecoveryTime) : " + std::to_string(n));
    if (elapsed >= nRecoveryTime && n >= 1) {
        // Only the room below the cap is filled: at 28 of 30 with n at 5, 2 points are given.
        if (nCurEnergy + n > nMaxEnergy) n = nMaxEnergy - nCurEnergy;
        engine::Log::Info("에너지 추가 : " + std::to_string(n));
        AddCurrency(CurrencyType::Energy, n);
        const double rem = std::fmod(elapsed, static_cast<double>(nRecoveryTime));
        fEnergyRecoveryTimer = static_cast<float>(rem);
        // The stamp is set back by the remainder, so the begun interval still counts if the game
        // stops before it is complete.
        timeLastUpdate = serverTime.AddSeconds(-rem);
        UpdateData();
        return;
    }
    // Less than one interval has passed, so no point is given. The stamp keeps its place and the
    // running timer takes over the seconds so far.
    fEnergyRecoveryTimer = static_cast<float>(elapsed);
    // A stamp in the future is brought back to now, so that the next count starts from here.
    if (serverTime < timeLastUpdate) timeLastUpdate = serverTime;
}

// Restarts the count from the server's present time without giving any energy for the time before
// it.
void GameManager::UpdateEnergyRecoveryTime() {
    if (PlayfabManager* pm = PlayfabManager::instance) {
        pm->GetServerTime([](engine::DateTime serverTime) {
            GameManager* hub = GameManager::instance;
            if (!hub) return;
            hub->timeLastUpdate = serverTime;
            hub->UpdateData();
        });
    }
}

void GameManager::PushAddPlayerEnergy() {
    if (bIsStageStart || !AcceptTouch()) return;
    // Only the start of a refill is tied to the cap. The 50 points are not trimmed here, so 29 of
    // 30 can become 79, and recovery then rests until energy falls below the cap.
    if (nCurEnergy < nMaxEnergy) {
        StartCoroutine(CoAddPlayerEnergy());
    } else {
        PopUpText(true, engine::LocaleTable::Instance().Get("이미 최대 에너지입니다.", currentLocale), 0, "");
    }
}

engine::Routine GameManager::CoAddPlayerEnergy() {
    // Fixed before the pop-up opens, so the price shown is the price charged.
    const int price = EnergyPrice(nEnergyRecoveryCount);
    auto popUp = PopUpText(false, engine::LocaleTable::Instance().Get("비용을 지불하고 에너지를 50 회복 하시겠습니까?", currentLocale),
                           price, "Point");
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    // Read after the wait, which is why the coroutine keeps popUp and not just the pointer given
    // to PopUpClosed.
    if (!popUp->GetResult()) co_return;
    purchase::Order order;
    order.who = "GameManager";
    order.costs = {{CurrencyType::Point, price}};
    order.bReadBalanceFirst = true;
    order.serverGrants = {{CurrencyType::Energy, kPaidEnergy, 1}};
    order.done = [](purchase::Outcome outcome, int) {
        GameManager* hub = GameManager::instance;
        if (!hub || outcome != purchase::Outcome::Granted) return;
        // Raised only once the order is granted, so a refused or failed refill does not make the
        // next one dearer.
        hub->nEnergyRecoveryCount += 1;
        hub->UpdateData();
    };
    purchase::Buy(std::move(order));
}
