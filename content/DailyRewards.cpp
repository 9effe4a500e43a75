/*
 * Builds reward entries, pays them through GameManager and fetches the server's time. PayAll and
 * RequestServerTime each gather asynchronous answers behind one callback: the first counts
 * completions in a shared state and reports after the last, the second lets the answer race a
 * time-out and passes on whichever comes first. Callers must expect that callback to run before
 * the function returns.
 */
#include "content/DailyRewards.h"

#include <memory>
#include <string>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/core/Routine.h"
#include "engine/base/Log.h"
#include "data/ItemDatabase.h"

namespace daily {

Item RewardItem(int nItemId, int nAmount) {
    Item item;
    // The amount is written to a copy, so the table row keeps its own count.
    if (auto row = ItemDatabase::Get().GetItemInfo(nItemId)) item = row->ShallowCopy();
    else item.nItemID = nItemId;
    item.nItemCount = nAmount;
    return item;
}

std::optional<CurrencyType> CurrencyOfItem(int nItemId) {
    switch (nItemId) {
        case 90000: return CurrencyType::Gold;
        case 90001: return CurrencyType::Point;
        case 90003: return CurrencyType::PetExp;
        case 99990: return CurrencyType::UpgradeStone;
        case 99991: return CurrencyType::SkillUpgradeStone;
        case 99992: return CurrencyType::ShieldUpgradeStone;
        default: return std::nullopt;
    }
}

void PayAll(const std::vector<Item>& entries, std::function<void(std::vector<bool> paid)> onDone,
            const std::vector<std::string>& idempotencyIds) {
    struct State {
        std::vector<bool> paid;
        size_t waiting = 0;
        std::function<void(std::vector<bool>)> onDone;
    };
    auto state = std::make_shared<State>();
    // Entries start as unpaid, and those skipped below stay so. Of three entries with an unknown
    // id in the middle, two are sent and the best result is true, false, true.
    state->paid.assign(entries.size(), false);
    state->onDone = std::move(onDone);
    GameManager* hub = GameManager::instance;
    std::vector<std::pair<size_t, CurrencyType>> sends;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto currency = CurrencyOfItem(entries[i].nItemID);
        if (!currency || !hub) {
            engine::Log::Warning("reward " + std::to_string(entries[i].nItemID) + " pays no currency");
            continue;
        }
        sends.emplace_back(i, *currency);
    }
    state->waiting = sends.size();
    if (sends.empty()) {
        state->onDone(state->paid);
        return;
    }
    // Counted before the first send: a completion may come inside AddCurrency.
    for (const auto& [i, currency] : sends) {
        const size_t index = i;
        auto done = [state, index](bool ok) {
            state->paid[index] = ok;
            if (--state->waiting == 0) state->onDone(state->paid);
        };
        // The index is the position in entries, not in sends, so the ids stay matched after a
        // skipped entry.
        if (i < idempotencyIds.size() && !idempotencyIds[i].empty())
            hub->AddCurrency(currency, entries[i].nItemCount, done, idempotencyIds[i]);
        else
            hub->AddCurrency(currency, entries[i].nItemCount, done);
    }
}

namespace {

struct TimeRequest {
    bool done = false;
    std::function<void(std::optional<engine::DateTime>)> onDone;
    void Finish(std::optional<engine::DateTime> time) {
        if (done) return;
        // Set before the callback runs, so a second answer arriving during or after it is ignored.
        done = true;
        // The veil goes before the callback, since that may start another request which raises it
        // again.
        if (GameManager* hub = GameManager::instance) hub->HideServerLoading();
        auto f = std::move(onDone);
        if (f) f(time);
    }
};

// Takes the pointer by value, so the coroutine's frame keeps the request alive until the wait
// ends, even when the answer came first.
engine::Routine CoTimeOut(std::shared_ptr<TimeRequest> request, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (!request->done) {
        engine::Log::Warning("no server time came; the window gives up waiting");
        request->Finish(std::nullopt);
    }
}

}  // namespace

void RequestServerTime(std::function<void(std::optional<engine::DateTime>)> onDone, float timeoutSeconds) {
    GameManager* hub = GameManager::instance;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!hub || !pm) {
        if (onDone) onDone(std::nullopt);
        return;
    }
    auto request = std::make_shared<TimeRequest>();
    request->onDone = std::move(onDone);
    hub->ShowServerLoading();
    // The hub is always active, so the time-out runs whatever happens to the window.
    hub->StartCoroutine(CoTimeOut(request, timeoutSeconds));
    pm->GetServerTime([request](engine::DateTime time) { request->Finish(time); });
}

}  // namespace daily
