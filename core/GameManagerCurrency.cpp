// The hub's side of the eight currencies: the cached balances follow what the back end confirms.
#include <algorithm>
#include <string>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

// Changes to a balance go to PlayfabManager first, and the cached field moves only in the reply,
// once it says Done. The shorter AddCurrency overloads funnel into the longest, and both Sub calls
// go through SpendCurrency to FinishSpending. Replies come back later, so they capture values and
// look the hub up again through GameManager::instance instead of holding this. CachedBalance ties
// a currency to its field and gives nullptr for a value outside the enum, hence the test before
// each write.
int* GameManager::CachedBalance(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Energy: return &nCurEnergy;
        case CurrencyType::PetExp: return &nCurPetExp;
        case CurrencyType::Point: return &nCurPoint;
        case CurrencyType::Gold: return &nCurGold;
        case CurrencyType::UpgradeStone: return &nCurUpgradeStone;
        case CurrencyType::SkillUpgradeStone: return &nCurSkillUpgradeStone;
        case CurrencyType::ShieldUpgradeStone: return &nCurShieldUpgradeStone;
        case CurrencyType::Mileage: return &nCurMileage;
    }
    return nullptr;
}

// The result is a key for LocaleTable, not the final text; callers translate it with the hub's
// currentLocale. The three stones share one message, which also serves as the fallback.
const char* GameManager::ShortageMessage(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Energy: return "에너지가 부족합니다.";
        case CurrencyType::PetExp: return "펫 경험치가 부족합니다.";
        case CurrencyType::Point: return "포인트가 부족합니다.";
        case CurrencyType::Gold: return "골드가 부족합니다.";
        case CurrencyType::UpgradeStone:
        case CurrencyType::SkillUpgradeStone:
        case CurrencyType::ShieldUpgradeStone: return "재료가 부족합니다.";
        case CurrencyType::Mileage: return "마일리지가 부족합니다.";
    }
    return "재료가 부족합니다.";
}

void GameManager::AddCurrency(CurrencyType currencyType, int nAmount) { AddCurrency(currencyType, nAmount, nullptr); }

void GameManager::AddCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete) {
    // Each call through here gets a new id, so two equal grants count as two. A caller that may
    // repeat the same grant has to pass its own id.
    AddCurrency(currencyType, nAmount, std::move(onComplete), PlayfabManager::NewIdempotencyId());
}

void GameManager::AddCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete,
                              std::string idempotencyId) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        // Scenes of the hub alone (no back end at all): the balance is only on screen.
        if (int* b = CachedBalance(currencyType)) *b += nAmount;
        UpdateCurrencyUI();
        if (onComplete) onComplete(true);
        return;
    }
    pm->AddCurrency(
        currencyType, nAmount,
        [currencyType, nAmount, onComplete](CurrencyChange c) {
            const bool ok = c == CurrencyChange::Done;
            // The hub may be gone by the time the reply arrives. The cached balance is then
            // skipped, but the caller still gets its answer below.
            GameManager* hub = GameManager::instance;
            if (ok && hub) {
                if (int* b = hub->CachedBalance(currencyType)) *b += nAmount;
                hub->UpdateCurrencyUI();
            }
            // Called after the cached balance has moved, so the callback already reads the new
            // amount.
            if (onComplete) onComplete(ok);
        },
        std::move(idempotencyId));
}

// The caller supplies the id, and it reaches the back end unchanged, so a repeat must carry the
// same one. Without a PlayfabManager the id has no use, and the grant falls through to the
// on-screen path of AddCurrency.
void GameManager::AddCurrencyOnce(CurrencyType currencyType, int nAmount, std::string idempotencyId,
                                  std::function<void(bool)> onComplete) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        AddCurrency(currencyType, nAmount, std::move(onComplete));
        return;
    }
    pm->AddCurrency(
        currencyType, nAmount,
        [currencyType, nAmount, onComplete](CurrencyChange c) {
            GameManager* hub = GameManager::instance;
            const bool ok = c == CurrencyChange::Done;
            if (ok && hub) {
                if (int* b = hub->CachedBalance(currencyType)) *b += nAmount;
                hub->UpdateCurrencyUI();
            }
            if (onComplete) onComplete(ok);
        },
        std::move(idempotencyId));
}

// Undoes a spending in two steps: the amount is taken out of the spending count, then returned as
// an ordinary grant under a new id. onComplete reports only on the grant.
void GameManager::GiveBackSpending(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete) {
    if (PlayfabManager* pm = PlayfabManager::instance) pm->UncountSpending(currencyType, nAmount);
    AddCurrency(currencyType, nAmount, std::move(onComplete));
}

