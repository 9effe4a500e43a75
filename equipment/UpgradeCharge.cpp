#include "equipment/UpgradeCharge.h"

#include <string>
#include <utility>

#include "core/Purchase.h"
#include "core/WidgetStyle.h"

namespace upgradecharge {

void Pay(const Charge& charge, std::weak_ptr<void> alive, const char* who, std::function<void(bool)> done) {
    purchase::Order order;
    order.who = who;
    order.costs = {{CurrencyType::Gold, charge.nGold}, {charge.eStone, charge.nStone}};
    order.bReadBalanceFirst = charge.bReadBeforeEachSpend;
    // The levels are the grant: raised only once both charges are in, by the screen itself. A
    // screen gone by then takes nothing, and what it paid goes back.
    order.grant = [alive, done](std::function<void(int)> granted) {
        if (alive.expired()) return granted(0);
        done(true);
        granted(1);
    };
    order.alive = [alive] { return !alive.expired(); };
    order.done = [done](purchase::Outcome outcome, int) {
        if (outcome != purchase::Outcome::Granted) done(false);
    };
    purchase::Buy(std::move(order));
}

std::string BalanceOverPrice(long long balance, long long price) {
    const std::string b = widgetstyle::Amount(balance);
    const std::string p = widgetstyle::Amount(price);
    return balance < price ? "<color=red>" + b + "</color> / " + p : b + " / " + p;
}

}  // namespace upgradecharge
