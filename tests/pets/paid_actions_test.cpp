// The pets' and runes' paid actions over the embedded back end, with the back end failing on the
// way: the charge (or a sale's payment) refused, the save of what was bought refused, a reply lost,
// the game stopped between the charge and what it pays for. After the game is started again and
// its record read back from the back end alone, the player has paid once and got it once, or has
// paid nothing and has what they had.
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/PaidChanges.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/InventoryItemSlot.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "equipment/PetRuneSlots.h"
#include "equipment/RuneAutoMixUI.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventoryUI.h"
#include "equipment/RuneSlot.h"
#include "pet_server_fixture.h"
#include "pets/PetInformationUI.h"

namespace {

constexpr int kPet = 2;  // the starting pet
constexpr int kEpicHp = 50017;  // sells for 3,500 gold
constexpr const char* kSubtract = "/Inventory/SubtractInventoryItems";
constexpr const char* kAdd = "/Inventory/AddInventoryItems";
constexpr const char* kSave = "/Client/UpdateUserData";

// What the actions change of the player's goods.
struct Goods {
    int level = 0, awake = 0, duplicates = 0;
    std::array<float, 3> growth{};
    std::vector<int> runes;
    int items = 0;
    bool operator==(const Goods&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Goods& g) {
    os << "level " << g.level << ", awake " << g.awake << ", duplicates " << g.duplicates << ", growth " << g.growth[0]
       << "/" << g.growth[1] << "/" << g.growth[2] << ", runes";
    for (int r : g.runes) os << " " << r;
    return os << ", items " << g.items;
}

enum class Fault { RefusedCharge, RefusedSave, LostReply, RestartBetween };

const char* Name(Fault f) {
    switch (f) {
        case Fault::RefusedCharge: return "refused charge";
        case Fault::RefusedSave: return "refused save";
        case Fault::LostReply: return "lost reply";
        case Fault::RestartBetween: return "restart between charge and grant";
    }
    return "?";
}

class PaidActions;

// One paid action: what it needs, the windows it opens, the press, and what it gives.
struct Action {
    const char* name;
    // The route that charges or pays, and by how much the balance moves; null for the actions paid
    // with what the player holds (a duplicate, five runes), which only save.
    const char* route;
    CurrencyType currency;
    int delta;
    std::function<void(PaidActions&)> prepare;
    std::function<void(PaidActions&)> open;
    std::function<void(PaidActions&)> press;
    std::function<bool(PaidActions&)> answered;
    // Whether `after` is `before` with the action's goods given once.
    std::function<bool(const Goods& before, const Goods& after)> given;
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

class PaidActions : public PetServerScreens, public ::testing::WithParamInterface<Action> {
public:
    using PetServerScreens::Cool;
    using PetServerScreens::hub;
    using PetServerScreens::OpenInfo;
    using PetServerScreens::Own;
    using PetServerScreens::pm;
    using PetServerScreens::Press;
    using PetServerScreens::Tap;
    using PetServerScreens::TapIn;
    using PetServerScreens::Yes;

    Goods Held() {
        const PetDataInfo& p = hub->petDataInfoList[kPet];
        Goods g{p.nLevel, p.nAwakeCount, p.nDuplicateCount, {p.fStrGrowthRate, p.fDexGrowthRate, p.fIntGrowthRate}, {}, 0};
        for (const Rune& r : hub->runeinventory->runeList) g.runes.push_back(r.GetRuneID());
        g.items = static_cast<int>(hub->inventory->itemList.size());
        return g;
    }
    // The state set up so far, on the back end.
    void SaveNow() {
        const int before = pm->SavesConfirmed();
        hub->UpdateData();
        ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > before; }));
        WaitUntilQuiet();
    }
    void GrantOnServer(CurrencyType t, int n) {
        *hub->CachedBalance(t) = ServerBalance(t);
        Grant(t, n);
        WaitUntilQuiet();
    }
    // The game started again on this device: the login, then whatever it sends again.
    void StartAgain() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        CloseAllPopUps();
        ASSERT_TRUE(RunUntil([&] { return PaidChangeStore::Default().Load().empty(); })) << "a paid change stays unsent";
        ASSERT_TRUE(SavesDone());
        WaitUntilQuiet();
        Settle(0.3);
        ASSERT_TRUE(SavesDone());
    }
    // The goods as the back end holds them: the copy kept on the device is dropped first.
    void StartFromTheBackEnd() {
        std::filesystem::remove(scratch.Path() / "unsent-record.json");
        Start();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        CloseAllPopUps();
        WaitUntilQuiet();
    }
    bool FaultsUsed() {
        for (const server::FaultRow& f : Op().Faults())
            if (f.remaining > 0) return false;
        return true;
    }

    PetInformationUI* Info() { return hub->petInformationUI; }
    RuneInventoryUI* RuneWindow() { return Info()->runeInventoryUI; }
    void OpenRuneSlot() {
        OpenInfo(kPet);
        TapAt(Info()->petRuneSlots->runeSlots[0]->buttonRune->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        Cool();
        ASSERT_TRUE(RuneWindow()->IsShown());
    }
};

