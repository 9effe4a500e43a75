// Every paid action over the embedded back end, under each way a payment can go wrong: the charge
// refused, the grant refused after the charge, the charge's reply lost, no room in the bag, and
// the game started again right after the charge. Whatever happens, after a restart the back end
// and the player's goods agree: paid once and granted once, or nothing kept.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/StageInfoUI.h"
#include "battle/StageScene.h"
#include "content/RouletteUI.h"
#include "data/ShopItemDatabase.h"
#include "content/ShopUI.h"
#include "engine/platform/Paths.h"
#include "engine/text/Random.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/SkillUpgradeUI.h"
#include "data/UpgradePrices.h"
#include "equipment/UpgradeUI.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawUI.h"
#include "pets/PetTamingUI.h"
#include "shop_scene_fixture.h"

namespace {

// Plays purchases, draws, upgrades and stage actions through one table of payment faults and
// compares the back end's balances and the goods before the press with those after a restart. A
// test fills an Action with callbacks and hands it to Run, which takes the faults one by one: it
// sets up the bag and the money, notes the starting values, plants the fault, presses, waits,
// restarts and compares. The callbacks read through hub when they are called, so the last reading
// sees what was loaded and not what was on screen before. The rows of one test share the same
// player, so prices and starting goods are read anew for each row.
enum class Fault {
    None,
    RefusedCharge,
    RefusedGrant,
    GiveBackRefused,  // the grant refused, then its give-back too: it is given back at the next start
    LostReply,
    FullBag,
    Restart,
    RestartDuringGrant,  // the grant sent but not answered when the game closes: granted once
};

const char* Name(Fault f) {
    switch (f) {
        case Fault::None: return "no fault";
        case Fault::RefusedCharge: return "refused charge";
        case Fault::RefusedGrant: return "refused grant";
        case Fault::LostReply: return "lost reply";
        case Fault::FullBag: return "full bag";
        case Fault::Restart: return "restart after the charge";
        case Fault::GiveBackRefused: return "grant and give-back refused";
        case Fault::RestartDuringGrant: return "restart while the grant is answered";
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return "?";
}

struct Price {
    CurrencyType currency;
    int amount;
};

// One paid action: what it costs now, how it is started, and the goods it changes as read back
// after a restart.
struct Action {
    // Called once at the start of every row, before any balance or goods are noted, so it may also
    // put the player into the state the action needs. The first entry is the currency that the
    // Restart row watches.
    std::function<std::vector<Price>()> price;
    std::function<void()> press;
    // Any int that grows by gain when the action goes through; it is read before the press and
    // again after the restart, so it must come from something that outlives the restart.
    std::function<int()> goods;
    int gain = 1;
    // Left false, the three rows that tamper with the grant request are skipped, since such an
    // action has no grant there to refuse or delay.
    bool grantsOnServer = false;  // its grant is a currency the back end may refuse
    bool needsRoom = false;       // it needs a free bag slot
    std::function<bool()> finished = nullptr;  // none: the back end's replies have settled
};

// Faults are planted by request path. A give-back travels over the grant path too, which is why
// GiveBackRefused plants its fault there for two requests.
constexpr const char* kCharge = "/Inventory/SubtractInventoryItems";
constexpr const char* kGrant = "/Inventory/AddInventoryItems";

class PaidActions : public ShopScene {
protected:
    // The fixed seed makes the random picks drawn from this generator repeat from run to run, so a
    // failing row can be played again.
    void SetUp() override {
        ShopScene::SetUp();
        engine::Random::InitState(11);
    }

    // The game started again on this device, with whatever the device kept.
    void Restart() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        hub->nTutorialTalkIndex = 22;
        Settle(1);
        CloseAllPopUps();
        if (hub->missionRewardUI->bIsActive) hub->missionRewardUI->gameObject()->SetActive(false);
    }
    // Empties the bag in either case, so items won in earlier rows cannot fill it by accident. For
    // a full bag it then adds copies of one ring until the list is as long as the slot count.
    void FillBag(bool full) {
        Inventory* bag = hub->inventory;
        bag->itemList.clear();
        if (!full) return;
        const Item* row = ItemDatabase::Get().GetItemInfo(Item::EquipItemId(EquipType::Ring, 1), ItemRating::Normal);
        ASSERT_NE(row, nullptr);
        while (static_cast<int>(bag->itemList.size()) < bag->nSlotCnt) bag->itemList.push_back(row->ShallowCopy());
    }
    bool Asked() const { return Shown("buttonYes"); }
    int rows = 0;  // rows played, so that a table that skips everything fails

    // Each row leaves its result for the next one: a row that buys raises the goods, and the
    // following row starts from there. The set-up order matters, because price may change the
    // player and must run before the top-up and before the first readings.
    void Run(const Action& a, std::vector<Fault> faults) {
        for (Fault f : faults) {
            SCOPED_TRACE(Name(f));
            const bool serverOnly = f == Fault::RefusedGrant || f == Fault::GiveBackRefused || f == Fault::RestartDuringGrant;
            // A skipped fault leaves before the row counter at the bottom, so only rows really
            // played are counted.
            if (serverOnly && !a.grantsOnServer) continue;
            if (f == Fault::FullBag && !a.needsRoom) continue;
            FillBag(f == Fault::FullBag);
            const std::vector<Price> price = a.price();
            for (const Price& p : price) {
                const int have = ServerBalance(p.currency);
                // Tops up only what is missing: with 300 held and a price of 1000 it grants 700. A
                // richer player keeps the surplus, so the checks compare differences and not fixed
                // balances. The wrapper stops Run when the helper fails, as a fatal assertion by
                // itself leaves only the helper.
                if (have < p.amount) { ASSERT_NO_FATAL_FAILURE(Grant(p.currency, p.amount - have)); }
            }
            // Read after the top-up, in the same order as price, so that before[i] belongs to
            // price[i].
            std::vector<int> before;
            for (const Price& p : price) before.push_back(ServerBalance(p.currency));
            const int goodsBefore = a.goods();
            // Saves must have ended before the press; otherwise the restart could load a state
            // older than the one just noted.
            ASSERT_TRUE(SavesDone());
            Cool();
            // Planted only now, after the top-up, so that set-up requests cannot use up a fault
            // meant for the action. The last number is how many requests the fault hits: one for a
            // refused grant, two when the give-back has to fail as well. None, FullBag and Restart
            // need no fault on the back end.
            switch (f) {
                case Fault::RefusedCharge: Op().AddFault({kCharge, 1000, 0, false, 1}); break;
                case Fault::RefusedGrant: Op().AddFault({kGrant, 1000, 0, false, 1}); break;
                case Fault::GiveBackRefused: Op().AddFault({kGrant, 1000, 0, false, 2}); break;
                case Fault::RestartDuringGrant: Op().AddFault({kGrant, 0, 800, false, 1}); break;
                case Fault::LostReply: Op().AddFault({kCharge, 0, 0, true, 1}); break;
                default: break;
            }
            a.press();
            // The row does not settle here: waiting any longer would let the grant finish and turn
            // this into the plain case. A drop in the first currency is enough to show that the
            // charge was taken.
            if (f == Fault::Restart) {
                // Gone as soon as the back end has taken the first charge.
                ASSERT_TRUE(RunUntil([&] { return ServerBalance(price[0].currency) < before[0]; }, 10));
            } else if (f == Fault::RestartDuringGrant) {
                // Gone once the grant is on its way (its answer held by the back end). The rows are
                // read once: the server thread deletes a used-up fault between two reads.
                ASSERT_TRUE(RunUntil([&] {
                    const std::vector<server::FaultRow> rows = Op().Faults();
                    return rows.empty() || rows[0].remaining == 0;
                }, 10));
            } else {
                // Without a finished callback the std::function is empty and tests false, so the
                // row relies on the settling time alone.
                if (a.finished) { ASSERT_TRUE(RunUntil(a.finished, 15)); }
                Settle(2);
            }
            // The rows that must end with the goods bought. A lost reply belongs here because the
            // back end did take the charge and only the answer went missing, so the purchase has
            // to be completed and not charged again.
            const bool kept = f == Fault::None || f == Fault::LostReply || f == Fault::Restart || f == Fault::RestartDuringGrant;
            // The messages are checked before the restart, because Restart closes all pop-ups.
            if (f == Fault::RefusedGrant) {
                EXPECT_EQ(LastPopUp(), En("구매를 완료하지 못해 사용한 재화를 돌려드렸습니다."));
            }
            if (f == Fault::GiveBackRefused) {
                EXPECT_EQ(LastPopUp(), En("구매를 완료하지 못했고 사용한 재화를 돌려드리지 못했습니다."));
            }
            if (f == Fault::FullBag) { EXPECT_EQ(LastPopUp(), En("인벤토리가 부족합니다.")); }
            ASSERT_NO_FATAL_FAILURE(Restart());
            // What the closed game left unfinished is settled after the load.
            ASSERT_TRUE(RunUntil([] { return !std::filesystem::exists(engine::Paths::DataDir() / "unfinished-purchases.json"); }))
                << "a purchase stays unfinished";
            // Balances are read only after the file of unfinished purchases is gone: in the
            // GiveBackRefused row the money is still missing until the new start has given it
            // back.
            Settle(1);
            // Both begin true and are narrowed by each currency, so an action with two prices
            // passes only if both agree. If 10 gold were taken but the 2 stones were not, paid
            // would fail on the stones and notPaid on the gold, and the row would fail either way.
            bool paid = true, notPaid = true;
            std::string balances;
            for (size_t i = 0; i < price.size(); ++i) {
                const int now = ServerBalance(price[i].currency);
                paid &= now == before[i] - price[i].amount;
                notPaid &= now == before[i];
                balances += std::to_string(before[i]) + " -> " + std::to_string(now) + " of currency " +
                            std::to_string(static_cast<int>(price[i].currency)) + "; ";
            }
            const int goods = a.goods();
            // For the gold pack with 500 gold before, granted means exactly 2500 and untouched
            // exactly 500. A double grant gives 4500 and matches neither.
            const bool granted = goods == goodsBefore + a.gain, untouched = goods == goodsBefore;
            const std::string seen = balances + "goods " + std::to_string(goodsBefore) + " -> " + std::to_string(goods);
            if (f == Fault::Restart) {
                // Cut off after the charge: bought (paid once, granted once) or given back whole.
                EXPECT_TRUE((paid && granted) || (notPaid && untouched)) << seen;
            } else {
                // With a refused grant the charge has been taken and given back, so the balance
                // must equal the starting one and not merely be close to the price.
                EXPECT_TRUE(kept ? paid : notPaid) << seen;
                EXPECT_TRUE(kept ? granted : untouched) << seen;
            }
            // Counted only after all checks of the row, so a row left by a fatal assertion is not
            // included.
            ++rows;
            // A fault that was never hit would otherwise wait on the back end and strike the
            // set-up or the press of the next row.
            Op().ClearFaults();
        }
        // Four is what the plainest action plays: None, RefusedCharge, LostReply and Restart.
        // Needing room adds one row, a grant on the server adds three.
        EXPECT_GE(rows, 4);
    }

    // The question appears some frames after the coroutine starts, so the button is waited for
    // before it is tapped.
    void Yes() {
        ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5)) << "no question was asked";
        Tap("buttonYes");
    }
    // The copies of every pet the player holds.
    int PetCopies() const {
        // An open pet with 2 duplicates and an awake count of 1 counts as 4. A draw therefore adds
        // one whether it opens a new pet or repeats one already held, and the tests need not know
        // which pet came.
        int n = 0;
        for (const PetDataInfo& p : hub->petDataInfoList)
            if (p.bIsOpenPet) n += 1 + p.nDuplicateCount + p.nAwakeCount;
        return n;
    }

    // Tests pass the whole list and let Run drop the rows that do not fit. None comes first, so a
    // broken purchase shows up before any fault is involved.
    static constexpr std::initializer_list<Fault> kAll = {
        Fault::None,     Fault::RefusedCharge, Fault::RefusedGrant, Fault::GiveBackRefused,
        Fault::LostReply, Fault::FullBag,      Fault::Restart,      Fault::RestartDuringGrant};
};

}  // namespace

