// The shop over the embedded back end: the Product and Mileage goods bought through the window,
// the free daily goods, and what a purchase must never do (grant unpaid, charge without room,
// charge on another device).
#include "shop_scene_fixture.h"

#include "content/ShopUI.h"
#include "equipment/RuneDrawResultListUI.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawResult.h"
#include "pets/PetDrawUI.h"
#include "pets/PetSlot.h"

namespace {

class Shop : public ShopScene {
protected:
    void OpenShop() {
        Cool();
        Tap("buttonShop");
        ASSERT_TRUE(Shown("shopUI"));
    }
    void MileageTab() {
        Cool();
        Tap("buttonTab_1");
        ASSERT_TRUE(Shown("objectMileagePanel"));
    }
    void Press(const std::string& good) {
        Cool();
        Tap("buttonShopItem_" + good);
    }
    // A purchase started past the button (and its touch guard).
    void StartCoroutineOnShop(ShopItemType t) { hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(t)); }
    bool ResultShown() { return hub->missionRewardUI->bIsActive || Shown("runeDrawResultListUI"); }
    // The mileage box's text; a missing box is a message, not a crash (a helper's ASSERT only
    // leaves the helper).
    std::string MileageShown() const {
        engine::GameObject* g = Find("textCurMileage");
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no textCurMileage shown>";
    }
};

TEST_F(Shop, OpensOnTheProductTabWithTheFreeGoodsAvailable) {
    OpenShop();
    EXPECT_TRUE(Shown("objectProductPanel"));
    EXPECT_FALSE(Shown("objectMileagePanel"));
    EXPECT_FALSE(Shown("obectCurMileage"));
    EXPECT_FALSE(Shown("objectNextOpen_FreeGold"));
    EXPECT_FALSE(Shown("objectNextOpen_FreeRune"));
    EXPECT_TRUE(Interactable("buttonShopItem_Gold_500"));
    EXPECT_TRUE(Interactable("buttonShopItem_Free_Rune"));
    Grant(CurrencyType::Mileage, 1234);
    MileageTab();
    EXPECT_FALSE(Shown("objectProductPanel"));
    EXPECT_EQ(MileageShown(), "1,234");
    // The back key closes it; it opens again on the Product tab.
    Back();
    EXPECT_FALSE(Shown("shopUI"));
    OpenShop();
    EXPECT_TRUE(Shown("objectProductPanel"));
}

TEST_F(Shop, TheFreeGoldIsPaidOnceWithoutAskingAndSaved) {
    OpenShop();
    Press("Gold_500");
    EXPECT_TRUE(PopUps().empty());  // no confirmation for a free good
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(RewardCounts(), std::vector<int>{500});
    EXPECT_EQ(hub->nCurGold, 500);
    EXPECT_EQ(Mission(MissionType::WatchAd_3), 1);
    EXPECT_FALSE(hub->bIsCanFreeGold);
    Tap("buttonOk");
    EXPECT_FALSE(Interactable("buttonShopItem_Gold_500"));
    EXPECT_TRUE(Shown("objectNextOpen_FreeGold"));
    // A second press does nothing, even called past the button.
    StartCoroutineOnShop(ShopItemType::Gold_500);
    Settle();
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 500);
    // The used claim is saved with the gold: the game started again does not offer it.
    ASSERT_TRUE(SavesDone());
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_FALSE(hub->bIsCanFreeGold);
}

TEST_F(Shop, AFreeGoldTheBackEndRefusesStaysAvailable) {
    Op().AddFault({"/Inventory/AddInventoryItems", 1000, 0, false, 1});
    OpenShop();
    Press("Gold_500");
    ASSERT_TRUE(RunUntil([&] { return hub->bIsCanFreeGold && Interactable("buttonShopItem_Gold_500"); }));
    Settle(0.5);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_EQ(Mission(MissionType::WatchAd_3), 0);
    EXPECT_FALSE(Shown("objectNextOpen_FreeGold"));
    // Taken again, it pays.
    Press("Gold_500");
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 500);
}

