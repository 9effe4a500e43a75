// Sales over the embedded back end: what is sold leaves the inventory only once the back end has
// paid for it.
#include <functional>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "content/daily_fixture.h"
#include "core/PopUpUI.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "data/Item.h"
#include "equipment/PetRuneSlots.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventoryUI.h"
#include "battle/Player.h"
#include "data/PetDataInfo.h"

namespace {

constexpr int kEpicHp = 50017;  // sells for 3,500 gold

class Sales : public DailyScene {
protected:
    void SetUp() override {
        DailyScene::SetUp();
        runeWindow = FindAny("runeInventoryUI")->GetComponent<RuneInventoryUI>();
        petRunes = BuildPetRuneSlots(FindAny("Canvas")->transform(), {0, 0}, {700, 200}, runeWindow);
        Frame();
        ASSERT_TRUE(hub->runeinventory->AddRune(kEpicHp));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(hub->inventory->AddEquipItem(Item::EquipItemId(EquipType::Ring, 2), ItemRating::Epic, 1));
    }

    // Sells the one held rune from the rune window.
    void SellRune() {
        runeWindow->Show(0);
        Cool();
        TapIn("runeInventoryUI", "objectBox/objectCurSelectInfoPanel/buttonSell");
    }
    // Sells inventory item 0 from its detail.
    void SellItem() {
        hub->equipmentUI->Show();
        hub->equipItemDetailUI->SetDataAndShowInfo(hub->inventory->itemList[0], 0);
        Cool();
        TapIn("equipItemDetailUI", "objectBox/objectInventoryItemButtons/buttonSell");
    }
    // Ticks items `first` and the next in the batch-sell window and confirms.
    void SellTwo(int first) {
        hub->equipmentUI->Show();
        BatchSellUI* batch = hub->equipmentUI->batchSellUI;
        batch->Show();
        batch->itemSlots[first]->SetCheckBox();
        batch->itemSlots[first + 1]->SetCheckBox();
        Cool();
        TapIn("batchSellUI", "objectBox/buttonConfirm");
        ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
        for (engine::GameObject* g : hub->popupPoolManager->listPopUpPools)
            if (g->activeInHierarchy()) g->GetComponent<PopUpUI>()->PushYes();
    }
    bool Answered() {
        return RunUntil([&] {
            return !runeWindow->bIsSelling && !hub->equipItemDetailUI->bIsSelling &&
                   !hub->equipmentUI->batchSellUI->IsSelling();
        });
    }

    // The back end answers the next `count` payments with a passing error; each is tried again
    // after a second or more, without the server-wait veil meanwhile.
    void RetryGrants(int count) { Op().AddFault({"/Inventory/AddInventoryItems", 1123, 0, false, count}); }
    bool Selling() {
        return runeWindow->bIsSelling || hub->equipItemDetailUI->bIsSelling || hub->equipmentUI->batchSellUI->IsSelling();
    }

    RuneInventoryUI* runeWindow = nullptr;
    PetRuneSlots* petRunes = nullptr;
};

TEST_F(Sales, APaidSaleRemovesWhatItSold) {
    const int gold = ServerBalance(CurrencyType::Gold);
    const int stones = ServerBalance(CurrencyType::UpgradeStone);
    SellRune();
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(hub->runeinventory->runeList.empty());
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 3500);
    EXPECT_TRUE(runeWindow->objectNoneRuneNotice->activeInHierarchy());

    SellItem();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 2u);
    EXPECT_FALSE(hub->equipItemDetailUI->IsShown());
    SellTwo(0);
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(hub->inventory->itemList.empty());
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones + 300);
}

