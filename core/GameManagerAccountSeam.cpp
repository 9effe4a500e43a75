// The hub's save road and currency calls as the home screen needs them before the account road
// is part of the game: no player is logged in, so nothing is saved, and balances change only on
// screen. The account road replaces this file with the back-end versions.
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GlobalStrings.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Settings.h"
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

namespace {

const char* ShortageText(CurrencyType type) {
    switch (type) {
        case CurrencyType::Energy: return "에너지가 부족합니다.";
        case CurrencyType::PetExp: return "펫 경험치가 부족합니다.";
        case CurrencyType::Point: return "포인트가 부족합니다.";
        case CurrencyType::Gold: return "골드가 부족합니다.";
        case CurrencyType::Mileage: return "마일리지가 부족합니다.";
        default: return "재료가 부족합니다.";
    }
}

int* Balance(GameManager& hub, CurrencyType type) {
    switch (type) {
        case CurrencyType::Energy: return &hub.nCurEnergy;
        case CurrencyType::PetExp: return &hub.nCurPetExp;
        case CurrencyType::Point: return &hub.nCurPoint;
        case CurrencyType::Gold: return &hub.nCurGold;
        case CurrencyType::UpgradeStone: return &hub.nCurUpgradeStone;
        case CurrencyType::SkillUpgradeStone: return &hub.nCurSkillUpgradeStone;
        case CurrencyType::ShieldUpgradeStone: return &hub.nCurShieldUpgradeStone;
        case CurrencyType::Mileage: return &hub.nCurMileage;
    }
    return &hub.nCurGold;
}

}  // namespace

void GameManager::SubCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete) {
    // Without a back end the balances on screen are the balances: nothing to read first.
    SubCurrencyWithoutGetCurrency(currencyType, nAmount, std::move(onComplete));
}

void GameManager::SubCurrencyWithoutGetCurrency(CurrencyType currencyType, int nAmount,
                                                std::function<void(bool)> onComplete) {
    engine::Log::Info(std::string("소모 대상 : ") + GlobalStrings::CurrencyString[static_cast<int>(currencyType)]);
    // The answer comes on a later frame, as a back end's would.
    engine::MainThreadQueue::Post([this, currencyType, nAmount, onComplete = std::move(onComplete)] {
        if (instance != this) return;  // the scene went while the answer was on its way
        int* balance = Balance(*this, currencyType);
        if (*balance < nAmount) {
            PopUpText(true, engine::L(ShortageText(currencyType)), 0, "");
            if (onComplete) onComplete(false);
            return;
        }
        *balance -= nAmount;
        if (onComplete) onComplete(true);
        UpdateCurrencyUI();
    });
}

void GameManager::CheckDuplicateLogin(std::function<void(bool)> onComplete) {
    // Without a back end the account is bound to the first device that asks.
    if (strServerDeviceId.empty()) strServerDeviceId = engine::Device::UniqueIdentifier();
    engine::MainThreadQueue::Post([this, onComplete = std::move(onComplete)] {
        if (instance != this) return;
        if (onComplete) onComplete(true);
    });
}
