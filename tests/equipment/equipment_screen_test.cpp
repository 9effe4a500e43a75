/*
 * Drives the equipment screen by tapping its widgets, then checks the hero's worn id and rating
 * arrays, the inventory list and what the widgets show. Tests seed the data directly through Hold
 * and Wear, open the screen from the home screen, tap a cell, a slot or a button, and read the
 * result back as Held pairs. Data changed while the screen is already open is drawn again with
 * Redraw before a cell is tapped. The equipment type is the shared index: the same number picks
 * the worn arrays, the upgrade levels and equipItemSlots.
 */
#include <string>
#include <vector>

#include "core/WidgetStyle.h"
#include "apps/game/Scenes.h"
#include "battle/Player.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/hub_fixture.h"
#include "core/PopUpUI.h"
#include "engine/ui/Image.h"
#include "equipment/EquipItemSlot.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemEffectDesText.h"

namespace {

using R = ItemRating;

// The id is 10000 + 10000 * type + tier - 1, so a Glove (type 1) of tier 3 is 20002.
int Id(EquipType type, int tier) { return Item::EquipItemId(type, tier); }

// The part of an item these tests compare. Id and rating together name one row of the item table;
// counts and stats are left out.
struct Held {
    int id;
    ItemRating rating;
    bool operator==(const Held&) const = default;
};
// Sits in the same namespace as Held so that gtest finds it by argument-dependent lookup and
// prints a failed pair readably, such as 20002/1 for a Rare tier 3 glove.
std::ostream& operator<<(std::ostream& os, const Held& h) { return os << h.id << "/" << static_cast<int>(h.rating); }

// The main scene on the equipment screen, opened from the home screen's button, in English.
class EquipmentScreen : public HubScene {
protected:
    // The base SetUp comes first because hub is read right after it. The language is set both in
    // the locale table and on the hub, since the tests compare English text.
    void SetUp() override {
        HubScene::SetUp();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        hub->currentLocale = engine::Locale::English;
        screen = hub->equipmentUI;
        detail = hub->equipItemDetailUI;
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use screen and
        // detail without checking them again.
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(detail, nullptr);
        hero = hub->player;
    }
    Inventory& inv() { return *hub->inventory; }
    // Adds through the real AddEquipItem, so the slot limit applies and the list follows the order
    // given. ASSERT needs a function that returns void, and a failure leaves this helper, not the
    // calling test.
    void Hold(const std::vector<Held>& items) {
        for (const Held& h : items) ASSERT_TRUE(inv().AddEquipItem(h.id, h.rating, 1)) << h;
    }
    // Keeps the stored order, because several tests check where a returned item lands and not just
    // that it is there.
    std::vector<Held> HeldItems() {
        std::vector<Held> out;
        for (const Item& i : inv().itemList) out.push_back({i.nItemID, i.eItemRating});
        return out;
    }
    // Writes the hero's arrays directly: nothing leaves the inventory and nothing is redrawn. An
    // id of -1 stands for an empty slot.
    void Wear(EquipType type, int id, ItemRating rating) {
        hero->nEquipItemId[static_cast<int>(type)] = id;
        hero->eEquipItemRating[static_cast<int>(type)] = rating;
    }
    Held Worn(EquipType type) {
        return {hero->nEquipItemId[static_cast<int>(type)], hero->eEquipItemRating[static_cast<int>(type)]};
    }
    void Open() {
        Cool();
        Tap("buttonEquipment");
        ASSERT_TRUE(screen->IsShown());
    }
    void TapScreen(const std::string& path) {
        Cool();
        TapIn(screen->gameObject(), path);
    }
    // Paths start below objectBox, the part of the window that holds its buttons.
    void TapDetail(const std::string& path) {
        Cool();
        TapIn(detail->gameObject(), "objectBox/" + path);
    }
    // The cell number is the item's index in the inventory list, also on a filtered tab, because
    // filtering hides cells and does not renumber them.
    void TapCell(int i) { TapScreen("scrollInventory/Viewport/Content/itemSlot_" + std::to_string(i)); }
    std::vector<int> ShownCells() {
        std::vector<int> cells;
        for (size_t i = 0; i < screen->itemSlots.size(); ++i)
            if (screen->itemSlots[i]->gameObject()->activeSelf()) cells.push_back(static_cast<int>(i));
        return cells;
    }
    // Returns the text of the first pooled pop-up that is active together with its parents, or an
    // empty string when none is showing.
    std::string OpenPopUp() {
        for (auto* p : Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>())
            if (p->gameObject()->activeInHierarchy()) return p->textSentence->text();
        return {};
    }

