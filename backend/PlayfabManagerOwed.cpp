// Grants the game owes the player, kept on the device until the back end confirms them.
#include <algorithm>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Remove(std::vector<std::string>& ids, const std::string& id) { std::erase(ids, id); }

}  // namespace

void PlayfabManager::SetOwedGrantFile(const std::filesystem::path& file) {
    owedStore_ = std::make_unique<OwedGrantStore>(file);
    owed_.clear();
    bOwedLoaded_ = false;
}

void PlayfabManager::LoadOwedGrants() {
    if (bOwedLoaded_) return;
    bOwedLoaded_ = true;
    if (!owedStore_) owedStore_ = std::make_unique<OwedGrantStore>(engine::Paths::DataDir() / "owed-grants.json");
    std::vector<OwedGrant> kept = owedStore_->Load();
    // Grants made in this run before the file was read stay as well.
    for (OwedGrant& g : kept)
        if (std::none_of(owed_.begin(), owed_.end(), [&](const OwedGrant& o) { return o.idempotencyId == g.idempotencyId; }))
            owed_.push_back(std::move(g));
}

std::vector<OwedGrant> PlayfabManager::OwedGrants() const {
    std::vector<OwedGrant> out;
    const std::string me = client_ ? client_->PlayFabId() : std::string();
    for (const OwedGrant& g : owed_)
        if (!me.empty() && g.playFabId == me) out.push_back(g);
    return out;
}

void PlayfabManager::OwedChanged() {
    if (GameManager* hub = Hub()) hub->ShowOwedGrants(static_cast<int>(OwedGrants().size()));
}

void PlayfabManager::GrantOwed(CurrencyType currencyType, int amount, std::string idempotencyId) {
    if (amount <= 0) return;
    GameManager* hub = Hub();
    if (!client_ || client_->PlayFabId().empty()) {
        // No account to owe it to (a scene without a back end): paid the plain way.
        if (hub) hub->AddCurrency(currencyType, amount, nullptr);
        return;
    }
    LoadOwedGrants();
    if (idempotencyId.empty()) idempotencyId = NewIdempotencyId();
    if (std::any_of(owed_.begin(), owed_.end(), [&](const OwedGrant& o) { return o.idempotencyId == idempotencyId; })) {
        SendOwedGrants();  // owed already: sent again, not added twice
        return;
    }
    OwedGrant grant{client_->PlayFabId(), currencyType, amount, std::move(idempotencyId)};
    owed_.push_back(grant);
    owedMadeThisRun_.push_back(grant.idempotencyId);
    // On the device before it is sent: a game that ends before the answer still owes it.
    if (owedStore_) owedStore_->Keep(owed_);
    SendOwed(grant, false);
}

void PlayfabManager::SendOwedGrants() {
    LoadOwedGrants();
    OwedChanged();
    // One at a time, the next once one is confirmed: a back end that throttles its writes is not
    // kept throttled by the resends themselves.
    if (bOwedRoundRunning_) return;
    for (const OwedGrant& g : OwedGrants()) {
        if (Contains(owedInFlight_, g.idempotencyId)) continue;
        bOwedRoundRunning_ = true;
        SendOwed(g, true);
        return;
    }
}

void PlayfabManager::SendOwed(const OwedGrant& grant, bool bInRound) {
    owedInFlight_.push_back(grant.idempotencyId);
    auto alive = alive_;
    AddCurrency(
        grant.currency, grant.amount,
        [this, alive, grant, bInRound](CurrencyChange c) {
            if (!*alive) return;
            Remove(owedInFlight_, grant.idempotencyId);
            if (bInRound) bOwedRoundRunning_ = false;
            GameManager* hub = Hub();
            if (c != CurrencyChange::Done) {
                engine::Log::Warning("owed grant of " + std::to_string(grant.amount) + " (" + grant.idempotencyId +
                                     ") not confirmed; kept and sent again later");
                if (!Contains(owedToldLate_, grant.idempotencyId)) owedToldLate_.push_back(grant.idempotencyId);
                // Told once until everything owed is paid, not once per grant.
                if (hub && !bOwedLateTold_) {
                    bOwedLateTold_ = true;
                    hub->PopUpText(true,
                                   engine::LocaleTable::Instance().Get(
                                       "보상 지급이 지연되고 있습니다. 서버가 확인하면 자동으로 지급됩니다.", hub->currentLocale),
                                   0, "");
                }
                OwedChanged();
                return;  // the round ends; the next comes after kOwedRetrySeconds
            }
            std::erase_if(owed_, [&](const OwedGrant& o) { return o.idempotencyId == grant.idempotencyId; });
            if (owedStore_) owedStore_->Keep(owed_);
            // Sent once and confirmed: the balances read before it cannot hold it.
            const bool firstTry =
                Contains(owedMadeThisRun_, grant.idempotencyId) && !Contains(owedToldLate_, grant.idempotencyId);
            Remove(owedMadeThisRun_, grant.idempotencyId);
            Remove(owedToldLate_, grant.idempotencyId);
            if (hub) {
                if (firstTry) {
                    if (int* b = hub->CachedBalance(grant.currency)) *b += grant.amount;
                    hub->UpdateCurrencyUI();
                } else {
                    // Sent before (maybe in an earlier run): the balances read since may hold it.
                    GetCurrency(nullptr);
                }
            }
            if (OwedGrants().empty()) bOwedLateTold_ = false;
            OwedChanged();
            if (bInRound) SendOwedGrants();
        },
        grant.idempotencyId);
}
