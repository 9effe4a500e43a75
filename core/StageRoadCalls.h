#pragma once
// What the stage flow asks of the account road (currency spending with its answer, the daily
// reset check, the energy recount and ranking). Each call goes to the hub's own method when the
// hub has one; until then the stage flow works on the on-screen balances alone and says so in
// the log, so that the account road's arrival is a link, not an edit here.
#include <functional>
#include <string>

#include "core/CoreEnums.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"

namespace stage_road {

// The text of a string-table key in the hub's locale.
std::string LocalizedText(const char* key);

// The on-screen balance of a currency.
int& CachedBalance(GameManager& g, CurrencyType t);

// Spends n of a currency and answers once: true when spent, false after the shortage message.
template <class G = GameManager>
void SubCurrency(G& g, CurrencyType t, int n, std::function<void(bool)> done) {
    if constexpr (requires { g.SubCurrency(t, n, done); }) {
        g.SubCurrency(t, n, std::move(done));
    } else {
        int& balance = CachedBalance(g, t);
        if (balance < n) {
            if (t == CurrencyType::Energy) g.PopUpText(true, LocalizedText("에너지가 부족합니다."), 0, "");
            else engine::Log::Info("stage_road::SubCurrency: not enough of currency " + std::to_string(static_cast<int>(t)));
            done(false);
            return;
        }
        balance -= n;
        g.UpdateCurrencyUI();
        done(true);
    }
}

// Adds n of a currency; `done` hears whether the back end took it (at once without a back end).
template <class G = GameManager>
void AddCurrency(G& g, CurrencyType t, int n, std::function<void(bool)> done) {
    if constexpr (requires { g.AddCurrency(t, n, done); }) {
        g.AddCurrency(t, n, std::move(done));
    } else {
        g.AddCurrency(t, n);
        if (done) done(true);
    }
}

template <class G = GameManager>
void CheckNextDay(G& g) {
    if constexpr (requires { g.CheckNextDay(); }) g.CheckNextDay();
}

// Recounts the energy from the server's time and starts a new recovery routine.
void RestartEnergyRecovery(GameManager& g);
// Posts the number of cleared normal stages to the ranking statistic "MaxStage".
void SetRanking(GameManager& g);
// Starts the idle-reward clock at the server's time.
void StampIdleRewardStart(GameManager& g);

// The device-binding check of every wave end; what it finds is the save road's business.
template <class G = GameManager>
void CheckDuplicateLogin(G& g) {
    if constexpr (requires { g.CheckDuplicateLogin([](bool) {}); }) g.CheckDuplicateLogin([](bool) {});
}

}  // namespace stage_road