TEST_F(Sales, ARefusedPaymentKeepsWhatWouldHaveBeenSold) {
    const int gold = ServerBalance(CurrencyType::Gold);
    const int stones = ServerBalance(CurrencyType::UpgradeStone);
    RefuseGrants(1);
    SellRune();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->runeinventory->runeList.size(), 1u);
    EXPECT_EQ(runeWindow->nCurSelectIndex, 0);
    EXPECT_EQ(LastPopUp(), En("판매 대금을 받지 못해 판매하지 않았습니다. 다시 시도해 주세요."));
    CloseAllPopUps();

    RefuseGrants(1);
    SellItem();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 3u);
    EXPECT_EQ(LastPopUp(), En("판매 대금을 받지 못해 판매하지 않았습니다. 다시 시도해 주세요."));
    CloseAllPopUps();

    RefuseGrants(1);
    SellTwo(1);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 3u);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones);
    EXPECT_EQ(LastPopUp(), En("판매 대금을 받지 못해 판매하지 않았습니다. 다시 시도해 주세요."));
    CloseAllPopUps();

    // Once the back end pays again, the sale goes through.
    hub->equipItemDetailUI->Hide();
    SellItem();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 2u);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones + 100);
}

// While a sale waits for its payment, its window stays open and busy: a second sale, a put-in or
// equip of what is being sold, the close button, the back key and the backdrop all do nothing.
// Once paid, exactly one sale was paid and one thing left.
TEST_F(Sales, ASaleWindowStaysBusyUntilThePaymentAnswers) {
    ASSERT_TRUE(hub->runeinventory->AddRune(kEpicHp));  // a second rune a second sale would take
    hub->petDataInfoList[2].nLevel = 60;
    petRunes->SetData(2);
    petRunes->nCurSelectRuneIndex = 0;
    auto tapCorner = [&] { TapAt({30, 30}); };
    struct Case {
        const char* name;
        std::function<void()> sell;
        std::function<bool()> shown;
        std::vector<std::pair<const char*, std::function<void()>>> meddles;
    };
    const std::string rune = "objectBox/objectCurSelectInfoPanel/";
    const std::string detail = "objectBox/objectInventoryItemButtons/";
    const Case cases[] = {
        {"rune sale", [&] { SellRune(); }, [&] { return runeWindow->IsShown(); },
         {{"sell again", [&] { TapIn("runeInventoryUI", rune + "buttonSell"); }},
          {"put it in the pet's slot", [&] { TapIn("runeInventoryUI", rune + "buttonEquip"); }},
          {"close button", [&] { TapIn("runeInventoryUI", "objectBox/buttonExit"); }},
          {"back key", [&] { Back(); }},
          {"backdrop", tapCorner}}},
        {"item sale", [&] { SellItem(); }, [&] { return hub->equipItemDetailUI->IsShown(); },
         {{"sell again", [&] { TapIn("equipItemDetailUI", detail + "buttonSell"); }},
          {"equip it", [&] { TapIn("equipItemDetailUI", detail + "buttonEquip"); }},
          {"close button", [&] { TapIn("equipItemDetailUI", "objectBox/buttonExit"); }},
          {"back key", [&] { Back(); }},
          {"backdrop", tapCorner}}},
        {"batch sale", [&] { SellTwo(0); }, [&] { return hub->equipmentUI->batchSellUI->IsShown(); },
         {{"sell again", [&] { TapIn("batchSellUI", "objectBox/buttonConfirm"); }},
          {"close button", [&] { TapIn("batchSellUI", "objectBox/buttonClose"); }},
          {"back key", [&] { Back(); }},
          {"backdrop", tapCorner}}},
    };
    const int gold = ServerBalance(CurrencyType::Gold);
    const int stones = ServerBalance(CurrencyType::UpgradeStone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetryGrants(2);
        c.sell();
        ASSERT_TRUE(Selling());
        for (const auto& [what, meddle] : c.meddles) {
            SCOPED_TRACE(what);
            Frame(30);  // past the touch guard
            meddle();
            EXPECT_TRUE(c.shown());
            EXPECT_TRUE(PopUps().empty()) << LastPopUp();
            ASSERT_TRUE(Selling()) << "the payment answered before the test was through";
        }
        ASSERT_TRUE(Answered());
        CloseAllPopUps();
    }
    EXPECT_EQ(hub->runeinventory->runeList.size(), 1u) << "one rune sold";
    EXPECT_EQ(hub->petDataInfoList[2].nRuneId[0], 0) << "the rune being sold was not put in";
    EXPECT_EQ(hub->inventory->itemList.size(), 0u) << "one item and then two sold";
    EXPECT_EQ(hub->player->nEquipItemId[static_cast<int>(EquipType::Ring)], -1) << "the item being sold was not equipped";
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 3500);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones + 300);
}

}  // namespace
