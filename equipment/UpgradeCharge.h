#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"

// What the upgrade screens share about paying for levels: gold first, then stones, and the
// "balance / price" line of a price text.
namespace upgradecharge {

struct Charge {
    int nGold = 0;
    int nStone = 0;
    CurrencyType eStone = CurrencyType::UpgradeStone;
    bool bReadBeforeEachSpend = false;  // SubCurrency rather than SubCurrencyWithoutGetCurrency
};

// Spends the gold, then the stones (the shared purchase road); done(true) once both are confirmed,
// and the screen grants its levels then. Stones refused after the gold was taken give the gold
// back before done(false). Once `alive` has expired done is not called, and a charge already
// taken goes back. `who` names the screen in the log.
void Pay(const Charge& charge, std::weak_ptr<void> alive, const char* who, std::function<void(bool)> done);

// "balance / price", the balance in red when it does not cover the price.
[[nodiscard]] std::string BalanceOverPrice(long long balance, long long price);

}  // namespace upgradecharge
