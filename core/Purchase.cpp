#include "core/Purchase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"

namespace purchase {

namespace {

constexpr const char* kGivenBack = "구매를 완료하지 못해 사용한 재화를 돌려드렸습니다.";
constexpr const char* kNotGivenBack = "구매를 완료하지 못했고 사용한 재화를 돌려드리지 못했습니다.";

struct Run {
    Order order;
    size_t charged = 0;  // costs taken so far, in order
    bool finished = false;

    void Finish(Outcome outcome, int granted) {
        if (finished) return;  // a callback answering twice must not end the road twice
        finished = true;
        if ((order.alive && !order.alive()) || !order.done) return;
        order.done(outcome, granted);
    }
};

using RunPtr = std::shared_ptr<Run>;

std::string CostText(const Cost& c) {
    return std::to_string(c.amount) + " of currency " + std::to_string(static_cast<int>(c.currency));
}

// Gives back the share of every charged cost; `then(allBack)` once every give-back answered.
void GiveBack(const RunPtr& run, int granted, std::function<void(bool)> then) {
    GameManager* hub = GameManager::instance;
    struct Tally {
        size_t left = 0;
        bool allBack = true;
        std::function<void(bool)> then;
    };
    auto tally = std::make_shared<Tally>();
    tally->then = std::move(then);
    std::vector<Cost> back;
    for (size_t i = 0; i < run->charged; ++i) {
        const Cost& c = run->order.costs[i];
        const int share = ShareToGiveBack(c.amount, granted, run->order.units);
        if (share > 0) back.push_back({c.currency, share});
    }
    if (back.empty()) {
        tally->then(true);
        return;
    }
    if (!hub) {
        for (const Cost& c : back) engine::Log::Error(std::string(run->order.who) + ": " + CostText(c) + " could not be given back");
        tally->then(false);
        return;
    }
    tally->left = back.size();
    const std::string who = run->order.who;
    for (const Cost& c : back) {
        engine::Log::Warning(who + ": giving back " + CostText(c));
        hub->GiveBackSpending(c.currency, c.amount, [tally, who, c](bool ok) {
            if (!ok) {
                engine::Log::Error(who + ": " + CostText(c) + " could not be given back");
                tally->allBack = false;
            }
            if (--tally->left == 0) tally->then(tally->allBack);
        });
    }
}

void Granted(const RunPtr& run, int granted) {
    const int units = std::max(1, run->order.units);
    granted = std::clamp(granted, 0, units);
    if (granted == units) {
        run->Finish(Outcome::Granted, granted);
        return;
    }
    engine::Log::Error(std::string(run->order.who) + ": paid, but " + std::to_string(units - granted) + " of " +
                       std::to_string(units) + " were not granted");
    GiveBack(run, granted, [run, granted](bool allBack) {
        if (GameManager* hub = GameManager::instance)
            hub->PopUpText(true, engine::L(allBack ? kGivenBack : kNotGivenBack), 0, "");
        run->Finish(granted > 0 ? Outcome::PartlyBack : Outcome::GivenBack, granted);
    });
}

void ChargeNext(const RunPtr& run) {
    GameManager* hub = GameManager::instance;
    if (run->charged == run->order.costs.size()) {
        if (!run->order.grant) {
            Granted(run, run->order.units);
            return;
        }
        auto once = std::make_shared<bool>(false);
        run->order.grant([run, once](int granted) {
            if (*once) return;
            *once = true;
            Granted(run, granted);
        });
        return;
    }
    if (!hub) {
        GiveBack(run, 0, [run](bool) { run->Finish(Outcome::Refused, 0); });
        return;
    }
    const Cost c = run->order.costs[run->charged];
    auto once = std::make_shared<bool>(false);
    auto answer = [run, once](GameManager::Spending spent) {
        if (*once) return;
        *once = true;
        if (spent != GameManager::Spending::Spent) {
            // Nothing was bought: what earlier costs took goes back, without a pop-up of its own
            // (a shortage already showed its message; the screen tells of a failure).
            const Outcome o = spent == GameManager::Spending::Short ? Outcome::Short : Outcome::Refused;
            GiveBack(run, 0, [run, o](bool) { run->Finish(o, 0); });
            return;
        }
        ++run->charged;
        ChargeNext(run);
    };
    if (c.amount <= 0) {
        answer(GameManager::Spending::Spent);
        return;
    }
    hub->SpendCurrency(c.currency, c.amount, run->order.bReadBalanceFirst, std::move(answer));
}

}  // namespace

int ShareToGiveBack(int amount, int granted, int units) {
    if (units <= 0 || amount <= 0) return 0;
    granted = std::clamp(granted, 0, units);
    // What the granted units cost, rounded down, stays charged; the rest goes back.
    const long long kept = static_cast<long long>(amount) * granted / units;
    return static_cast<int>(amount - kept);
}

void Buy(Order order) {
    auto run = std::make_shared<Run>();
    run->order = std::move(order);
    if (run->order.units < 1) run->order.units = 1;
    if (!GameManager::instance) {
        run->Finish(Outcome::Refused, 0);
        return;
    }
    if (run->order.room && !run->order.room()) {
        run->Finish(Outcome::NoRoom, 0);
        return;
    }
    ChargeNext(run);
}

}  // namespace purchase