    EquipmentUI* screen = nullptr;
    EquipmentItemDetailUI* detail = nullptr;
    Player* hero = nullptr;
};

TEST_F(EquipmentScreen, TabsShowOneTypeInInventoryOrderAndTheCountCountsEverything) {
    Hold({{Id(EquipType::Armor, 1), R::Normal}, {Id(EquipType::Glove, 2), R::Rare}, {Id(EquipType::Ring, 3), R::Epic},
          {Id(EquipType::Helmet, 1), R::Normal}, {Id(EquipType::Shoes, 1), R::Normal}, {Id(EquipType::Ring, 9), R::Normal}});
    Open();
    EXPECT_EQ(ShownCells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(screen->textInventorySlotCnt->text(), "6/200");
    EXPECT_EQ(screen->itemSlots[2]->textTierText->text(), "T3");
    // The cell has five rating markers. The item at index 2 is Epic, value 4, so just the last
    // marker may be on.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(screen->itemSlots[2]->objectItemSlotRating[r]->activeSelf(), r == 4);

    TapScreen("transformTabContents/buttonTab_3");  // rings
    // The tab number is one above the equipment type: Ring is 2, so its tab is 3. Tab 0 is the
    // unfiltered one.
    EXPECT_EQ(screen->nCurTab, 3);
    EXPECT_EQ(ShownCells(), (std::vector<int>{2, 5}));
    EXPECT_EQ(screen->textInventorySlotCnt->text(), "6/200");
    for (int i = 0; i < EquipmentUI::kTabCount; ++i) {
        // The tabs of every window: a navy box, the chosen one's word in gold.
        EXPECT_EQ(screen->buttonTab[i]->gameObject()->GetComponent<engine::Image>()->color, widgetstyle::kTab) << "tab " << i;
        EXPECT_EQ(screen->buttonTab[i]->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color,
                  i == 3 ? engine::Color(1, 0.7f, 0, 1) : widgetstyle::kTabLabel)
            << "tab " << i;
    }
    // The focus marker is moved by giving it a new parent, so its parent tells which tab is
    // highlighted.
    EXPECT_EQ(screen->objectFocus->transform()->parent(), screen->buttonTab[3]->transform());

    // Closing and opening again starts on every item.
    Back();
    EXPECT_FALSE(screen->IsShown());
    Open();
    EXPECT_EQ(screen->nCurTab, 0);
    EXPECT_EQ(ShownCells().size(), 6u);
}

// Each case sets up the armour slot and an inventory, taps auto-equip once and checks both sides
// of the exchange. Tier decides first: a tier 5 Normal replaces a tier 4 Epic. Rating matters at
// equal tier, and an equal item changes nothing.
TEST_F(EquipmentScreen, AutoEquipTakesTheHigherTierThenTheHigherRating) {
    struct Case {
        const char* name;
        Held worn;  // id -1: an empty slot
        std::vector<Held> held;
        Held wornAfter;
        std::vector<Held> heldAfter;
    };
    const int a4 = Id(EquipType::Armor, 4), a5 = Id(EquipType::Armor, 5);
    // In the empty slot case two identical tier 5 items compete and one is taken. Nothing comes
    // back in exchange, so the list shrinks from three to two.
    const Case cases[] = {
        {"higher rating", {a4, R::Legend}, {{a4, R::Epic}}, {a4, R::Epic}, {{a4, R::Legend}}},
        {"tier first", {a4, R::Epic}, {{a5, R::Normal}}, {a5, R::Normal}, {{a4, R::Epic}}},
        {"equal stays", {a4, R::Rare}, {{a4, R::Rare}}, {a4, R::Rare}, {{a4, R::Rare}}},
        {"worse stays", {a5, R::Rare}, {{a4, R::Epic}, {a5, R::Normal}}, {a5, R::Rare}, {{a4, R::Epic}, {a5, R::Normal}}},
        {"empty slot", {-1, R::Normal}, {{a4, R::Normal}, {a5, R::Normal}, {a5, R::Normal}}, {a5, R::Normal},
         {{a4, R::Normal}, {a5, R::Normal}}},
        {"nothing held", {a4, R::Normal}, {}, {a4, R::Normal}, {}},
    };
    Open();
    for (const Case& c : cases) {
        // Empties what the previous case left in the inventory. The worn armour needs no such
        // reset, since Wear overwrites it.
        inv().InitData();
        Hold(c.held);
        Wear(EquipType::Armor, c.worn.id, c.worn.rating);
        TapScreen("buttonAutoEquip");
        EXPECT_EQ(Worn(EquipType::Armor), c.wornAfter) << c.name;
        EXPECT_EQ(HeldItems(), c.heldAfter) << c.name;
        // Index 0 is the Armor slot, whose widget is hidden while nothing is worn.
        EXPECT_EQ(screen->equipItemSlots[0]->gameObject()->activeSelf(), c.wornAfter.id != -1) << c.name;
    }
}

// The items are held in the order necklace, shoes, glove, armour, yet the replaced glove comes
// back before the replaced necklace. The slots are worked through by type number, Glove 1 before
// Necklace 5, and a replaced item goes to the end of the list. Four items leave and two return,
// which gives 2/200.
TEST_F(EquipmentScreen, AutoEquipFillsTheSlotsInOrderAndQueuesTheReplacedItems) {
    const int g3 = Id(EquipType::Glove, 3), g1 = Id(EquipType::Glove, 1);
    const int n2 = Id(EquipType::Necklace, 2), n1 = Id(EquipType::Necklace, 1);
    Wear(EquipType::Necklace, n1, R::Epic);
    Wear(EquipType::Glove, g1, R::Rare);
    Hold({{n2, R::Normal}, {Id(EquipType::Shoes, 1), R::Normal}, {g3, R::Unique}, {Id(EquipType::Armor, 2), R::Rare}});
    Open();
    TapScreen("buttonAutoEquip");
    EXPECT_EQ(Worn(EquipType::Armor), (Held{Id(EquipType::Armor, 2), R::Rare}));
    EXPECT_EQ(Worn(EquipType::Glove), (Held{g3, R::Unique}));
    EXPECT_EQ(Worn(EquipType::Shoes), (Held{Id(EquipType::Shoes, 1), R::Normal}));
    EXPECT_EQ(Worn(EquipType::Necklace), (Held{n2, R::Normal}));
    EXPECT_EQ(HeldItems(), (std::vector<Held>{{g1, R::Rare}, {n1, R::Epic}}));
    EXPECT_EQ(screen->textInventorySlotCnt->text(), "2/200");
}

TEST_F(EquipmentScreen, EquippingFromTheDetailMovesTheItemIntoItsSlotWithTheSlotsLevel) {
    const int g3 = Id(EquipType::Glove, 3);
    // Index 1 is the Glove slot. The level belongs to the slot, so it can be set before a glove is
    // worn.
    hero->nPlayerEquipUpgradeValue[1] = 4;
    Hold({{Id(EquipType::Armor, 1), R::Normal}, {g3, R::Rare}});
    Open();
    TapCell(1);
    ASSERT_TRUE(detail->IsShown());
    // Opened from an inventory cell, the window holds an item index and -1 for the slot; opened
    // from a worn slot it is the other way round. The visible buttons follow from that.
    EXPECT_EQ(detail->nItemIndex, 1);
    EXPECT_EQ(detail->nEquipSlotIndex, -1);
    EXPECT_TRUE(detail->buttonEquip->gameObject()->activeInHierarchy());
    EXPECT_TRUE(detail->buttonSell->gameObject()->activeInHierarchy());
    EXPECT_FALSE(detail->buttonEquipRelease->gameObject()->activeInHierarchy());
    EXPECT_EQ(detail->textItemName->text(), "Gloves");
    EXPECT_EQ(detail->textItemTier->text(), "T3");
    EXPECT_EQ(detail->textItemSellPrice->text(), "20");

    TapDetail("objectInventoryItemButtons/buttonEquip");
    EXPECT_FALSE(detail->IsShown());
    EXPECT_EQ(Worn(EquipType::Glove), (Held{g3, R::Rare}));
    EXPECT_EQ(HeldItems(), (std::vector<Held>{{Id(EquipType::Armor, 1), R::Normal}}));
    EquipItemSlot* gloveSlot = screen->equipItemSlots[1];
    EXPECT_TRUE(gloveSlot->gameObject()->activeSelf());
    EXPECT_EQ(gloveSlot->textUpgrade->text(), "+4");
    EXPECT_EQ(gloveSlot->textItemTier->text(), "T3");
    // Shows the level one above the stored 4 without storing it: the last check of this test still
    // finds 4.
    gloveSlot->SetDataAfterUpgrade(g3, R::Rare);
    EXPECT_EQ(gloveSlot->textUpgrade->text(), "+5");
    EXPECT_EQ(ShownCells(), std::vector<int>{0});

    // Over a worn item: a swap, the inventory keeps its size and the old item comes last.
    Hold({{Id(EquipType::Glove, 7), R::Epic}, {Id(EquipType::Ring, 1), R::Normal}});
    // Hold changed the list behind the open screen, so the cells are drawn again. The new glove is
    // then at index 1, between the armour and the ring.
    screen->Redraw();
    TapCell(1);
    TapDetail("objectInventoryItemButtons/buttonEquip");
    EXPECT_EQ(Worn(EquipType::Glove), (Held{Id(EquipType::Glove, 7), R::Epic}));
    EXPECT_EQ(HeldItems(), (std::vector<Held>{{Id(EquipType::Armor, 1), R::Normal}, {Id(EquipType::Ring, 1), R::Normal},
                                              {g3, R::Rare}}));
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue[1], 4) << "the level stays with the slot";
}

TEST_F(EquipmentScreen, ReleasingNeedsRoomAndKeepsTheSlotsLevel) {
    const int h2 = Id(EquipType::Helmet, 2);
    Wear(EquipType::Helmet, h2, R::Legend);
    hero->nPlayerEquipUpgradeValue[3] = 7;
    // Uses up the default 200 slots, so there is no room for the helmet to come back.
    for (int i = 0; i < 200; ++i) Hold({{Id(EquipType::Armor, 1), R::Normal}});
    Open();
    TapScreen("objectHeroPanel/equipItemSlot_Helmet");
    ASSERT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->nEquipSlotIndex, 3);
    EXPECT_EQ(detail->nItemIndex, -1);
    EXPECT_FALSE(detail->objectInventoryItemButtons->activeInHierarchy());
    EXPECT_TRUE(detail->buttonEquipRelease->gameObject()->activeInHierarchy());
    TapDetail("buttonEquipRelease");
    EXPECT_EQ(OpenPopUp(), "Not enough inventory space.");
    // The refusal changes nothing: the helmet is still worn and the list has neither gained nor
    // lost an item.
    EXPECT_EQ(Worn(EquipType::Helmet), (Held{h2, R::Legend}));
    EXPECT_EQ(inv().itemList.size(), 200u);
    Back();  // the pop-up
    // Back closed the pop-up alone, so the release can be tried again from the same window.
    EXPECT_TRUE(detail->IsShown());

