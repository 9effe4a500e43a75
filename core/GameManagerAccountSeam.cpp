// The hub's save road and currency calls as the home screen needs them before the account road
// is part of the game: no player is logged in, so nothing is saved, and balances change only on
// screen. The account road replaces this file with the back-end versions.
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

void GameManager::UpdateData() {
    // Saving needs a loaded record of a logged-in player.
    if (bIsDuplicate || !bIsFinishLoad || bIsTryingReconnect || !bIsCanAccess) return;
}

void GameManager::AddCurrency(CurrencyType currencyType, int nAmount) {
    switch (currencyType) {
        case CurrencyType::Energy: nCurEnergy += nAmount; break;
        case CurrencyType::PetExp: nCurPetExp += nAmount; break;
        case CurrencyType::Point: nCurPoint += nAmount; break;
        case CurrencyType::Gold: nCurGold += nAmount; break;
        case CurrencyType::UpgradeStone: nCurUpgradeStone += nAmount; break;
        case CurrencyType::SkillUpgradeStone: nCurSkillUpgradeStone += nAmount; break;
        case CurrencyType::ShieldUpgradeStone: nCurShieldUpgradeStone += nAmount; break;
        case CurrencyType::Mileage: nCurMileage += nAmount; break;
    }
    UpdateCurrencyUI();
}

void GameManager::UpdateCurrencyUI() {
    if (textCurEnergy) textCurEnergy->SetText(std::to_string(nCurEnergy) + " / " + std::to_string(nMaxEnergy));
    if (textCurPetExp) textCurPetExp->SetText(std::to_string(nCurPetExp));
    if (textCurPoint) textCurPoint->SetText(std::to_string(nCurPoint));
    if (textCurGold) textCurGold->SetText(std::to_string(nCurGold));
}