bool OnlyPetChanged(const Goods& b, const Goods& a) { return a.runes == b.runes && a.items == b.items; }
int OfRating(const std::vector<int>& runes, int rating) {
    int n = 0;
    for (int id : runes) n += id / 10000 == rating;
    return n;
}

Action LevelUp(const char* name, const char* button, int from, int levels, int cost) {
    return {name, kSubtract, CurrencyType::PetExp, -cost,
            [from, cost](PaidActions& t) {
                t.Own(kPet, from);
                t.SaveNow();
                t.GrantOnServer(CurrencyType::PetExp, cost);
            },
            [](PaidActions& t) { t.OpenInfo(kPet); },
            [button](PaidActions& t) { t.Tap(button); },
            [](PaidActions& t) { return !t.Info()->IsLevelUpWaiting(); },
            [levels](const Goods& b, const Goods& a) {
                Goods want = b;
                want.level += levels;
                return a == want;
            }};
}

const Action kActions[] = {
    LevelUp("LevelUpOne", "buttonLevelUp", 10, 1, 190),
    LevelUp("LevelUpFive", "buttonLevelUp_Five", 1, 5, 200),
    LevelUp("LevelUpTen", "buttonLevelUp_Ten", 1, 10, 820),
    {"Awakening", nullptr, CurrencyType::Gold, 0,
     [](PaidActions& t) {
         t.Own(kPet, 5, 0, 1);
         t.SaveNow();
     },
     [](PaidActions& t) { t.OpenInfo(kPet); },
     [](PaidActions& t) {
         t.Press("buttonAwake");
         t.Yes();
     },
     [](PaidActions& t) { return t.hub->petDataInfoList[kPet].nAwakeCount == 1; },
     [](const Goods& b, const Goods& a) {
         Goods want = b;
         want.awake += 1;
         want.duplicates -= 1;
         return a == want;
     }},
    {"GrowthReRoll", kSubtract, CurrencyType::Point, -PetInformationUI::kResetStatPrice,
     [](PaidActions& t) {
         t.Own(kPet, 30);
         t.SaveNow();
         t.GrantOnServer(CurrencyType::Point, PetInformationUI::kResetStatPrice);
     },
     [](PaidActions& t) { t.OpenInfo(kPet); },
     [](PaidActions& t) {
         t.Press("buttonResetStat");
         t.Yes();
     },
     [](PaidActions& t) { return t.hub->ServerLoadingCount() == 0; },
     [](const Goods& b, const Goods& a) {
         return a.growth != b.growth && a.level == b.level && a.awake == b.awake && OnlyPetChanged(b, a);
     }},
    {"RuneMerge", nullptr, CurrencyType::Gold, 0,
     [](PaidActions& t) {
         t.Own(kPet, 60);
         for (int kind = 1; kind <= 5; ++kind) ASSERT_TRUE(t.hub->runeinventory->AddRune(10000 + kind));
         t.SaveNow();
     },
     [](PaidActions& t) {
         t.OpenRuneSlot();
         t.TapIn(t.RuneWindow()->gameObject(), "objectBox/buttonAutoMix");
         t.Cool();
     },
     [](PaidActions& t) { t.TapIn(t.RuneWindow()->runeAutoMixUI->gameObject(), "objectBox/buttonAutoMixTry"); },
     [](PaidActions& t) { return OfRating(t.Held().runes, 1) == 0; },
     [](const Goods& b, const Goods& a) {
         return OfRating(a.runes, 1) == OfRating(b.runes, 1) - 5 && OfRating(a.runes, 2) == OfRating(b.runes, 2) + 1 &&
                a.runes.size() == b.runes.size() - 4 && a.level == b.level && a.items == b.items;
     }},
    {"RuneSale", kAdd, CurrencyType::Gold, 3500,
     [](PaidActions& t) {
         t.Own(kPet, 60);
         ASSERT_TRUE(t.hub->runeinventory->AddRune(kEpicHp));
         t.SaveNow();
     },
     [](PaidActions& t) { t.OpenRuneSlot(); },
     [](PaidActions& t) { t.TapIn(t.RuneWindow()->gameObject(), "objectBox/objectCurSelectInfoPanel/buttonSell"); },
     [](PaidActions& t) { return !t.RuneWindow()->bIsSelling; },
     [](const Goods& b, const Goods& a) {
         Goods want = b;
         want.runes.erase(std::find(want.runes.begin(), want.runes.end(), kEpicHp));
         return a == want;
     }},
    {"EquipmentSale", kAdd, CurrencyType::UpgradeStone, 100,
     [](PaidActions& t) {
         ASSERT_TRUE(t.hub->inventory->AddEquipItem(Item::EquipItemId(EquipType::Ring, 2), ItemRating::Epic, 1));
         t.SaveNow();
     },
     [](PaidActions& t) {
         t.hub->equipmentUI->Show();
         t.hub->equipItemDetailUI->SetDataAndShowInfo(t.hub->inventory->itemList.back(),
                                                      static_cast<int>(t.hub->inventory->itemList.size()) - 1);
         t.Cool();
     },
     [](PaidActions& t) { t.TapIn(t.hub->equipItemDetailUI->gameObject(), "objectBox/objectInventoryItemButtons/buttonSell"); },
     [](PaidActions& t) { return !t.hub->equipItemDetailUI->bIsSelling; },
     [](const Goods& b, const Goods& a) {
         Goods want = b;
         want.items -= 1;
         return a == want;
     }},
    {"BatchSale", kAdd, CurrencyType::UpgradeStone, 200,
     [](PaidActions& t) {
         for (int i = 0; i < 2; ++i)
             ASSERT_TRUE(t.hub->inventory->AddEquipItem(Item::EquipItemId(EquipType::Ring, 2), ItemRating::Epic, 1));
         t.SaveNow();
     },
     [](PaidActions& t) {
         t.hub->equipmentUI->Show();
         BatchSellUI* batch = t.hub->equipmentUI->batchSellUI;
         batch->Show();
         const int n = static_cast<int>(t.hub->inventory->itemList.size());
         batch->itemSlots[static_cast<size_t>(n - 1)]->SetCheckBox();
         batch->itemSlots[static_cast<size_t>(n - 2)]->SetCheckBox();
         t.Cool();
     },
     [](PaidActions& t) {
         t.TapIn(t.hub->equipmentUI->batchSellUI->gameObject(), "objectBox/buttonConfirm");
         t.Yes();
     },
     [](PaidActions& t) { return !t.hub->equipmentUI->batchSellUI->IsSelling(); },
     [](const Goods& b, const Goods& a) {
         Goods want = b;
         want.items -= 2;
         return a == want;
     }},
};