TEST_F(Shop, APricedGoodIsConfirmedChargedAndOnlyThenGranted) {
    struct Case {
        const char* good;
        bool mileageTab;
        CurrencyType pay;
        int balance;  // granted before the press
        bool yes;
        CurrencyType get;
        int paid;      // what the back end took
        int granted;   // what it added
        const char* shortage;  // the pop-up of a short balance, or nullptr
    };
    const Case cases[] = {
        {"Gold_10000", false, CurrencyType::Point, 20000, true, CurrencyType::Gold, 20000, 10000, nullptr},
        {"Gold_300", false, CurrencyType::Point, 1500, true, CurrencyType::Gold, 1000, 300, nullptr},
        {"Gold_2000", false, CurrencyType::Point, 5000, false, CurrencyType::Gold, 0, 0, nullptr},
        {"Gold_4500", false, CurrencyType::Point, 9999, true, CurrencyType::Gold, 0, 0, "포인트가 부족합니다."},
        {"Mileage_PetExp", true, CurrencyType::Mileage, 100, true, CurrencyType::PetExp, 100, 250, nullptr},
        {"Mileage_UpgradeStone", true, CurrencyType::Mileage, 150, true, CurrencyType::UpgradeStone, 100, 70, nullptr},
        {"Mileage_SkillUpgrade", true, CurrencyType::Mileage, 100, true, CurrencyType::SkillUpgradeStone, 100, 70, nullptr},
        {"Mileage_ShieldUpgrade", true, CurrencyType::Mileage, 99, true, CurrencyType::ShieldUpgradeStone, 0, 0,
         "마일리지가 부족합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        const int payBefore = ServerBalance(c.pay) + c.balance;
        Grant(c.pay, c.balance);
        const int getBefore = ServerBalance(c.get);
        const int spentPoints = Mission(MissionType::SpendPoint_1000);
        OpenShop();
        if (c.mileageTab) MileageTab();
        Press(c.good);
        Answer(c.yes);
        if (c.shortage) {
            ASSERT_TRUE(RunUntil([&] { return LastPopUp() == En(c.shortage); }));
            CloseAllPopUps();
        } else if (c.granted > 0) {
            ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
            EXPECT_EQ(RewardCounts(), std::vector<int>{c.granted});
            Tap("buttonOk");
        }
        Settle();
        EXPECT_FALSE(hub->missionRewardUI->bIsActive) << "nothing shown for what was not bought";
        EXPECT_EQ(ServerBalance(c.pay), payBefore - c.paid);
        EXPECT_EQ(ServerBalance(c.get), getBefore + c.granted);
        EXPECT_EQ(*hub->CachedBalance(c.get), getBefore + c.granted);
        if (c.pay == CurrencyType::Point) {
            EXPECT_EQ(Mission(MissionType::SpendPoint_1000), spentPoints + c.paid);
        }
        if (c.mileageTab) {
            EXPECT_EQ(MileageShown(), std::to_string(payBefore - c.paid));
        }
        Back();
        ASSERT_FALSE(Shown("shopUI"));
        // What is left of the pay currency is spent, so that the next case starts from its own grant.
        if (const int left = ServerBalance(c.pay); left > 0) {
            std::optional<bool> ok;
            hub->SubCurrency(c.pay, left, [&](bool r) { ok = r; });
            ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
        }
    }
}

TEST_F(Shop, RuneDrawsChargeOnlyWhenTheRunesFit) {
    RuneInventory* runes = hub->runeinventory;
    for (int i = 0; i < 291; ++i) ASSERT_TRUE(runes->AddRune(10000));
    Grant(CurrencyType::Point, 15000 + 4500);
    OpenShop();
    // Room for 9: the ten-rune draw asks, checks the device, then refuses before any charge.
    Press("Draw_Ten_Normal");
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return LastPopUp() == En("룬 인벤토리가 부족합니다."); }));
    CloseAllPopUps();
    Settle();
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 19500);
    EXPECT_EQ(runes->runeList.size(), 291u);
    // One advanced rune fits: charged 4500, one rune added, shown, counted.
    Press("Draw_One_Advanced");
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return runes->runeList.size() == 292u; }));
    EXPECT_TRUE(Shown("runeDrawResultListUI"));
    EXPECT_EQ(Mission(MissionType::DrawRune_1), 1);
    // The shop refuses to close under its result window; the back key closes that first.
    Back();
    EXPECT_FALSE(Shown("runeDrawResultListUI"));
    EXPECT_TRUE(Shown("shopUI"));
    Back();
    EXPECT_FALSE(Shown("shopUI"));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 15000);
    // Ten fit after making room: ten runes, the counter by ten.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runes->DestroyRune(0));
    OpenShop();
    Press("Draw_Ten_Normal");
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return runes->runeList.size() == 292u && Shown("runeDrawResultListUI"); }));
    EXPECT_EQ(Mission(MissionType::DrawRune_1), 11);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 0);
}

