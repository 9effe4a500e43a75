// The eight currencies as items of the player's back-end inventory.
#include <algorithm>

#include "backend/PlayfabManager.h"
#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

// Attempts are numbered from 0, so they run from 0 to 3.
constexpr int kChangeAttempts = 4;  // the first and three retries with the same idempotency id

// A value outside the id list gives an empty string, which ChangeCurrency takes as a reason to
// refuse the change. A negative value becomes a very large index and ends the same way.
std::string CurrencyItemId(CurrencyType t) {
    const auto& ids = GlobalStrings::CurrencyID();
    const size_t i = static_cast<size_t>(t);
    return i < ids.size() ? ids[i] : std::string();
}

// Error codes after which the same change is worth sending again. Any other code ends the change
// at once.
bool IsPassing(int code) {
    switch (code) {
        case 2: case 3: case 1113: case 1123: case 1127: case 1133: case 1199: case 1342: return true;
        default: return false;
    }
}

}  // namespace

// Reads the balances into the hub's cache. The callback may be null; true means that the cache was
// brought up to date or, for a new account, that the starting energy was granted.
void PlayfabManager::GetCurrency(std::function<void(bool)> onBalanceReceived) {
    GameManager* hub = Hub();
    if (!client_ || !hub) {
        if (onBalanceReceived) onBalanceReceived(false);
        return;
    }
    if (!LoggedInOrReconnect()) {
        if (onBalanceReceived) onBalanceReceived(false);
        return;
    }
    // Shown after the checks, so a refused call leaves no loading screen behind; both handlers
    // take it down again.
    hub->ShowServerLoading();
    GetInventoryItemsRequest request;
    request.Entity.Id = hub->strEntityId;
    auto alive = alive_;
    client_->GetInventoryItems(
        request,
        OnResult([this, alive, onBalanceReceived](const GetInventoryItemsResponse& r) {
            GameManager* hub = Hub();
            if (!hub) return;
            hub->HideServerLoading();
            // A reply without a list is not the same as one with an empty list. The empty list
            // runs through the loop below, changes no balance and answers true, and no starting
            // energy is granted.
            if (!r.HasItemList) {
                // A new account: its starting energy, granted once per account whatever happens to
                // the reply (the idempotency id is the account's), and the balance known from it.
                const std::string grantId = "starting-energy-" + (client_ ? client_->PlayFabId() : std::string());
                AddCurrency(
                    CurrencyType::Energy, kStartingEnergy,
                    [this, alive, onBalanceReceived](CurrencyChange c) {
                        // The grant goes through a device check, a request and perhaps waits
                        // between retries, so the manager may be gone by now. The shared flag is
                        // tested before any member is touched.
                        if (!*alive) return;
                        GameManager* hub = Hub();
                        if (c == CurrencyChange::Done && hub) {
                            // Set, not added: the account had no inventory, so the grant is the
                            // whole balance.
                            hub->nCurEnergy = kStartingEnergy;
                            hub->UpdateCurrencyUI();
                        }
                        if (onBalanceReceived) onBalanceReceived(c == CurrencyChange::Done);
                    },
                    grantId);
                return;
            }
            for (const InventoryItem& item : r.Items) {
                for (int t = 0; t < kCurrencyTypeCount; ++t) {
                    // A currency that has no item in the reply keeps its cached balance, and an
                    // item that matches no currency is ignored.
                    if (item.Id == CurrencyItemId(static_cast<CurrencyType>(t)))
                        *hub->CachedBalance(static_cast<CurrencyType>(t)) = item.Amount;
                }
            }
            hub->UpdateCurrencyUI();
            if (onBalanceReceived) onBalanceReceived(true);
        }),
        OnError([this, onBalanceReceived](const PlayFabError& e) {
            engine::Log::Error("Error getting inventory: " + e.GenerateErrorReport());
            if (GameManager* hub = Hub()) hub->HideServerLoading();
            if (onBalanceReceived) onBalanceReceived(false);
        }));
}

// For callers that need just yes or no. A new id is made per call, so calling this twice is two
// grants, not one grant sent again.
void PlayfabManager::AddCurrency(CurrencyType currencyType, int amount, std::function<void(bool)> onComplete) {
    AddCurrency(
        currencyType, amount,
        [onComplete](CurrencyChange c) {
            if (onComplete) onComplete(c == CurrencyChange::Done);
        },
        NewIdempotencyId());
}

