// The shop's purchases: the free daily goods, currency packs, rune draws and the Epic pet, and
// the windows that show what they granted.
#include <memory>
#include <string>

#include "content/MissionRewardUI.h"
#include "data/ShopItemDatabase.h"
#include "content/ShopUI.h"
#include "core/GameManager.h"
#include "core/Purchase.h"
#include "engine/base/Log.h"
#include "data/ItemDatabase.h"
#include "equipment/RuneDrawResultListUI.h"
#include "data/RuneInventory.h"
#include "pets/PetDrawResult.h"

// Carries out the shop's claims and purchases and shows what they gave. Free goods spend a daily
// flag on GameManager and give it back if the grant is refused. Priced goods fill a
// purchase::Order with the cost, the grant and a closing callback, and hand it to purchase::Buy.
// Callbacks may run after the window is gone, so those that touch it hold a copy of alive_ and
// test it first, and they look up GameManager::instance again.
bool ShopUI::CurrencyGood(ShopItemType eType, CurrencyType& currency, int& nItemId, int& nAmount) {
    switch (eType) {
        case ShopItemType::Gold_500: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 500; return true;
        case ShopItemType::Gold_300: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 300; return true;
        case ShopItemType::Gold_2000: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 2000; return true;
        case ShopItemType::Gold_4500: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 4500; return true;
        case ShopItemType::Gold_10000: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 10000; return true;
        case ShopItemType::Mileage_PetExp: currency = CurrencyType::PetExp, nItemId = 90003, nAmount = 250; return true;
        case ShopItemType::Mileage_UpgradeStone:
            currency = CurrencyType::UpgradeStone, nItemId = 99990, nAmount = 70;
            return true;
        case ShopItemType::Mileage_SkillUpgrade:
            currency = CurrencyType::SkillUpgradeStone, nItemId = 99991, nAmount = 70;
            return true;
        case ShopItemType::Mileage_ShieldUpgrade:
            currency = CurrencyType::ShieldUpgradeStone, nItemId = 99992, nAmount = 35;
            return true;
        default: return false;
    }
}

void ShopUI::RaiseMission(MissionType eType, int nAmount) {
    GameManager* hub = GameManager::instance;
    const size_t i = static_cast<size_t>(eType);
    // The enum value is the index into the mission counters; a value past the end, or a missing
    // GameManager, leaves them unchanged.
    if (hub && i < hub->nCurMissionCount.size()) hub->nCurMissionCount[i] += nAmount;
}

// Only displays a reward that has already been granted. It copies the item's table row and puts
// the amount in the copy, so 90000 with 500 shows as 500 gold. Without the window or the row it
// returns quietly and the grant stands.
void ShopUI::ShowReward(int nItemId, int nAmount) {
    GameManager* hub = GameManager::instance;
    std::optional<Item> row = ItemDatabase::Get().GetItemInfo(nItemId);
    if (!hub || !hub->missionRewardUI || !row) return;
    Item entry = row->ShallowCopy();
    entry.nItemCount = nAmount;
    hub->missionRewardUI->transform()->SetAsLastSibling();  // over the shop
    hub->missionRewardUI->SetData(std::vector<Item>{entry});
}

void ShopUI::ShowRunes(const std::vector<int>& runes) {
    // The runes are already in the inventory by now, so a missing window costs only the display.
    if (runeDrawResultListUI) runeDrawResultListUI->Show(runes);
    else engine::Log::Warning("ShopUI: no rune result window in the scene");
}

void ShopUI::ShowPets(const std::vector<PetType>& pets) {
    if (!petDrawResult) {
        engine::Log::Warning("ShopUI: no pet result window in the scene");
        return;
    }
    // Moved to the end of its siblings first, so that it draws over the shop.
    petDrawResult->transform()->SetAsLastSibling();
    petDrawResult->Show(pets);
}

void ShopUI::ClaimFreeGold() {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->bIsCanFreeGold) return;
    // Used up before the grant is asked for: a second press meanwhile finds it taken.
    hub->bIsCanFreeGold = false;
    PushTab(static_cast<int>(ShopType::Product));
    // The callback keeps its own share of the flag, so the flag can still be read after the window
    // itself has been destroyed.
    auto alive = alive_;
    hub->AddCurrency(CurrencyType::Gold, 500, [this, alive](bool ok) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (!ok) {
            engine::Log::Warning("ShopUI: the free gold was not granted; it stays available");
            hub->bIsCanFreeGold = true;
            // The answer can come after the player has closed the shop; the tab is then left
            // alone.
            if (IsShown()) PushTab(static_cast<int>(ShopType::Product));
            return;
        }
        ShowReward(90000, 500);
        if (IsShown()) PushTab(static_cast<int>(ShopType::Product));
        // Raised before UpdateData below, so the save is made with the new count.
        RaiseMission(MissionType::WatchAd_3, 1);
        hub->UpdateCurrencyUI();
        // Saved at once: a restart before the next save must not hand out the gold again.
        hub->UpdateData();
    });
}

// Unlike the free gold, this runs to its end in one call, since AddRune answers at once. Room for
// one rune is checked before the flag is spent, so a full inventory leaves today's claim
// untouched.
void ShopUI::ClaimFreeRune() {
    GameManager* hub = GameManager::instance;
    RuneInventory* runes = hub ? hub->runeinventory : nullptr;
    if (!hub || !runes || !hub->bIsCanFreeRuneDraw || !runes->CheckInventory(1)) return;
    hub->bIsCanFreeRuneDraw = false;
    // The free rune is drawn with the normal odds.
    const int id = GetRandomRune(false);
    if (!runes->AddRune(id)) {
        engine::Log::Error("ShopUI: the free rune " + std::to_string(id) + " was refused; it stays available");
        hub->bIsCanFreeRuneDraw = true;
        return;
    }
    RaiseMission(MissionType::DrawRune_1, 1);
    ShowRunes({id});
    PushTab(static_cast<int>(ShopType::Product));
    RaiseMission(MissionType::WatchAd_3, 1);
    hub->UpdateCurrencyUI();
    hub->UpdateData();
}