TEST_F(PaidActions, ShopGoldPack) {
    Action a;
    a.price = [] { return std::vector<Price>{{CurrencyType::Point, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Gold_2000)}}; };
    a.press = [this] {
        hub->shopUI->Show();
        hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Gold_2000));
        Yes();
    };
    a.goods = [this] { return ServerBalance(CurrencyType::Gold); };
    a.gain = 2000;
    a.grantsOnServer = true;
    Run(a, kAll);
}

TEST_F(PaidActions, ShopMileageGood) {
    Action a;
    a.price = [] { return std::vector<Price>{{CurrencyType::Mileage, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Mileage_UpgradeStone)}}; };
    a.press = [this] {
        hub->shopUI->Show();
        hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Mileage_UpgradeStone));
        Yes();
    };
    a.goods = [this] { return ServerBalance(CurrencyType::UpgradeStone); };
    a.gain = 70;
    a.grantsOnServer = true;
    Run(a, kAll);
}

TEST_F(PaidActions, ShopRuneDraw) {
    Action a;
    a.price = [] { return std::vector<Price>{{CurrencyType::Point, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Draw_Ten_Normal)}}; };
    a.press = [this] {
        hub->shopUI->Show();
        hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Draw_Ten_Normal));
        Yes();
    };
    // Runes are counted in the player's own list and are not a back end currency, so
    // grantsOnServer stays false.
    a.goods = [this] { return static_cast<int>(hub->runeinventory->runeList.size()); };
    a.gain = 10;
    Run(a, kAll);
}

