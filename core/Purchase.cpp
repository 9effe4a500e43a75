#include "core/Purchase.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/platform/DeviceJournal.h"
#include "engine/platform/Paths.h"

namespace purchase {

namespace {

constexpr const char* kGivenBack = "구매를 완료하지 못해 사용한 재화를 돌려드렸습니다.";
constexpr const char* kNotCharged = "재화를 사용하지 못했습니다. 다시 시도해 주세요.";
constexpr const char* kNotGivenBack = "구매를 완료하지 못했고 사용한 재화를 돌려드리지 못했습니다.";

// ---- the purchases kept on the device between the charge and the end of the grant ----

// One currency change of a purchase, with the idempotency id it is sent under (again after a
// restart, so that the back end carries it out at most once).
struct Line {
    CurrencyType currency = CurrencyType::Point;
    int amount = 0;
    std::string id;
    int units = 1;
};

struct Entry {
    std::string id;
    std::string player;
    std::string who;
    // "charging": the charges may have been taken, the game's own grant not made yet;
    // "granting": charged and the game's own grant made, the currency grants not all confirmed;
    // "givingBack": what was charged goes back.
    std::string state = "charging";
    int units = 1;
    std::vector<Line> charges;
    std::vector<Line> grants;
    std::vector<Line> backs;
};

nlohmann::json ToJson(const std::vector<Line>& lines) {
    nlohmann::json a = nlohmann::json::array();
    for (const Line& l : lines)
        a.push_back({{"Currency", static_cast<int>(l.currency)}, {"Amount", l.amount}, {"Id", l.id}, {"Units", l.units}});
    return a;
}

bool FromJson(const nlohmann::json& a, std::vector<Line>& out) {
    if (!a.is_array()) return false;
    for (const nlohmann::json& j : a) {
        if (!j.is_object() || !j.contains("Currency") || !j["Currency"].is_number_integer() || !j.contains("Amount") ||
            !j["Amount"].is_number_integer() || !j.contains("Id") || !j["Id"].is_string())
            return false;
        const int c = j["Currency"].get<int>();
        if (c < 0 || c >= kCurrencyTypeCount) return false;
        Line l{static_cast<CurrencyType>(c), j["Amount"].get<int>(), j["Id"].get<std::string>(), 1};
        if (j.contains("Units") && j["Units"].is_number_integer()) l.units = j["Units"].get<int>();
        out.push_back(std::move(l));
    }
    return true;
}

nlohmann::json EntryToJson(const Entry& e) {
    return {{"Id", e.id},
            {"Player", e.player},
            {"Who", e.who},
            {"State", e.state},
            {"Units", e.units},
            {"Charges", ToJson(e.charges)},
            {"Grants", ToJson(e.grants)},
            {"Backs", ToJson(e.backs)}};
}

bool EntryFromJson(const nlohmann::json& e, Entry& entry) {
    const bool ok = e.is_object() && e.contains("Id") && e["Id"].is_string() && e.contains("Player") &&
                    e["Player"].is_string() && e.contains("State") && e["State"].is_string() && e.contains("Charges") &&
                    FromJson(e["Charges"], entry.charges) && e.contains("Grants") && FromJson(e["Grants"], entry.grants) &&
                    e.contains("Backs") && FromJson(e["Backs"], entry.backs);
    if (!ok) return false;
    entry.id = e["Id"].get<std::string>();
    entry.player = e["Player"].get<std::string>();
    entry.state = e["State"].get<std::string>();
    if (e.contains("Who") && e["Who"].is_string()) entry.who = e["Who"].get<std::string>();
    if (e.contains("Units") && e["Units"].is_number_integer()) entry.units = std::max(1, e["Units"].get<int>());
    return true;
}

// Read anew at each use, so that a test's own data folder is honoured.
engine::JournalList<Entry> Journal() {
    return {engine::DeviceJournal(engine::Paths::DataDir() / "unfinished-purchases.json", "purchase"),
            {.write = EntryToJson, .read = EntryFromJson, .id = [](const Entry& e) { return e.id; }}};
}

bool Put(const Entry& entry) {
    if (entry.player.empty()) return true;  // no account, no back end: nothing to finish later
    if (Journal().Put(entry)) return true;
    engine::Log::Error("purchase: the unfinished purchases could not be kept on the device");
    return false;
}

void Drop(const std::string& id) { Journal().Forget(id); }

std::string PlayerId() {
    PlayfabManager* pm = PlayfabManager::instance;
    return pm && pm->Client() ? pm->Client()->PlayFabId() : std::string();
}

std::string CostText(CurrencyType c, int amount) {
    return std::to_string(amount) + " of currency " + std::to_string(static_cast<int>(c));
}

// Sends every line at once (each under its own id); `then(okCount, unitsOk)` once all answered.
// `failed` counts the answers that were neither done nor a refusal (a lost connection).
// `each`, when given, gets each line's own answer.
void SendAll(const std::vector<Line>& lines, bool add, std::function<void(size_t, int)> then,
             std::shared_ptr<size_t> failed = nullptr, std::shared_ptr<std::vector<bool>> each = nullptr) {
    if (each) each->assign(lines.size(), false);
    GameManager* hub = GameManager::instance;
    struct Tally {
        size_t left = 0, ok = 0;
        int units = 0;
        std::function<void(size_t, int)> then;
    };
    auto tally = std::make_shared<Tally>();
    tally->left = lines.size();
    tally->then = std::move(then);
    if (lines.empty() || !hub) {
        tally->then(0, 0);
        return;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        auto answer = [tally, units = l.units, each, k](bool ok) {
            if (each) (*each)[k] = ok;
            if (ok) {
                ++tally->ok;
                tally->units += units;
            }
            if (--tally->left == 0) tally->then(tally->ok, tally->units);
        };
        if (add) {
            hub->AddCurrencyOnce(l.currency, l.amount, l.id, answer);
        } else {
            hub->SpendCurrency(
                l.currency, l.amount, false,
                [answer, failed](GameManager::Spending s) {
                    if (s == GameManager::Spending::Failed && failed) ++*failed;
                    answer(s == GameManager::Spending::Spent);
                },
                l.id);
        }
    }
}

// ---- one purchase on its road ----

struct Run {
    Order order;
    Entry entry;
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

// Gives back the share of every charged cost; `then(allBack)` once every give-back answered. The
// give-backs are kept on the device until they are confirmed.
void GiveBack(const RunPtr& run, int granted, std::function<void(bool)> then) {
    Entry& e = run->entry;
    e.backs.clear();
    for (size_t i = 0; i < run->charged && i < e.charges.size(); ++i) {
        const Line& c = e.charges[i];
        const int share = ShareToGiveBack(c.amount, granted, run->order.units);
        if (share > 0) e.backs.push_back({c.currency, share, c.id + "-back", 1});
    }
    if (e.backs.empty()) {
        Drop(e.id);
        then(true);
        return;
    }
    e.state = "givingBack";
    e.grants.clear();
    Put(e);
    const std::string who = run->order.who;
    if (PlayfabManager* pm = PlayfabManager::instance)
        for (const Line& b : e.backs) pm->UncountSpending(b.currency, b.amount);
    for (const Line& b : e.backs) engine::Log::Warning(who + ": giving back " + CostText(b.currency, b.amount));
    SendAll(e.backs, true, [run, who, then = std::move(then)](size_t ok, int) {
        const bool allBack = ok == run->entry.backs.size();
        // A give-back that did not go through stays on the device and is sent at the next start.
        if (allBack) Drop(run->entry.id);
        else engine::Log::Error(who + ": what was charged could not all be given back yet");
        then(allBack);
    });
}

void Granted(const RunPtr& run, int granted) {
    const int units = std::max(1, run->order.units);
    granted = std::clamp(granted, 0, units);
    if (granted == units) {
        Drop(run->entry.id);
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

void GrantAll(const RunPtr& run) {
    auto afterOwn = [run](int ownGranted) {
        // The game's own grant is made (and saved): from here a restart only sends the currencies.
        run->entry.state = "granting";
        Put(run->entry);
        SendAll(run->entry.grants, true, [run, ownGranted](size_t, int serverUnits) {
            Granted(run, ownGranted + serverUnits);
        });
    };
    if (!run->order.grant) {
        afterOwn(0);
        return;
    }
    auto once = std::make_shared<bool>(false);
    run->order.grant([afterOwn, once](int granted) {
        if (*once) return;
        *once = true;
        afterOwn(granted);
    });
}

void ChargeNext(const RunPtr& run) {
    GameManager* hub = GameManager::instance;
    if (run->charged == run->order.costs.size()) {
        GrantAll(run);
        return;
    }
    if (!hub) {
        GiveBack(run, 0, [run](bool) { run->Finish(Outcome::Refused, 0); });
        return;
    }
    const Line c = run->entry.charges[run->charged];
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
    hub->SpendCurrency(c.currency, c.amount, run->order.bReadBalanceFirst, std::move(answer), c.id);
}

// ---- a purchase left by a closed game ----

void Settle(Entry e, std::function<void(bool givenBack)> done);

void SettleGiveBack(Entry e, std::function<void(bool)> done) {
    e.state = "givingBack";
    e.grants.clear();
    Put(e);
    SendAll(e.backs, true, [e, done = std::move(done)](size_t ok, int) {
        if (ok == e.backs.size()) Drop(e.id);
        done(!e.backs.empty());
    });
}

void Settle(Entry e, std::function<void(bool givenBack)> done) {
    if (e.state == "givingBack") {
        SettleGiveBack(std::move(e), std::move(done));
        return;
    }
    if (e.state == "granting") {
        SendAll(e.grants, true, [e, done = std::move(done)](size_t ok, int) {
            if (ok == e.grants.size()) Drop(e.id);
            done(false);
        });
        return;
    }
    // Charging: sent again under the same ids, the charges are taken at most once, now or before.
    auto failed = std::make_shared<size_t>(0);
    auto each = std::make_shared<std::vector<bool>>();
    SendAll(e.charges, false, [e, failed, each, done = std::move(done)](size_t ok, int) mutable {
        e.backs.clear();
        if (ok < e.charges.size()) {
            if (*failed > 0) {
                // A lost connection: it stays for the next start, when the charges are sent again.
                engine::Log::Warning("purchase: an unfinished purchase could not be settled; it stays for the next start");
                done(false);
                return;
            }
            // A charge refused: nothing was bought, and those taken go back whole.
            for (size_t k = 0; k < e.charges.size(); ++k)
                if ((*each)[k]) e.backs.push_back({e.charges[k].currency, e.charges[k].amount, e.charges[k].id + "-back", 1});
            if (e.backs.empty()) {
                Drop(e.id);
                done(false);
                return;
            }
            SettleGiveBack(std::move(e), std::move(done));
            return;
        }
        // Charged: the currencies it bought are granted; the game's own part of it was never made,
        // so its share of the charge goes back.
        int serverUnits = 0;
        for (const Line& g : e.grants) serverUnits += g.units;
        for (const Line& c : e.charges) {
            const int share = ShareToGiveBack(c.amount, serverUnits, e.units);
            if (share > 0) e.backs.push_back({c.currency, share, c.id + "-back", 1});
        }
        e.state = "granting";
        Put(e);
        SendAll(e.grants, true, [e, done = std::move(done)](size_t granted, int) mutable {
            if (granted < e.grants.size()) {
                done(false);  // kept for the next start
                return;
            }
            if (e.backs.empty()) {
                Drop(e.id);
                done(false);
                return;
            }
            SettleGiveBack(std::move(e), std::move(done));
        });
    }, failed, each);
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
    Entry& e = run->entry;
    e.id = PlayfabManager::NewIdempotencyId();
    e.player = PlayerId();
    e.who = run->order.who;
    e.units = run->order.units;
    for (const Cost& c : run->order.costs) e.charges.push_back({c.currency, c.amount, PlayfabManager::NewIdempotencyId(), 1});
    for (const ServerGrant& g : run->order.serverGrants)
        if (g.amount > 0) e.grants.push_back({g.currency, g.amount, PlayfabManager::NewIdempotencyId(), g.units});
    // Kept before anything is charged: a game closed from here on finishes it at the next start.
    // A purchase the device cannot keep is not started, since a lost answer could not be settled.
    if (!e.charges.empty() && !Put(e)) {
        if (GameManager* hub = GameManager::instance) hub->PopUpText(true, engine::L(kNotCharged), 0, "");
        run->Finish(Outcome::Refused, 0);
        return;
    }
    ChargeNext(run);
}

void FinishUnfinished() {
    const std::string player = PlayerId();
    if (player.empty()) return;
    std::vector<Entry> mine;
    for (Entry& e : Journal().Load())
        if (e.player == player) mine.push_back(std::move(e));
    if (mine.empty()) return;
    engine::Log::Info("purchase: finishing " + std::to_string(mine.size()) + " purchase(s) a closed game left");
    struct Tally {
        size_t left = 0;
        bool givenBack = false;
    };
    auto tally = std::make_shared<Tally>();
    tally->left = mine.size();
    for (Entry& e : mine) {
        Settle(std::move(e), [tally](bool givenBack) {
            tally->givenBack |= givenBack;
            if (--tally->left != 0) return;
            GameManager* hub = GameManager::instance;
            PlayfabManager* pm = PlayfabManager::instance;
            if (!hub) return;
            // The balances as the back end now holds them (a repeated change was not applied twice).
            if (pm) pm->GetCurrency([](bool) {
                    if (GameManager* hub = GameManager::instance) hub->UpdateCurrencyUI();
                });
            if (tally->givenBack) hub->PopUpText(true, engine::L(kGivenBack), 0, "");
        });
    }
}

}  // namespace purchase
