#include "equipment/UpgradeCharge.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace upgradecharge {

namespace {

void Spend(GameManager* hub, bool read, CurrencyType type, int amount, std::function<void(bool)> onComplete) {
    if (read) hub->SubCurrency(type, amount, std::move(onComplete));
    else hub->SubCurrencyWithoutGetCurrency(type, amount, std::move(onComplete));
}

void GiveGoldBack(const Charge& charge, std::weak_ptr<void> alive, const std::string& who,
                  std::function<void(bool)> done) {
    GameManager* hub = GameManager::instance;
    if (!hub) {
        done(false);
        return;
    }
    // Nothing was bought: the gold goes back, no longer counted as spent, before the screen is free.
    engine::Log::Warning(who + ": the stones were refused; giving back " + std::to_string(charge.nGold) + " gold");
    hub->GiveBackSpending(CurrencyType::Gold, charge.nGold,
                          [alive = std::move(alive), who, gold = charge.nGold, done = std::move(done)](bool refunded) {
                              if (!refunded)
                                  engine::Log::Error(who + ": " + std::to_string(gold) + " gold could not be given back");
                              if (alive.expired()) return;
                              done(false);
                          });
}

}  // namespace

void Pay(const Charge& charge, std::weak_ptr<void> alive, const char* who, std::function<void(bool)> done) {
    GameManager* hub = GameManager::instance;
    if (!hub) {
        done(false);
        return;
    }
    Spend(hub, charge.bReadBeforeEachSpend, CurrencyType::Gold, charge.nGold,
          [charge, alive, who = std::string(who), done = std::move(done)](bool goldSpent) mutable {
              if (alive.expired()) return;
              GameManager* hub = GameManager::instance;
              if (!goldSpent || !hub) {
                  done(false);
                  return;
              }
              Spend(hub, charge.bReadBeforeEachSpend, charge.eStone, charge.nStone,
                    [charge, alive, who = std::move(who), done = std::move(done)](bool stonesSpent) mutable {
                        if (alive.expired()) return;
                        if (stonesSpent) done(true);
                        else GiveGoldBack(charge, std::move(alive), who, std::move(done));
                    });
          });
}

std::string BalanceOverPrice(long long balance, long long price) {
    const std::string b = std::to_string(balance);
    const std::string p = std::to_string(price);
    return balance < price ? "<color=red>" + b + "</color> / " + p : b + " / " + p;
}

}  // namespace upgradecharge