// The caller may pass an id of its own to send the same grant again later without paying it twice,
// as SendOwed does. An empty id is replaced by a new one.
void PlayfabManager::AddCurrency(CurrencyType currencyType, int amount, std::function<void(CurrencyChange)> onComplete,
                                 std::string idempotencyId) {
    if (idempotencyId.empty()) idempotencyId = NewIdempotencyId();
    ChangeCurrency(true, currencyType, amount, std::move(onComplete), std::move(idempotencyId), 0);
}

// Folds Short and Failed into false; a caller that must tell a lack of funds from an error uses
// the overload with CurrencyChange.
void PlayfabManager::SubtractCurrency(CurrencyType currencyType, int amount, std::function<void(bool)> onComplete) {
    SubtractCurrency(currencyType, amount, [onComplete](CurrencyChange c) {
        if (onComplete) onComplete(c == CurrencyChange::Done);
    });
}

void PlayfabManager::SubtractCurrency(CurrencyType currencyType, int amount,
                                      std::function<void(CurrencyChange)> onComplete) {
    ChangeCurrency(false, currencyType, amount, std::move(onComplete), NewIdempotencyId(), 0);
}

// To ask again for a spending whose outcome is unknown, pass the id of the first call; an empty id
// makes it a new spending.
void PlayfabManager::SubtractCurrency(CurrencyType currencyType, int amount,
                                      std::function<void(CurrencyChange)> onComplete, std::string idempotencyId) {
    if (idempotencyId.empty()) idempotencyId = NewIdempotencyId();
    ChangeCurrency(false, currencyType, amount, std::move(onComplete), std::move(idempotencyId), 0);
}

// Common path of grants and spendings: check the arguments, check that this device owns the
// account, check the login, then send. A retry comes in here again with a higher attempt, so
// ownership and login are checked anew each time. The wrapper around onComplete accepts null, so
// the later steps can call it without a test.
void PlayfabManager::ChangeCurrency(bool add, CurrencyType currencyType, int amount,
                                    std::function<void(CurrencyChange)> onComplete, std::string idempotencyId,
                                    int attempt) {
    auto answer = [onComplete](CurrencyChange c) {
        if (onComplete) onComplete(c);
    };
    GameManager* hub = Hub();
    // The direction comes from add, so the amount itself has to be positive: 0 and -5 are both
    // refused before anything is sent.
    if (!client_ || !hub || CurrencyItemId(currencyType).empty() || amount <= 0) {
        if (amount <= 0) engine::Log::Warning("currency change of " + std::to_string(amount) + " refused");
        return answer(CurrencyChange::Failed);
    }
    // The device check: a device that no longer owns the account changes nothing.
    auto alive = alive_;
    hub->CheckDuplicateLogin([this, alive, add, currencyType, amount, answer, idempotencyId, attempt](bool ok) {
        if (!*alive) return;
        GameManager* hub = Hub();
        if (!hub || !ok) return answer(CurrencyChange::Failed);
        // A successful check is not enough by itself: the server's device id must be present and
        // equal to this device's. A missing id counts as a mismatch.
        if (!strServerDeviceId || *strServerDeviceId != engine::Device::UniqueIdentifier()) {
            if (!add) engine::Log::Info("여기서 걸림");
            return answer(CurrencyChange::Failed);
        }
        // Asked after the device check, since that answers later and the login may have run out in
        // between.
        if (!LoggedInOrReconnect()) return answer(CurrencyChange::Failed);
        SendCurrencyChange(add, currencyType, amount, answer, idempotencyId, attempt);
    });
}