    // One free slot is enough, as a release brings back a single item.
    inv().DestroyItem(0);
    TapDetail("buttonEquipRelease");
    EXPECT_FALSE(detail->IsShown());
    // An emptied slot holds id -1 and goes back to Normal; it does not keep the rating of the
    // released item.
    EXPECT_EQ(Worn(EquipType::Helmet), (Held{-1, R::Normal}));
    EXPECT_EQ(inv().itemList.back().nItemID, h2);
    EXPECT_EQ(inv().itemList.back().eItemRating, R::Legend);
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue[3], 7);
    EXPECT_FALSE(screen->equipItemSlots[3]->gameObject()->activeSelf());
}

// The price follows the rating alone: a Normal of tier 9 gives 10 stones while a Rare of tier 1
// gives 20.
TEST_F(EquipmentScreen, SellingOneItemPaysItsPriceInUpgradeStones) {
    struct Case {
        ItemRating rating;
        int tier;
        int stones;
    };
    const Case cases[] = {{R::Normal, 9, 10}, {R::Rare, 1, 20}, {R::Unique, 4, 37}, {R::Legend, 2, 60}, {R::Epic, 9, 100}};
    Open();
    for (const Case& c : cases) {
        inv().InitData();
        // The ring is there to stay behind. Once the shoes are sold it moves from index 1 to 0,
        // which is why cell 0 is the one still shown.
        Hold({{Id(EquipType::Shoes, c.tier), c.rating}, {Id(EquipType::Ring, 1), R::Normal}});
        screen->Redraw();
        // The stones add up over the cases, so each case checks the difference and not the total.
        const int before = hub->nCurUpgradeStone;
        TapCell(0);
        TapDetail("objectInventoryItemButtons/buttonSell");
        EXPECT_EQ(hub->nCurUpgradeStone - before, c.stones) << static_cast<int>(c.rating);
        EXPECT_EQ(HeldItems(), (std::vector<Held>{{Id(EquipType::Ring, 1), R::Normal}}));
        EXPECT_FALSE(detail->IsShown());
        EXPECT_EQ(ShownCells(), std::vector<int>{0});
    }
}