// Sells a fixed amount of a currency for points or mileage, as `price` says. For Gold_2000 the
// order costs that good's listed price and grants 2000 gold. A type that CurrencyGood does not
// know, such as a rune draw, ends here before any order exists.
void ShopUI::BuyCurrency(ShopItemType eType, CurrencyType price) {
    GameManager* hub = GameManager::instance;
    CurrencyType currency{};
    int nItemId = 0, nAmount = 0;
    if (!hub || !CurrencyGood(eType, currency, nItemId, nAmount)) return;
    auto alive = alive_;
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{price, ShopItemDatabase::Get().GetPointPrice(eType)}};
    order.bReadBalanceFirst = true;
    order.serverGrants = {{currency, nAmount, 1}};
    order.alive = [alive] { return *alive; };
    // The item id, amount and price are captured by value, because this function's locals may be
    // gone when the outcome arrives.
    order.done = [this, alive, nItemId, nAmount, price](purchase::Outcome outcome, int) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (outcome == purchase::Outcome::Granted) ShowReward(nItemId, nAmount);
        // The test is whether anything was charged, not whether the good was granted, so a charge
        // whose grant failed still leads to a save and a fresh mileage balance.
        if (price == CurrencyType::Mileage && !purchase::NothingCharged(outcome)) {
            hub->UpdateData();
            UpdateMileageText();
        }
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}

// Sells one or ten runes for points. The two flags are read from the type: Draw_Ten_Advanced gives
// count 10 with advanced odds, Draw_One_Normal gives 1 with normal odds. Any other type would fall
// through to a single normal draw, so callers must pass only the four draw types.
void ShopUI::BuyRunes(ShopItemType eType) {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->runeinventory) return;
    const bool ten = eType == ShopItemType::Draw_Ten_Normal || eType == ShopItemType::Draw_Ten_Advanced;
    const bool advanced = eType == ShopItemType::Draw_One_Advanced || eType == ShopItemType::Draw_Ten_Advanced;
    const int count = ten ? 10 : 1;
    auto alive = alive_;
    // Shared by two callbacks: the grant fills it and `done` reads it to show the runes, both
    // possibly after this function has returned.
    auto added = std::make_shared<std::vector<int>>();
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{CurrencyType::Point, ShopItemDatabase::Get().GetPointPrice(eType)}};
    order.bReadBalanceFirst = true;
    // Asks for room for the whole draw, so a ten-draw needs ten places, not just one.
    order.room = [count] {
        GameManager* hub = GameManager::instance;
        return hub && hub->runeinventory && hub->runeinventory->CheckInventory(count);
    };
    order.units = count;
    // Captures no window, so adding the paid runes does not depend on the shop still being there.
    order.grant = [count, advanced, added](std::function<void(int)> granted) {
        granted(GrantDrawnRunes(count, advanced, *added));
    };
    order.alive = [alive] { return *alive; };
    order.done = [this, alive, added](purchase::Outcome, int granted) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        // Goes by the number granted and not by the outcome, so a draw that only partly fitted
        // still shows the runes that got in.
        if (granted > 0) ShowRunes(*added);
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}

// Draws all the runes, then adds them one by one, and returns how many were accepted. If one of
// ten is refused, nine are in `added`, the mission rises by 9 and 9 is returned. The result is the
// size of the whole list, so `added` must be empty on entry.
int ShopUI::GrantDrawnRunes(int count, bool advanced, std::vector<int>& added) {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->runeinventory) return 0;
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(GetRandomRune(advanced));
    for (int id : drawn) {
        if (hub->runeinventory->AddRune(id)) added.push_back(id);
        else engine::Log::Error("ShopUI: paid rune " + std::to_string(id) + " did not fit");
    }
    if (!added.empty()) {
        RaiseMission(MissionType::DrawRune_1, static_cast<int>(added.size()));
        // Saved at once: the runes are paid for.
        hub->UpdateData();
    }
    return static_cast<int>(added.size());
}

void ShopUI::BuyEpicPet() {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    auto alive = alive_;
    // Carries the drawn species from the grant to `done`; Error means that nothing has been drawn.
    auto pet = std::make_shared<PetType>(PetType::Error);
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{CurrencyType::Mileage, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Mileage_EpicDraw)}};
    order.bReadBalanceFirst = true;
    order.grant = [pet](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        *pet = hub ? GetRandomEpicPet() : PetType::Error;
        // Reporting zero units tells the purchase that nothing was given, either because
        // GameManager is gone or because the table has no Epic species.
        if (*pet == PetType::Error) return granted(0);
        hub->nAddedMileage = 0;
        hub->AddPet(*pet);
        granted(1);
    };
    order.alive = [alive] { return *alive; };
    order.done = [this, alive, pet](purchase::Outcome outcome, int) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (outcome == purchase::Outcome::Granted) ShowPets({*pet});
        // Saves whenever mileage was taken, even if no pet came of it.
        if (!purchase::NothingCharged(outcome)) hub->UpdateData();
        UpdateMileageText();
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}
