// Upgrade purchases by a logged-in player over the embedded back end: a level is raised only once
// the back end has taken exactly its price, and the levels come back after a restart.
#include <filesystem>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "data/ContentEnums.h"
#include "battle/Player.h"
#include "content/daily_fixture.h"
#include "equipment/EquipItemSlot.h"
#include "data/Item.h"
#include "equipment/UpgradeEquipButton.h"
#include "equipment/UpgradeUI.h"

namespace {

constexpr int kArmor = static_cast<int>(EquipType::Armor);

constexpr const char* kUpgrade = "objectEquipmentUpgrade/objectUpgradePanel/buttonUpgrade";
constexpr const char* kUpgradeFive = "objectEquipmentUpgrade/objectUpgradePanel/buttonUpgrade_Five";
constexpr const char* kUpgradeTen = "objectEquipmentUpgrade/objectUpgradePanel/buttonUpgrade_Ten";
constexpr const char* kUpgradeAll = "objectEquipmentUpgrade/objectUpgradePanel/buttonAllUpgrade";
constexpr const char* kShieldTab = "transformTabContents/buttonTab_1";
constexpr const char* kShieldUpgrade = "objectShieldUpgrade/buttonShieldUpgrade";
constexpr const char* kShieldFive = "objectShieldUpgrade/buttonShieldUpgrade_Five";

struct Balances {
    int gold, stones, shieldStones;
    bool operator==(const Balances&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Balances& b) {
    return os << b.gold << " gold, " << b.stones << " stones, " << b.shieldStones << " shield stones";
}

class UpgradePurchase : public DailyScene {
protected:
    void SetUp() override {
        DailyScene::SetUp();
        Refresh();
        hero->nEquipItemId[kArmor] = Item::EquipItemId(EquipType::Armor, 1);
    }
    void Refresh() {
        screen = hub->upgradeUI;
        ASSERT_NE(screen, nullptr);
        hero = hub->player;
    }
    // The back end (and so the cache) holds exactly these balances; a new player starts with none.
    void Hold(const Balances& b) {
        const Balances now = Server();
        ASSERT_LE(now.gold, b.gold);
        ASSERT_LE(now.stones, b.stones);
        ASSERT_LE(now.shieldStones, b.shieldStones);
        if (b.gold > now.gold) Grant(CurrencyType::Gold, b.gold - now.gold);
        if (b.stones > now.stones) Grant(CurrencyType::UpgradeStone, b.stones - now.stones);
        if (b.shieldStones > now.shieldStones) Grant(CurrencyType::ShieldUpgradeStone, b.shieldStones - now.shieldStones);
        ASSERT_EQ(Server(), b);
    }
    Balances Server() {
        return {ServerBalance(CurrencyType::Gold), ServerBalance(CurrencyType::UpgradeStone),
                ServerBalance(CurrencyType::ShieldUpgradeStone)};
    }
    void Open() {
        ASSERT_TRUE(SavesDone());
        Cool();
        Tap("buttonUpgrade");  // the home screen's
        ASSERT_TRUE(screen->IsShown());
    }
    void Press(const std::string& path) {
        Cool();
        TapIn("upgradeUI", path);
        savesAtPress = pm->SavesConfirmed();
    }
    bool Answered() { return RunUntil([&] { return !screen->IsUpgrading(); }); }
    // The game started again on the same device, logged in to the same account.
    // Only what the back end holds comes back: the copy kept on the device is dropped first.
    void Restart() {
        // A purchase's save first asks the back end a few things before it reaches the pump.
        ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > savesAtPress; }));
        ASSERT_TRUE(SavesDone());
        std::filesystem::remove(scratch.Path() / "unsent-record.json");
        Start();  // the last account logs in by itself
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        CloseAllPopUps();
        Refresh();
    }
    bool FaultsUsed() {
        for (const server::FaultRow& f : Op().Faults())
            if (f.remaining > 0) return false;
        return true;
    }
    void Fail(const char* route, int count = 1) { Op().AddFault({route, 1000, 0, false, count}); }
    void Delay(const char* route, int ms) { Op().AddFault({route, 0, ms, false, 1}); }

    static constexpr const char* kRead = "/Inventory/GetInventoryItems";
    static constexpr const char* kSubtract = "/Inventory/SubtractInventoryItems";

    UpgradeUI* screen = nullptr;
    Player* hero = nullptr;
    int savesAtPress = 0;
};