TEST_F(Shop, TheFreeRuneIsKeptWhenTheInventoryIsFull) {
    RuneInventory* runes = hub->runeinventory;
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(runes->AddRune(10000));
    OpenShop();
    Press("Free_Rune");
    ASSERT_TRUE(RunUntil([&] { return LastPopUp() == En("룬 인벤토리가 부족합니다."); }));
    CloseAllPopUps();
    EXPECT_TRUE(hub->bIsCanFreeRuneDraw);
    EXPECT_TRUE(Interactable("buttonShopItem_Free_Rune"));
    ASSERT_TRUE(runes->DestroyRune(0));
    Press("Free_Rune");
    ASSERT_TRUE(RunUntil([&] { return Shown("runeDrawResultListUI"); }));
    EXPECT_EQ(runes->runeList.size(), 300u);
    EXPECT_FALSE(hub->bIsCanFreeRuneDraw);
    EXPECT_EQ(Mission(MissionType::DrawRune_1), 1);
    EXPECT_EQ(Mission(MissionType::WatchAd_3), 1);
    Back();
    EXPECT_FALSE(Interactable("buttonShopItem_Free_Rune"));
    EXPECT_TRUE(Shown("objectNextOpen_FreeRune"));
}

TEST_F(Shop, TheEpicPetCostsMileageAndASurplusCopyShowsOnlyItsOwnMileage) {
    const auto& rows = PetDatabase::Get().petList;
    std::vector<size_t> epic;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ePetRating == PetRating::Epic) epic.push_back(i);
    ASSERT_FALSE(epic.empty());
    // Every Epic species is owned with 9 awakenings and one duplicate: the copy becomes mileage.
    for (size_t i : epic) {
        hub->petDataInfoList[i].bIsOpenPet = true;
        hub->petDataInfoList[i].nAwakeCount = 9;
        hub->petDataInfoList[i].nDuplicateCount = 1;
    }
    hub->nAddedMileage = 77;  // from an earlier draw: not shown again
    Grant(CurrencyType::Mileage, 3000);
    OpenShop();
    MileageTab();
    Press("Mileage_EpicDraw");
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return hub->nAddedMileage == 1000; }));
    Settle();
    EXPECT_EQ(MileageShown(), "1,000");
    EXPECT_EQ(ServerBalance(CurrencyType::Mileage), 1000);
    for (size_t i : epic) EXPECT_EQ(hub->petDataInfoList[i].nDuplicateCount, 1);
    // The bought pet shows in the pet draw result window, with this copy's mileage, not in a notice.
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(result->bIsActive);
    ASSERT_NE(result->petSlots[0]->GetPetStat(), nullptr);
    EXPECT_EQ(result->petSlots[0]->GetPetStat()->ePetRating, PetRating::Epic);
    EXPECT_FALSE(result->petSlots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(result->objectMileage->activeSelf());
    EXPECT_EQ(result->textAddedMileage->text(), "1,000");
    EXPECT_TRUE(PopUps().empty()) << LastPopUp();
}

TEST_F(Shop, NothingIsChargedOrGrantedOnceAnotherDeviceOwnsTheAccount) {
    Grant(CurrencyType::Point, 1000);
    OpenShop();
    Press("Gold_300");
    // Another device takes the account while the question is open.
    Op().SetDeviceBinding(kEmail, "deviceB");
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return hub->bIsDuplicate; }));
    Settle();
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_EQ(hub->nCurGold, 0);
    // Back on this device after the logout: the balances are as they were.
    Op().SetDeviceBinding(kEmail, "deviceA");
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 1000);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 0);
}

TEST(ShopOdds, TheRollPicksTheRatingAtTheBoundsOfEachShare) {
    struct Case {
        int r;
        RuneRating normal;
        RuneRating advanced;
    };
    const Case cases[] = {
        {0, RuneRating::Normal, RuneRating::Normal},
        {29999, RuneRating::Normal, RuneRating::Normal},
        {30000, RuneRating::Normal, RuneRating::Rare},
        {59999, RuneRating::Normal, RuneRating::Rare},
        {60000, RuneRating::Rare, RuneRating::Rare},
        {95899, RuneRating::Rare, RuneRating::Rare},
        {95900, RuneRating::Rare, RuneRating::Unique},
        {98999, RuneRating::Rare, RuneRating::Unique},
        {99000, RuneRating::Unique, RuneRating::Unique},
        {99899, RuneRating::Unique, RuneRating::Unique},
        {99900, RuneRating::Legend, RuneRating::Legend},
        {99988, RuneRating::Legend, RuneRating::Legend},
        {99989, RuneRating::Epic, RuneRating::Legend},
        {99990, RuneRating::Epic, RuneRating::Epic},
        {99999, RuneRating::Epic, RuneRating::Epic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopUI::RuneRatingForRoll(c.r, false), c.normal) << c.r;
        EXPECT_EQ(ShopUI::RuneRatingForRoll(c.r, true), c.advanced) << c.r;
    }
}

}  // namespace