// Expects a hub and a client, which ChangeCurrency has just checked, and an onComplete that can be
// called. The handlers fetch the hub again, as they run later.
void PlayfabManager::SendCurrencyChange(bool add, CurrencyType currencyType, int amount,
                                        std::function<void(CurrencyChange)> onComplete, std::string idempotencyId,
                                        int attempt) {
    GameManager* hub = Hub();
    if (add) {
        engine::Log::Info("화폐 추가 요청");
    } else {
        engine::Log::Info("화폐 소모 요청");
        // The balance is about to drop below the cap: recovery counts from now.
        if (currencyType == CurrencyType::Energy && hub->nCurEnergy >= hub->nMaxEnergy) hub->UpdateEnergyRecoveryTime();
    }
    hub->ShowServerLoading();
    // Spending is counted toward missions once the back end has confirmed it, so failed attempts
    // add nothing. The cached balance is not changed here; that is left to the caller.
    auto onSuccess = OnResult([this, add, currencyType, amount, onComplete](const InventoryChangeResponse&) {
        if (!add) CountSpending(currencyType, amount);
        if (GameManager* hub = Hub()) hub->HideServerLoading();
        onComplete(CurrencyChange::Done);
    });
    auto onError = OnError([this, add, currencyType, amount, onComplete, idempotencyId, attempt](const PlayFabError& e) {
        GameManager* hub = Hub();
        if (hub) hub->HideServerLoading();
        if (add) engine::Log::Error("Error getting inventory: " + e.GenerateErrorReport());
        // Short is an answer of its own, so that a caller can tell it from a failure; it is not
        // tried again.
        if (!add && e.errorCode == 1059) return onComplete(CurrencyChange::Short);
        // Attempts 0, 1 and 2 can lead to another try; at attempt 3 the sum is 4, the test fails
        // and the change ends as Failed.
        if (IsPassing(e.errorCode) && attempt + 1 < kChangeAttempts) {
            // The same idempotency id: a change that went through before its reply was lost is not
            // carried out again.
            const float wait = std::max(1.0f * static_cast<float>(attempt + 1), static_cast<float>(e.retryAfterSeconds));
            engine::Log::Warning(std::string(add ? "currency grant" : "currency spending") + " failed (" +
                                 e.GenerateErrorReport() + "); trying again");
            // The waits are 1, 2 and 3 seconds, or longer when the server asks for it: at attempt
            // 1 with a retryAfterSeconds of 5, the wait is 5. onComplete is not called yet; the
            // later attempt answers in its place.
            StartCoroutine(CoAfterRealSeconds(wait, [this, add, currencyType, amount, onComplete, idempotencyId, attempt] {
                ChangeCurrency(add, currencyType, amount, onComplete, idempotencyId, attempt + 1);
            }));
            return;
        }
        onComplete(CurrencyChange::Failed);
    });
    if (add) {
        AddInventoryItemsRequest request;
        request.Entity.Id = hub->strEntityId;
        request.Item.Id = CurrencyItemId(currencyType);
        request.Amount = amount;
        request.IdempotencyId = idempotencyId;
        client_->AddInventoryItems(request, onSuccess, onError);
    } else {
        SubtractInventoryItemsRequest request;
        request.Entity = client_->Entity();
        request.Item.Id = CurrencyItemId(currencyType);
        request.Amount = amount;
        request.IdempotencyId = idempotencyId;
        client_->SubtractInventoryItems(request, onSuccess, onError);
    }
}

// Takes back what CountSpending added for gold and points. Energy is not taken back, as it falls
// to the default case. The count stops at zero: with 300 counted, taking back 500 leaves 0.
void PlayfabManager::UncountSpending(CurrencyType currencyType, int amount) {
    GameManager* hub = Hub();
    if (!hub) return;
    MissionType mission;
    switch (currencyType) {
        case CurrencyType::Gold: mission = MissionType::SpendGold_2000; break;
        case CurrencyType::Point: mission = MissionType::SpendPoint_1000; break;
        default: return;
    }
    const size_t i = static_cast<size_t>(mission);
    if (i < hub->nCurMissionCount.size()) hub->nCurMissionCount[i] = std::max(0, hub->nCurMissionCount[i] - amount);
}

// Adds a confirmed spending to the mission counts and, for energy, to the battle pass. Other
// currencies count toward nothing.
void PlayfabManager::CountSpending(CurrencyType currencyType, int amount) {
    GameManager* hub = Hub();
    if (!hub) return;
    // The index is checked because the count list may be shorter than the mission enum; a mission
    // beyond its end is skipped.
    auto count = [hub](MissionType m, int n) {
        const size_t i = static_cast<size_t>(m);
        if (i < hub->nCurMissionCount.size()) hub->nCurMissionCount[i] += n;
    };
    switch (currencyType) {
        case CurrencyType::Gold: count(MissionType::SpendGold_2000, amount); break;
        case CurrencyType::Point: count(MissionType::SpendPoint_1000, amount); break;
        case CurrencyType::Energy: {
            // One spending moves both energy missions by the full amount, whatever the battle pass
            // limit cuts off below.
            count(MissionType::SpendEnergy_20, amount);
            count(MissionType::SpendEnergy_50, amount);
            if (hub->nDailyBattlePassExp < hub->nBattlePassExpDailyLimit) {
                // Only the part that still fits under the daily limit counts. With a limit of 100
                // and 95 already earned, spending 10 energy gives 5 to the day's total and 5 to
                // the score. The test above keeps the gain from turning negative once the limit is
                // passed.
                const int gain = std::min(amount, hub->nBattlePassExpDailyLimit - hub->nDailyBattlePassExp);
                hub->nDailyBattlePassExp += gain;
                hub->nBattlePassScore += gain;
            }
            break;
        }
        default: break;
    }
}