TEST_F(PaidActions, ShopEpicPet) {
    Action a;
    a.price = [] { return std::vector<Price>{{CurrencyType::Mileage, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Mileage_EpicDraw)}}; };
    a.press = [this] {
        hub->shopUI->Show();
        hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Mileage_EpicDraw));
        Yes();
    };
    a.goods = [this] { return PetCopies(); };
    Run(a, kAll);
}

TEST_F(PaidActions, RouletteSpins) {
    for (int spins : {1, 10}) {
        SCOPED_TRACE(std::to_string(spins) + " spins");
        Action a;
        a.price = [spins] {
            return std::vector<Price>{{CurrencyType::Point, spins == 1 ? RouletteUI::kPriceOne : RouletteUI::kPriceTen}};
        };
        a.press = [this, spins] {
            // With the free spin still on, a single spin would cost nothing and the paid check
            // would fail. The daily count is refilled for each row because ten spins need all ten.
            hub->bIsCanFreeRoulette = false;
            hub->nDailyRouletteCount = 10;
            hub->rouletteUI->Show();
            // Every spin lands on the first section: 50 pet experience.
            hub->rouletteUI->sectionProbabilities.assign(RouletteUI::kSectionCount, 0.0f);
            // Section 0 holds the whole 100, so the running sum reaches any roll there and the
            // gain is known beforehand: 50 for one spin, 500 for ten.
            hub->rouletteUI->sectionProbabilities[0] = 100;
            hub->rouletteUI->SpinRoulette(spins);
        };
        a.finished = [this] { return !hub->rouletteUI->bIsRunning; };
        a.goods = [this] { return ServerBalance(CurrencyType::PetExp); };
        a.gain = 50 * spins;
        a.grantsOnServer = true;
        a.needsRoom = true;
        Run(a, kAll);
    }
}