TEST_P(PaidActions, PaidOnceAndGivenOnceOrNeitherWhateverFails) {
    const Action& action = GetParam();
    struct Row {
        Fault fault;
        bool given;  // else nothing is paid and nothing given
    };
    const Row rows[] = {
        {Fault::RefusedCharge, false},
        {Fault::RefusedSave, true},
        {Fault::LostReply, true},
        {Fault::RestartBetween, true},
    };
    for (const Row& row : rows) {
        // An action paid with what the player holds has no charge to refuse.
        if (!action.route && row.fault == Fault::RefusedCharge) continue;
        SCOPED_TRACE(Name(row.fault));
        action.prepare(*this);
        if (HasFatalFailure()) return;
        const Goods before = Held();
        const int balance = action.route ? ServerBalance(action.currency) : 0;
        action.open(*this);
        if (HasFatalFailure()) return;
        WaitUntilQuiet();

        const char* route = action.route ? action.route : kSave;
        switch (row.fault) {
            case Fault::RefusedCharge: Op().AddFault({route, 1000, 0, false, 1}); break;
            case Fault::RefusedSave: Op().AddFault({kSave, 1000, 0, false, 1}); break;
            case Fault::LostReply: Op().AddFault({route, 0, 0, true, 1}); break;
            case Fault::RestartBetween:
                if (action.route) Op().AddFault({route, 0, 1500, false, 1});  // the reply held, the game stops
                else Op().AddFault({kSave, 1000, 0, false, 3});                // the save never lands
                break;
        }
        action.press(*this);
        if (HasFatalFailure()) return;
        if (row.fault == Fault::RestartBetween && action.route) {
            ASSERT_TRUE(RunUntil([&] { return FaultsUsed(); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // carried out, its reply held
        } else {
            // Answered: the change no longer waits on the device (the charged actions) and the
            // window is through.
            ASSERT_TRUE(RunUntil([&] {
                return (row.fault == Fault::RestartBetween || FaultsUsed()) && PaidChangeStore::Default().Load().empty() &&
                       action.answered(*this);
            })) << Held();
            if (row.fault != Fault::RestartBetween) {
                ASSERT_TRUE(RunUntil([&] { return FaultsUsed(); }));
                ASSERT_TRUE(SavesDone());
                Settle(0.3);
            }
        }
        // A refused charge or payment is told, not silent.
        if (row.fault == Fault::RefusedCharge) {
            EXPECT_EQ(LastPopUp(), En(action.delta > 0 ? "판매 대금을 받지 못해 판매하지 않았습니다. 다시 시도해 주세요."
                                                       : "재화를 사용하지 못했습니다. 다시 시도해 주세요."));
        }
        Op().ClearFaults();
        StartAgain();
        if (HasFatalFailure()) return;
        StartFromTheBackEnd();
        if (HasFatalFailure()) return;

        const Goods after = Held();
        if (row.given) { EXPECT_TRUE(action.given(before, after)) << "before: " << before << "\nafter: " << after; }
        else { EXPECT_EQ(after, before); }
        if (action.route) { EXPECT_EQ(ServerBalance(action.currency), balance + (row.given ? action.delta : 0)); }
        EXPECT_TRUE(PaidChangeStore::Default().Load().empty());
        // The next row starts from home.
        CloseAllPopUps();
    }
}

// A change sent again at a login that gets no answer either stays for the next login, which gives
// it once.
using PaidActionsResent = PaidActions;
TEST_F(PaidActionsResent, AResendWithoutAnAnswerWaitsForTheNextLogin) {
    const Action& action = kActions[0];  // one level up
    action.prepare(*this);
    const Goods before = Held();
    const int balance = ServerBalance(action.currency);
    action.open(*this);
    WaitUntilQuiet();
    Op().AddFault({action.route, 0, 1500, false, 1});
    action.press(*this);
    ASSERT_TRUE(RunUntil([&] { return FaultsUsed(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Op().ClearFaults();

    // Every attempt of the login's resend fails on the way.
    Op().AddFault({action.route, 1123, 0, false, 4});
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    ASSERT_TRUE(RunUntil([&] {
        const auto kept = PaidChangeStore::Default().Load();
        return FaultsUsed() && kept.size() == 1 && kept[0].nResends == 1;
    }));
    EXPECT_EQ(Held(), before);
    Op().ClearFaults();

    StartAgain();
    if (HasFatalFailure()) return;
    StartFromTheBackEnd();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(action.given(before, Held())) << "before: " << before << "\nafter: " << Held();
    EXPECT_EQ(ServerBalance(action.currency), balance + action.delta);
}

INSTANTIATE_TEST_SUITE_P(, PaidActions, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

}  // namespace