// Fractions are shown with one decimal. The Unique tier 6 glove has 17.88 * 1.5 = 26.82 attack,
// shown as 26.8, and a critical rate of 3.75 %, shown as 3.8 %. HP and Max Meat are whole numbers.
TEST_F(EquipmentScreen, TheDetailListsTheNonZeroStatsInOrder) {
    struct Case {
        int id;
        ItemRating rating;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {Id(EquipType::Glove, 6), R::Unique, {{"ATK", "+ 26.8"}, {"Critical Rate(%)", "+ 3.8 %"}, {"HP", "+ 75"}}},
        {Id(EquipType::Armor, 1), R::Normal, {{"HP", "+ 26"}}},
        {Id(EquipType::Ring, 1), R::Epic, {{"Max Meat", "+ 7"}, {"Meat Speed", "+ 2.0"}}},
        {Id(EquipType::Helmet, 6), R::Legend,
         {{"ATK(%)", "+ 12.0 %"}, {"Meat Speed(%)", "+ 4.5 %"}, {"HP", "+ 180"}}},
    };
    for (const Case& c : cases) {
        const Item* row = ItemDatabase::Get().GetItemInfo(c.id, c.rating);
        ASSERT_NE(row, nullptr);
        // Here the item is neither picked from the inventory nor worn, so both kinds of buttons
        // stay hidden. The equipment screen itself need not be open.
        detail->SetDataAndJustShowInfo(*row);
        EXPECT_FALSE(detail->objectInventoryItemButtons->activeInHierarchy());
        EXPECT_FALSE(detail->buttonEquipRelease->gameObject()->activeInHierarchy());
        std::vector<std::pair<std::string, std::string>> shown;
        // An item with fewer stats leaves some line widgets inactive. They are skipped, as their
        // text does not belong to the item on show.
        for (auto* line : detail->itemStatEffectDesTextSlot)
            if (line->gameObject()->activeSelf()) shown.emplace_back(line->textEffectName->text(), line->textEffectValue->text());
        EXPECT_EQ(shown, c.lines) << c.id;
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(detail->objectItemSlotRating[r]->activeSelf(), r == static_cast<int>(c.rating)) << c.id;
        detail->Hide();
    }
    // A tap on the dimmed background closes it.
    detail->SetDataAndJustShowInfo(*ItemDatabase::Get().GetItemInfo(Id(EquipType::Armor, 1), R::Normal));
    Cool();
    TapAt({30, 30});
    EXPECT_FALSE(detail->IsShown());
}