TEST_F(PaidActions, PetDraws) {
    for (bool one : {true, false}) {
        SCOPED_TRACE(one ? "one draw" : "ten draws");
        Action a;
        a.price = [one] { return std::vector<Price>{{CurrencyType::Point, one ? PetDrawUI::kPriceOne : PetDrawUI::kPriceTen}}; };
        a.press = [this, one] {
            hub->petDrawUI->Show();
            hub->petDrawUI->PushDraw(one);
        };
        a.finished = [this] { return !hub->petDrawUI->bIsDrawing; };
        a.goods = [this] { return PetCopies(); };
        a.gain = one ? 1 : 10;
        Run(a, kAll);
    }
}

TEST_F(PaidActions, AdvancedTaming) {
    // A Normal species the new player does not own, offered again before each row.
    PetType pet = PetType::Error;
    const auto& rows = PetDatabase::Get().petList;
    // The loop does not stop at a match, so the last suitable species is taken. The same index
    // serves both lists, which relies on them having the same order.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ePetRating == PetRating::Normal && !hub->petDataInfoList[i].bIsOpenPet) pet = rows[i].eType;
    ASSERT_NE(pet, PetType::Error);
    const size_t row = static_cast<size_t>(PetDatabase::Get().GetPetIndex(pet));
    Action a;
    a.price = [pet] { return std::vector<Price>{{CurrencyType::Point, PetTamingUI::GetTamingPointPrice(pet)}}; };
    a.press = [this, pet] {
        hub->petTamingUI->Show(pet, true);
        Frame();
        Cool();
        Tap("buttonAdvencedTaming");
        Yes();
    };
    // A closed pet counts 0, its first copy 1 and each duplicate one more. The first row thus goes
    // from 0 to 1 and the next successful one from 1 to 2, always a gain of one.
    a.goods = [this, row] { return hub->petDataInfoList[row].bIsOpenPet ? 1 + hub->petDataInfoList[row].nDuplicateCount : 0; };
    Run(a, kAll);
}

TEST_F(PaidActions, EnergyRefill) {
    Action a;
    a.price = [this] {
        // The refill is offered below the cap: the energy is spent first.
        if (const int e = ServerBalance(CurrencyType::Energy); e > 0) {
            std::optional<bool> ok;
            // The callback writes to a local variable by reference, so the wait below must see the
            // answer before this block ends. It also makes sure the goods are noted at the spent
            // level.
            hub->SubCurrency(CurrencyType::Energy, e, [&](bool r) { ok = r; });
            RunUntil([&] { return ok.has_value(); });
        }
        // Read anew for each row, since the price is worked out from the number of refills already
        // made.
        return std::vector<Price>{{CurrencyType::Point, GameManager::EnergyPrice(hub->nEnergyRecoveryCount)}};
    };
    a.press = [this] {
        Tap("buttonAddPlayerEnergy");
        Yes();
    };
    a.goods = [this] { return ServerBalance(CurrencyType::Energy); };
    a.gain = 50;
    a.grantsOnServer = true;
    Run(a, kAll);
}

