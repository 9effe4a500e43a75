// The hub's side of the rewards it owes the player until the back end confirms them.
#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/ui/Text.h"

void GameManager::GrantOwed(CurrencyType currencyType, int nAmount, std::string idempotencyId) {
    if (PlayfabManager* pm = PlayfabManager::instance) pm->GrantOwed(currencyType, nAmount, std::move(idempotencyId));
    else AddCurrency(currencyType, nAmount, nullptr);
}

void GameManager::ShowOwedGrants(int count) {
    if (!textOwedGrants) return;
    textOwedGrants->gameObject()->SetActive(count > 0);
    if (count > 0)
        textOwedGrants->SetText(engine::LocaleTable::Instance().Get("지급 대기 중인 보상", currentLocale) + " : " +
                                std::to_string(count));
}