TEST_F(EquipmentScreen, TheHerosStatsFollowWhatHeWearsAndTheLevels) {
    // Reads the labels anew on each call, so the same helper serves before and after the change.
    auto stats = [&] {
        std::vector<std::string> out;
        for (auto* t : screen->textPlayerStat) out.push_back(t->text());
        return out;
    };
    Open();
    EXPECT_EQ(stats(), (std::vector<std::string>{"5.0", "0.0", "100", "3.0%", "0.0%", "200.0", "0.0", "0.0%"}));

    // A Unique tier-6 glove (26.82 attack, 3.75 % critical rate, 75 shield HP) in a slot of level 1
    // (attack + 1), and the shield at level 4 (230 HP, 2.0 defence).
    Hold({{Id(EquipType::Glove, 6), R::Unique}});
    hero->nPlayerEquipUpgradeValue[1] = 1;
    hero->nPlayerShieldLevel = 4;
    screen->Redraw();
    TapCell(0);
    TapDetail("objectInventoryItemButtons/buttonEquip");
    // Attack is 5 + 26.82 + 1 = 32.82, HP 100 + 230 + 75 = 405 and the critical rate 3 + 3.75 =
    // 6.75 %, each shown rounded. The defence of 2.0 comes from the shield alone.
    EXPECT_EQ(stats(), (std::vector<std::string>{"32.8", "2.0", "405", "6.8%", "0.0%", "200.0", "0.0", "0.0%"}));
}

