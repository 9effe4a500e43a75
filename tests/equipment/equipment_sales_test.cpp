// Sales over the embedded back end: what is sold leaves the inventory only once the back end has
// paid for it.
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "content/daily_fixture.h"
#include "core/PopUpUI.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/EquipmentUI.h"
#include "equipment/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "equipment/Item.h"
#include "equipment/PetRuneSlots.h"
#include "equipment/RuneInventory.h"
#include "equipment/RuneInventoryUI.h"

namespace {

constexpr int kEpicHp = 50017;  // sells for 3,500 gold

class Sales : public DailyScene {
protected:
    void SetUp() override {
        DailyScene::SetUp();
        runeWindow = FindAny("runeInventoryUI")->GetComponent<RuneInventoryUI>();
        BuildPetRuneSlots(FindAny("Canvas")->transform(), {0, 0}, {700, 200}, runeWindow);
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

    RuneInventoryUI* runeWindow = nullptr;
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

    RefuseGrants(1);
    SellItem();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 3u);

    RefuseGrants(1);
    SellTwo(1);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 3u);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones);

    // Once the back end pays again, the sale goes through.
    hub->equipItemDetailUI->Hide();
    SellItem();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(hub->inventory->itemList.size(), 2u);
    EXPECT_EQ(ServerBalance(CurrencyType::UpgradeStone), stones + 100);
}

}  // namespace