void GameManager::UpdateCurrencyUI() {
    // Energy is the one label shown against its cap, so it has to be redrawn when nMaxEnergy
    // changes too. Each label may be missing in a given scene.
    if (textCurEnergy) textCurEnergy->SetText(std::to_string(nCurEnergy) + " / " + std::to_string(nMaxEnergy));
    if (textCurPetExp) textCurPetExp->SetText(widgetstyle::Amount(nCurPetExp));
    if (textCurPoint) textCurPoint->SetText(widgetstyle::Amount(nCurPoint));
    if (textCurGold) textCurGold->SetText(widgetstyle::Amount(nCurGold));
}

namespace {

// The end of a spending, decided by the back end's reply.
void FinishSpending(CurrencyType currencyType, int nAmount, CurrencyChange change, bool refreshOnShortage,
                    const std::function<void(GameManager::Spending)>& onComplete) {
    using Spending = GameManager::Spending;
    GameManager* hub = GameManager::instance;
    if (!hub) {
        if (onComplete) onComplete(Spending::Failed);
        return;
    }
    switch (change) {
        case CurrencyChange::Done:
            // The cached figure can lag behind the back end, so it is held at zero: 30 cached and
            // 50 spent shows 0, not -20.
            if (int* b = hub->CachedBalance(currencyType)) *b = std::max(0, *b - nAmount);
            // The callback runs before the labels are redrawn, so cached balances it changes
            // itself are drawn in the same pass.
            if (onComplete) onComplete(Spending::Spent);
            hub->UpdateCurrencyUI();
            return;
        case CurrencyChange::Short:
            hub->PopUpText(true, engine::LocaleTable::Instance().Get(GameManager::ShortageMessage(currencyType), hub->currentLocale),
                           0, "");
            // Set when the balances were asked for just before the spending; the labels are then
            // redrawn along with the notice.
            if (refreshOnShortage) hub->UpdateCurrencyUI();
            if (onComplete) onComplete(Spending::Short);
            return;
        case CurrencyChange::Failed:
            // Only a shortage brings up a pop-up here. Telling the player about a failure is left
            // to the caller.
            if (onComplete) onComplete(Spending::Failed);
            return;
    }
}

// Narrows the three outcomes to a bool: Short and Failed both arrive as false. Callers that must
// tell them apart use SpendCurrency directly.
std::function<void(GameManager::Spending)> AsSpent(std::function<void(bool)> onComplete) {
    // An empty callback has to stay empty. Wrapped in the lambda it would pass the later "if
    // (onComplete)" tests and throw when called.
    if (!onComplete) return nullptr;
    return [onComplete = std::move(onComplete)](GameManager::Spending s) { onComplete(s == GameManager::Spending::Spent); };
}

}  // namespace

void GameManager::SubCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete) {
    SpendCurrency(currencyType, nAmount, true, AsSpent(std::move(onComplete)));
}

void GameManager::SubCurrencyWithoutGetCurrency(CurrencyType currencyType, int nAmount,
                                                std::function<void(bool)> onComplete) {
    SpendCurrency(currencyType, nAmount, false, AsSpent(std::move(onComplete)));
}

// With bReadFirst the subtraction waits for GetCurrency to answer; without it the request goes out
// at once. Whether the balance suffices is decided by the reply to SubtractCurrency, not by the
// cached field.
void GameManager::SpendCurrency(CurrencyType currencyType, int nAmount, bool bReadFirst,
                                std::function<void(Spending)> onComplete, std::string idempotencyId) {
    engine::Log::Info("소모 대상 : " + GlobalStrings::CurrencyString[static_cast<size_t>(currencyType)]);
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        if (onComplete) onComplete(Spending::Failed);
        return;
    }
    // Everything is captured by value because this may run from the GetCurrency reply, after
    // SpendCurrency has returned.
    auto spend = [currencyType, nAmount, bReadFirst, onComplete, idempotencyId] {
        // Looked up again, since the manager found at the start may be gone when the balance reply
        // comes.
        PlayfabManager* pm = PlayfabManager::instance;
        if (!pm) {
            if (onComplete) onComplete(Spending::Failed);
            return;
        }
        pm->SubtractCurrency(
            currencyType, nAmount,
            [currencyType, nAmount, bReadFirst, onComplete](CurrencyChange c) {
                FinishSpending(currencyType, nAmount, c, bReadFirst, onComplete);
            },
            idempotencyId);
    };
    if (!bReadFirst) {
        spend();
        return;
    }
    pm->GetCurrency([spend, onComplete](bool received) {
        // A balance that could not be read ends the spending here, once: nothing is taken.
        if (!received) {
            if (onComplete) onComplete(Spending::Failed);
            return;
        }
        spend();
    });
}