TEST_F(UpgradePurchase, EachKindTakesExactlyItsPriceAndTheLevelsComeBackAfterARestart) {
    Hold({5000, 200, 20});
    hub->nPlayerLevel = 5;
    Open();

    // One slot level at 0: 100 gold and 1 stone.
    Press(kUpgrade);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Server(), (Balances{4900, 199, 20}));
    EXPECT_EQ(screen->upgradeEquipButtons[kArmor]->textUpgradeLevel->text(), "Lv 1");
    EXPECT_EQ(screen->equipItemSlot->textUpgrade->text(), "+1");
    EXPECT_EQ(screen->equipItemSlot_After->textUpgrade->text(), "+2");
    EXPECT_EQ(screen->textNeedGold->text(), "4,900 / 104");
    EXPECT_EQ(screen->textNeedStone->text(), "199 / 4");

    // Ten slot levels from 1: the single prices at 1 .. 10 (1880 gold and 175 stones).
    Press(kUpgradeTen);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue[kArmor], 11);
    EXPECT_EQ(Server(), (Balances{3020, 24, 20}));
    EXPECT_EQ(screen->equipItemSlot->textUpgrade->text(), "+11");
    EXPECT_EQ(screen->equipItemSlot_After->textUpgrade->text(), "+12");
    EXPECT_EQ(screen->upgradeEquipButtons[kArmor]->textUpgradeLevel->text(), "Lv 11");

    // One shield level at 0 (100 gold, 2 shield stones), then one at 1 (450 gold, 10 stones).
    Press(kShieldTab);
    ASSERT_EQ(screen->nCurTab, 1);
    Press(kShieldUpgrade);
    ASSERT_TRUE(Answered());
    Press(kShieldUpgrade);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerShieldLevel, 2);
    EXPECT_EQ(Server(), (Balances{2470, 24, 8}));
    EXPECT_EQ(screen->textCurShieldUpgrade->text(), "Shield+2");
    EXPECT_EQ(screen->textShieldNeedGold->text(), "2,470 / 1,150");
    EXPECT_EQ(screen->textShieldNeedStone->text(), "<color=red>8</color> / 18");

    Restart();
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, (std::vector<int>{11, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hero->nPlayerShieldLevel, 2);
    EXPECT_EQ(Server(), (Balances{2470, 24, 8}));
}

TEST_F(UpgradePurchase, FiveShieldLevelsReachTheTopExactly) {
    // From 100: the single prices at 100 .. 104.
    Hold({9195000, 0, 4090});
    hub->nPlayerLevel = 5;
    hero->nPlayerShieldLevel = 100;
    Open();
    Press(kShieldTab);
    ASSERT_TRUE(screen->buttonShieldUpgrade_Five->gameObject()->activeSelf());
    Press(kShieldFive);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerShieldLevel, 105);
    EXPECT_EQ(Server(), (Balances{0, 0, 0}));
    EXPECT_EQ(screen->textCurShieldUpgrade->text(), "Shield+105");
    EXPECT_FALSE(screen->buttonShieldUpgrade_Five->gameObject()->activeSelf());
    EXPECT_FALSE(screen->buttonShieldUpgrade_Ten->gameObject()->activeSelf());
}

