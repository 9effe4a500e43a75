// Paid changes of the pet and sale windows, kept on the device from before they are sent until
// their answer is in, so that a game stopped in between pays once and gives once at the next login.
#include <algorithm>
#include <string>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/PaidChanges.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "data/Inventory.h"
#include "data/RuneInventory.h"
#include "data/PetDataInfo.h"

namespace {

void AnswerShortage(CurrencyType currencyType) {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    hub->PopUpText(true, engine::LocaleTable::Instance().Get(GameManager::ShortageMessage(currencyType), hub->currentLocale),
                   0, "");
    hub->UpdateCurrencyUI();
}

}  // namespace

void GameManager::SendPaidChange(PaidChange change, std::function<void(bool)> onComplete) {
    auto answer = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        // Scenes of the hub alone: a payment is only on screen, and nothing can be charged.
        if (change.IsPayment()) AddCurrency(change.eCurrency, change.nAmount, answer);
        else answer(false);
        return;
    }
    change.strId = PlayfabManager::NewIdempotencyId();
    change.strAccount = strEntityId;
    // The answer: the cached balance follows, the caller gives and saves, and only then is the
    // change no longer needed on the device.
    auto finish = [change, answer](CurrencyChange c) {
        GameManager* hub = GameManager::instance;
        if (hub && c == CurrencyChange::Done) {
            if (int* b = hub->CachedBalance(change.eCurrency))
                *b = change.IsPayment() ? *b + change.nAmount : std::max(0, *b - change.nAmount);
            hub->UpdateCurrencyUI();
        }
        if (c == CurrencyChange::Short) AnswerShortage(change.eCurrency);
        // A refused answer leaves everything as it was; the player is told so rather than
        // pressing a button that seems to do nothing.
        if (hub && c == CurrencyChange::Failed)
            hub->PopUpText(true,
                           engine::L(change.IsPayment() ? "판매 대금을 받지 못해 판매하지 않았습니다. 다시 시도해 주세요."
                                                        : "재화를 사용하지 못했습니다. 다시 시도해 주세요."),
                           0, "");
        answer(c == CurrencyChange::Done);
        PaidChangeStore::Default().Forget(change.strId);
    };
    if (change.IsPayment()) {
        if (!PaidChangeStore::Default().Keep(change)) return answer(false);
        pm->AddCurrency(change.eCurrency, change.nAmount, finish, change.strId);
        return;
    }
    engine::Log::Info("소모 대상 : " + GlobalStrings::CurrencyString[static_cast<size_t>(change.eCurrency)]);
    pm->GetCurrency([change, answer, finish](bool received) {
        PlayfabManager* pm = PlayfabManager::instance;
        if (!received || !pm) return answer(false);
        if (!PaidChangeStore::Default().Keep(change)) return answer(false);
        pm->SubtractCurrency(change.eCurrency, change.nAmount, finish, change.strId);
    });
}

void GameManager::ApplyPaidChange(const PaidChange& change) {
    const bool petOk = change.nPetIndex >= 0 && change.nPetIndex < static_cast<int>(petDataInfoList.size());
    switch (change.eKind) {
        case PaidChange::Kind::PetLevelUp: {
            if (!petOk) break;
            PetDataInfo& pet = petDataInfoList[static_cast<size_t>(change.nPetIndex)];
            const int levels = std::min(change.nLevels, nPetMaxLevel - pet.nLevel);
            if (levels > 0) pet.LevelUp(levels);
            return;
        }
        case PaidChange::Kind::PetGrowth:
            if (!petOk) break;
            petDataInfoList[static_cast<size_t>(change.nPetIndex)].SetGrowthRate();
            return;
        case PaidChange::Kind::RuneSale:
            for (int id : change.nIds) {
                int at = -1;
                if (runeinventory)
                    for (int i = 0; i < static_cast<int>(runeinventory->runeList.size()); ++i)
                        if (runeinventory->runeList[i].GetRuneID() == id) {
                            at = i;
                            break;
                        }
                if (at < 0 || !runeinventory->DestroyRune(at))
                    engine::Log::Error("ApplyPaidChange: the sold rune " + std::to_string(id) + " is no longer held");
            }
            return;
        case PaidChange::Kind::ItemSale:
            for (size_t i = 0; i < change.nIds.size() && i < change.nRatings.size(); ++i) {
                const int at = inventory ? FindHeldItem(*inventory, change.nIds[i],
                                                        static_cast<ItemRating>(change.nRatings[i]), -1)
                                         : -1;
                if (at < 0) {
                    engine::Log::Error("ApplyPaidChange: the sold item " + std::to_string(change.nIds[i]) +
                                       " is no longer held");
                    continue;
                }
                inventory->DestroyItem(at);
            }
            return;
    }
    engine::Log::Error("ApplyPaidChange: no pet " + std::to_string(change.nPetIndex));
}

void GameManager::ResumePaidChanges() {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) return;
    for (const PaidChange& change : PaidChangeStore::Default().Load()) {
        if (change.strAccount != strEntityId) continue;  // another account's waits for its own login
        engine::Log::Warning("paid change " + change.strId + " had no answer before the game stopped; sent again");
        auto finish = [change](CurrencyChange c) {
            GameManager* hub = GameManager::instance;
            PlayfabManager* pm = PlayfabManager::instance;
            if (hub && c == CurrencyChange::Done) {
                hub->ApplyPaidChange(change);
                hub->UpdateData();
                // The balances read at the login may or may not hold the change already.
                if (pm) pm->GetCurrency([](bool) {});
            } else if (c == CurrencyChange::Failed && change.nResends + 1 < PaidChange::kMaxResends) {
                // No answer that settles it (the first may still have been carried out): the next
                // login asks again under the same id.
                // Written in its own place in one go: a game stopped here still has it.
                PaidChange again = change;
                ++again.nResends;
                if (PaidChangeStore::Default().Keep(again))
                    engine::Log::Warning("paid change " + change.strId + " got no answer; kept for the next login");
                return;
            } else {
                engine::Log::Warning("paid change " + change.strId + " was not carried out; it is dropped");
            }
            PaidChangeStore::Default().Forget(change.strId);
        };
        if (change.IsPayment()) pm->AddCurrency(change.eCurrency, change.nAmount, finish, change.strId);
        else pm->SubtractCurrency(change.eCurrency, change.nAmount, finish, change.strId);
    }
}