TEST_F(EquipmentScreen, HelpOpensThePlayerNoticeOverTheScreen) {
    Open();
    TapScreen("buttonHelp");
    NoticeUI* notice = hub->noticeUI;
    ASSERT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->textNotice->text(), engine::L("플레이어 정보 안내"));
    // Its close button is on top, so the tap reaches it.
    Cool();
    TapIn(notice->gameObject(), "buttonClose");
    EXPECT_FALSE(notice->IsShown());
    EXPECT_TRUE(screen->IsShown());
}

// Calls Show and Hide directly and switches the tutorial off before each, so that IsShowing tells
// what that one call did. At steps 5 and 22 neither call may start it.
TEST_F(EquipmentScreen, TheTutorialSpeaksWhenTheScreenOpensAtStepSixAndClosesAtStepEight) {
    struct Case {
        int step;
        bool onOpen;
        bool onClose;
    };
    const Case cases[] = {{5, false, false}, {6, true, false}, {8, false, true}, {22, false, false}};
    for (const Case& c : cases) {
        hub->nTutorialTalkIndex = c.step;
        hub->tutorialManager->gameObject()->SetActive(false);
        screen->Show();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onOpen) << "step " << c.step;
        // At step 6 the talk is still up from Show; left on, it would be mistaken for one started
        // by Hide.
        hub->tutorialManager->gameObject()->SetActive(false);
        screen->Hide();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onClose) << "step " << c.step;
    }
    hub->tutorialManager->gameObject()->SetActive(false);
}

}  // namespace