TEST_F(UpgradePurchase, AllSlotsSpendsOnTheLowestSlotsFirst) {
    struct Case {
        const char* name;
        std::vector<int> from;
        Balances hold;
        std::vector<int> to;
        Balances left;
    };
    // Each case stacks on the balances the previous one left.
    const Case cases[] = {
        {"one level each", {0, 0, 0, 0, 0, 0}, {600, 10, 0}, {1, 1, 1, 1, 1, 1}, {0, 4, 0}},
        {"stones end it", {0, 0, 0, 0, 0, 0}, {10000, 10, 0}, {2, 1, 1, 1, 1, 1}, {9296, 0, 0}},
        {"uneven start", {2, 0, 1, 0, 3, 0}, {10000, 33, 0}, {3, 3, 2, 2, 3, 2}, {9060, 0, 0}},
        {"not even one", {0, 0, 0, 0, 0, 0}, {9060, 0, 0}, {0, 0, 0, 0, 0, 0}, {9060, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.hold);
        hero->nPlayerEquipUpgradeValue = c.from;
        Open();
        Press(kUpgradeAll);
        ASSERT_TRUE(Answered());
        EXPECT_EQ(hero->nPlayerEquipUpgradeValue, c.to);
        EXPECT_EQ(Server(), c.left);
        EXPECT_TRUE(PopUps().empty());
        // Slots without an item show their raised level too.
        EXPECT_EQ(screen->upgradeEquipButtons[5]->textUpgradeLevel->text(), "Lv " + std::to_string(c.to[5]));
        Back();
        ASSERT_FALSE(screen->IsShown());
    }
}

TEST_F(UpgradePurchase, NotEnoughIsRefusedWithTheMessageAndSpendsNothing) {
    hero->nPlayerEquipUpgradeValue[kArmor] = 1;  // one level costs 104 gold and 4 stones
    Hold({103, 10, 0});
    Open();
    EXPECT_EQ(screen->textNeedGold->text(), "<color=red>103</color> / 104");
    EXPECT_EQ(screen->textNeedStone->text(), "10 / 4");
    Press(kUpgrade);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LastPopUp(), "Not enough materials.");
    EXPECT_EQ(LastPopUp(), En("재료가 부족합니다."));
    CloseAllPopUps();
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue[kArmor], 1);
    EXPECT_EQ(Server(), (Balances{103, 10, 0}));

    // Five levels offered by a stale cache: the read before the charge refuses them.
    hub->nCurGold = 100000;
    hub->nCurUpgradeStone = 100000;
    Cool();
    screen->MultiUpgrade(5);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LastPopUp(), En("재료가 부족합니다."));
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue[kArmor], 1);
    EXPECT_EQ(Server(), (Balances{103, 10, 0}));
    EXPECT_EQ(hub->nCurGold, 103);
}

TEST_F(UpgradePurchase, ASecondPressWhileOneIsPendingChargesOnce) {
    Hold({1000, 100, 0});
    Open();
    Delay(kRead, 800);
    Press(kUpgrade);
    ASSERT_TRUE(screen->IsUpgrading());
    // Whatever gets through while the answer is out is ignored, the back key included.
    hub->fTouchCoolDown = 0;
    screen->PushUpgrade();
    hub->fTouchCoolDown = 0;
    screen->MultiUpgrade(5);
    hub->fTouchCoolDown = 0;
    screen->PushAllUpgrade();
    Back();
    EXPECT_TRUE(screen->IsShown());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Server(), (Balances{900, 99, 0}));
    Back();
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(UpgradePurchase, ARefusedChargeChangesNothing) {
    Hold({1000, 100, 20});
    hub->nPlayerLevel = 5;
    Open();
    struct Case {
        const char* name;
        const char* button;
        bool stonesRefused;  // else the gold is refused
    };
    const Case cases[] = {
        {"slot, gold refused", kUpgrade, false},
        {"slot, stones refused after the gold", kUpgrade, true},
        {"five slot levels, stones refused", kUpgradeFive, true},
        {"all slots, gold refused", kUpgradeAll, false},
        {"shield, stones refused", kShieldUpgrade, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool shield = std::string(c.button) == kShieldUpgrade;
        screen->PushTab(shield ? 1 : 0);
        const int spent = hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)];
        if (c.stonesRefused) Delay(kSubtract, 600);  // the gold's charge, held until the stones' fault is set
        else Fail(kSubtract);
        Press(c.button);
        ASSERT_TRUE(screen->IsUpgrading());
        if (c.stonesRefused) {
            ASSERT_TRUE(RunUntil([&] { return FaultsUsed(); }));
            Fail(kSubtract);
        }
        ASSERT_TRUE(Answered());
        EXPECT_EQ(hero->nPlayerEquipUpgradeValue, std::vector<int>(6, 0));
        EXPECT_EQ(hero->nPlayerShieldLevel, 0);
        ASSERT_TRUE(SavesDone());
        EXPECT_EQ(Server(), (Balances{1000, 100, 20}));
        EXPECT_EQ(hub->nCurGold, 1000);
        EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)], spent)
            << "gold given back no longer counts as spent";
        CloseAllPopUps();
    }
}

TEST_F(UpgradePurchase, AllSlotsLevelsPaidForAreKeptWhenTheLastReadFails) {
    Hold({600, 10, 0});
    Open();
    Delay(kSubtract, 600);
    Press(kUpgradeAll);
    ASSERT_TRUE(RunUntil([&] { return FaultsUsed(); }));
    Fail(kRead);  // the read after both charges
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, std::vector<int>(6, 1));
    EXPECT_EQ(screen->upgradeEquipButtons[kArmor]->textUpgradeLevel->text(), "Lv 1");
    Restart();
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, std::vector<int>(6, 1));
    EXPECT_EQ(Server(), (Balances{0, 4, 0}));
}

}  // namespace
