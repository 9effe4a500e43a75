/*
 * Sets up the energy payment for a fight and reports a charge that was refused. The caller runs
 * the order and passes its outcome to TellIfRefused.
 */
#include "battle/FightCharge.h"

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "data/Inventory.h"

namespace fightcharge {

purchase::Order EnergyOrder(const char* who, int energy) {
    purchase::Order order;
    order.who = who;
    order.costs = {{CurrencyType::Energy, energy}};
    order.bReadBalanceFirst = true;
    // Looks the hub up when the check runs, not when the order is built. Without a hub or an
    // inventory the check passes.
    order.room = [] {
        GameManager* hub = GameManager::instance;
        return !hub || !hub->inventory || hub->inventory->CheckInventory(1);
    };
    return order;
}

void TellIfRefused(purchase::Outcome outcome) {
    if (outcome != purchase::Outcome::Refused) return;
    if (GameManager* hub = GameManager::instance)
        hub->PopUpText(true, engine::L("에너지를 사용하지 못했습니다. 다시 시도해 주세요."), 0, "");
}

}  // namespace fightcharge