TEST_F(PaidActions, EquipmentAndShieldUpgrades) {
    // Puts tier 1 armor on the player. It is called from price, so it runs again after every
    // restart and before the upgrade is pressed.
    auto arm = [this] { hub->player->nEquipItemId[static_cast<size_t>(EquipType::Armor)] = Item::EquipItemId(EquipType::Armor, 1); };
    {
        SCOPED_TRACE("equipment");
        Action a;
        a.price = [this, arm] {
            arm();
            // The cost follows the present level, and successful rows raise that level, so it
            // cannot be worked out once for the whole table.
            const upgradeprices::Cost c = upgradeprices::EquipLevel(hub->player->nPlayerEquipUpgradeValue[0]);
            return std::vector<Price>{{CurrencyType::Gold, static_cast<int>(c.nGold)},
                                      {CurrencyType::UpgradeStone, static_cast<int>(c.nStone)}};
        };
        a.press = [this] {
            hub->upgradeUI->Show();
            hub->upgradeUI->PushUpgrade();
        };
        a.finished = [this] { return !hub->upgradeUI->IsUpgrading(); };
        a.goods = [this] { return hub->player->nPlayerEquipUpgradeValue[0]; };
        Run(a, kAll);
    }
    {
        SCOPED_TRACE("shield");
        Action a;
        a.price = [this, arm] {
            arm();
            const upgradeprices::Cost c = upgradeprices::ShieldLevel(hub->player->nPlayerShieldLevel);
            return std::vector<Price>{{CurrencyType::Gold, static_cast<int>(c.nGold)},
                                      {CurrencyType::ShieldUpgradeStone, static_cast<int>(c.nStone)}};
        };
        a.press = [this] {
            hub->upgradeUI->Show();
            hub->upgradeUI->PushShieldUpgrade();
        };
        a.finished = [this] { return !hub->upgradeUI->IsUpgrading(); };
        a.goods = [this] { return hub->player->nPlayerShieldLevel; };
        Run(a, kAll);
    }
}

TEST_F(PaidActions, SkillUpgrade) {
    Action a;
    a.price = [this] {
        // Level 0 is priced as level 1; the goods still use the raw level, so a first upgrade
        // counts from 0 to 1.
        const SkillUpgradeUI::Price p = SkillUpgradeUI::LevelPrice(std::max(1, hub->nPlayerSkillLevel[0]));
        return std::vector<Price>{{CurrencyType::Gold, static_cast<int>(p.gold)},
                                  {CurrencyType::SkillUpgradeStone, static_cast<int>(p.stone)}};
    };
    a.press = [this] {
        hub->skillUpgradeUI->Show();
        hub->skillUpgradeUI->PushUpgrade();
    };
    a.finished = [this] { return !hub->skillUpgradeUI->bIsUpgrading; };
    a.goods = [this] { return hub->nPlayerSkillLevel[0]; };
    Run(a, kAll);
}

TEST_F(PaidActions, StageSweep) {
    Action a;
    a.price = [this] {
        hub->nPlayerMaxStage = 1;
        hub->nCurSelectStage = 0;
        hub->nPlayerLevel = 50;
        return std::vector<Price>{{CurrencyType::Energy, 5}};  // a sweep's energy
    };
    a.press = [this] {
        hub->PushStageSelect();
        Frame(15);
        Cool();
        hub->stageScene->PushStageSweep();
    };
    // The sweep count is the good: one fewer once paid.
    a.goods = [this] { return -hub->nStageSweepCountLeft; };
    a.needsRoom = true;
    Run(a, kAll);
}

TEST_F(PaidActions, StageStart) {
    Action a;
    a.price = [this] { return std::vector<Price>{{CurrencyType::Energy, hub->stageInfoUI->nNeedEnergy}}; };
    a.press = [this] {
        hub->PushStageSelect();
        Cool();
        hub->stageScene->PushStageInfo();
        Cool();
        hub->stageInfoUI->PushStartStage();
    };
    a.finished = [this] { return !hub->stageInfoUI->IsStarting(); };
    // What a start buys is the running stage, which a restart ends: only the charge is checked.
    a.goods = [] { return 0; };
    // With no gain, granted and untouched are the same condition, so only the energy balance
    // decides the row.
    a.gain = 0;
    a.needsRoom = true;
    Run(a, kAll);
}
