// The upgrade screen in the main scene without a back end: what it draws, its tabs and refusals.
// Purchases over the back end are in upgrade_purchase_test.cpp.
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "battle/Player.h"
#include "content/TutorialManager.h"
#include "core/PopUpUI.h"
#include "core/hub_fixture.h"
#include "engine/ui/Image.h"
#include "equipment/EquipItemSlot.h"
#include "data/Item.h"
#include "equipment/ItemEffectDesText.h"
#include "equipment/UpgradeEquipButton.h"
#include "equipment/UpgradeUI.h"

namespace {

// Drives the upgrade screen by taps and by direct calls, then compares what its widgets show, and
// the state left on the hub and player, with literal values. The fixture's Wear fills equipment
// slots, while the tests write levels, balances and tutorial steps straight into hub and hero
// before the screen is shown. Open and TapScreen go through real buttons and their touch guard;
// Show, PushTab and MultiUpgrade skip them where only the result matters. Lines and OpenPopUp turn
// the visible bonus lines and pop-ups into plain strings for comparison.
constexpr int kArmor = static_cast<int>(EquipType::Armor);
constexpr int kGlove = static_cast<int>(EquipType::Glove);
constexpr int kShoes = static_cast<int>(EquipType::Shoes);
constexpr int kNecklace = static_cast<int>(EquipType::Necklace);

class UpgradeScreen : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        // The locale is held both by the table and by the hub. Both are set to English because the
        // expected texts below are English literals.
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        hub->currentLocale = engine::Locale::English;
        screen = hub->upgradeUI;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to use a null screen.
        ASSERT_NE(screen, nullptr);
        hero = hub->player;
    }
    // The slot number serves as EquipType and as the index into both arrays. The slot's upgrade
    // level is separate and is not touched, so tests that need one set it themselves.
    void Wear(int slot, int tier, ItemRating rating = ItemRating::Normal) {
        hero->nEquipItemId[slot] = Item::EquipItemId(static_cast<EquipType>(slot), tier);
        hero->eEquipItemRating[slot] = rating;
    }
    void Open() {
        CoolForPurchase();
        Tap("buttonUpgrade");  // the home screen's
    }
    // Purchase buttons keep the touch guard for 0.5 s, longer than the fixture's Cool.
    void CoolForPurchase() { Frame(30); }
    // The path is looked up below the screen's own object, and the wait comes first so that a tap
    // is not swallowed by the guard left from the previous one.
    void TapScreen(const std::string& path) {
        CoolForPurchase();
        TapIn(screen->gameObject(), path);
    }
    // Returns the text of the first visible pop-up and an empty string when none is open. It
    // leaves the pop-up open, so it can be asked again; ClosePopUps is what dismisses it.
    std::string OpenPopUp() {
        for (auto* p : Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>())
            if (p->gameObject()->activeInHierarchy()) return p->textSentence->text();
        return {};
    }
    void ClosePopUps() {
        for (auto* p : Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>())
            if (p->gameObject()->activeInHierarchy()) p->PushNoOrOk();
        Frame();
    }
    // "name = value" of the shown lines of one side.
    static std::vector<std::string> Lines(const std::vector<ItemEffectDesText*>& side) {
        // Hidden lines are left out and the order of the slots is kept, so an empty result means
        // that no bonus is shown, and a comparison also checks the order.
        std::vector<std::string> out;
        for (ItemEffectDesText* l : side)
            if (l->gameObject()->activeInHierarchy())
                out.push_back(l->textEffectName->text() + " = " + l->textEffectValue->text());
        return out;
    }
    static std::string En(const char* key) { return engine::LocaleTable::Instance().Get(key, engine::Locale::English); }

    // Both pointers are borrowed from the hub in SetUp; the fixture never deletes them.
    UpgradeUI* screen = nullptr;
    Player* hero = nullptr;
};

TEST_F(UpgradeScreen, OpensOnlyWithAnItemEquipped) {
    Open();
    EXPECT_FALSE(screen->IsShown());
    // The first check ties the pop-up to its table key, the second pins the English wording, so a
    // changed translation fails here too.
    EXPECT_EQ(OpenPopUp(), En("장비를 장착한 이후에 이용할 수 있습니다."));
    EXPECT_EQ(OpenPopUp(), "Equip an item first to use this.");
    ClosePopUps();

    // With only the necklace worn, the necklace is selected; the other slots still show their
    // level, name and icon but cannot be chosen.
    Wear(kNecklace, 3, ItemRating::Rare);
    // Slot 0 has level 4 but no item, which proves that levels are shown from the player's record
    // whether or not something is worn.
    hero->nPlayerEquipUpgradeValue = {4, 0, 0, 0, 0, 2};
    Open();
    ASSERT_TRUE(screen->IsShown());
    EXPECT_EQ(screen->nCurTab, 0);
    EXPECT_EQ(screen->nCurSelectIndex, kNecklace);
    const char* names[6] = {"Armor Upgrade", "Gloves Upgrade", "Ring Upgrade", "Helmet Upgrade", "Shoes Upgrade",
                            "Necklace Upgrade"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        UpgradeEquipButton* b = screen->upgradeEquipButtons[i];
        EXPECT_EQ(b->textEquipName->text(), names[i]);
        EXPECT_EQ(b->textUpgradeLevel->text(), "Lv " + std::to_string(hero->nPlayerEquipUpgradeValue[i]));
        EXPECT_EQ(b->button->interactable(), i == kNecklace);
        // A worn slot shows its item's icon. An empty one falls back to (i + 1) * 10000, so slot 0
        // expects ItemIcon/10000 and slot 4 ItemIcon/50000.
        const int iconItem = i == kNecklace ? hero->nEquipItemId[i] : (i + 1) * 10000;
        ASSERT_NE(b->imageEquipIcon->sprite, nullptr);
        EXPECT_EQ(b->imageEquipIcon->sprite->path, "ItemIcon/" + std::to_string(iconItem));
    }
    // A slot that cannot be chosen keeps the selection.
    TapScreen("objectEquipmentUpgrade/upgradeEquipButton_0");
    EXPECT_EQ(screen->nCurSelectIndex, kNecklace);
    // These are the necklace's level 2 and the one after it. Had the tap moved the selection to
    // slot 0, the texts would come from level 4 instead.
    EXPECT_EQ(screen->equipItemSlot->textUpgrade->text(), "+2");
    EXPECT_EQ(screen->equipItemSlot_After->textUpgrade->text(), "+3");
    EXPECT_EQ(screen->equipItemSlot->textItemTier->text(), "T3");
    // Exactly one rating marker may be on, and for Rare it is the one at index 1.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(screen->equipItemSlot->objectItemSlotRating[r]->activeSelf(), r == 1);
    EXPECT_EQ(screen->textCurItemName->text(), screen->textCurItemName_After->text());
}

TEST_F(UpgradeScreen, EachSlotShowsItsOwnBonusesNowAndAfterTheNextLevel) {
    struct Case {
        int slot;
        int level;
        std::vector<std::string> now, after;
    };
    // Level 0 has no bonuses yet, hence the empty lists. Armor going from 6 to 7 gains 13 HP and
    // one meat at battle start, while its damage increase stays at 0.5 %: an unchanged bonus must
    // still be listed on the after side.
    const Case cases[] = {
        {kArmor, 0, {}, {"HP = + 10"}},
        {kGlove, 0, {}, {"ATK = + 1.0"}},
        {kShoes, 0, {}, {"Max Meat = + 1"}},
        {kArmor, 6, {"HP = + 66", "Damage Increase(%) = + 0.5 %", "Meat at Battle Start = + 1"},
         {"HP = + 79", "Damage Increase(%) = + 0.5 %", "Meat at Battle Start = + 2"}},
        {kGlove, 10, {"ATK = + 14.5", "Critical Rate = + 0.2 %", "Meat at Battle Start = + 3"},
         {"ATK = + 16.5", "Critical Rate = + 0.4 %", "Meat at Battle Start = + 3"}},
        {kNecklace, 10, {"Max Meat = + 10", "Meat Speed = + 0.5", "Meat at Battle Start = + 3"},
         {"Max Meat = + 12", "Meat Speed = + 1.0", "Meat at Battle Start = + 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " level " + std::to_string(c.level));
        // Emptying all six slots with -1 leaves the case's item as the only one worn, so the
        // screen selects that slot and nothing carries over from the previous case.
        hero->nEquipItemId.assign(6, -1);
        Wear(c.slot, 1);
        hero->nPlayerEquipUpgradeValue.assign(6, 0);
        hero->nPlayerEquipUpgradeValue[c.slot] = c.level;
        screen->Show();
        EXPECT_EQ(Lines(screen->itemStatEffectDesTextSlot), c.now);
        EXPECT_EQ(Lines(screen->itemStatEffectDesTextSlot_After), c.after);
        screen->Hide();
    }
}

TEST_F(UpgradeScreen, PricesShowTheBalanceInRedOnlyWhereItFallsShort) {
    Wear(kArmor, 1);
    hero->nPlayerEquipUpgradeValue[kArmor] = 1;
    hub->nCurGold = 103;
    hub->nCurUpgradeStone = 10;
    hub->nCurShieldUpgradeStone = 1;
    hub->nPlayerLevel = 5;
    screen->Show();
    // Armor at level 1 needs 104 gold, one more than the player has, so only the balance is
    // wrapped in red and the price stays plain. The same 103 gold covers the shield's 100, where
    // the single stone falls short of 2.
    EXPECT_EQ(screen->textNeedGold->text(), "<color=red>103</color> / 104");
    EXPECT_EQ(screen->textNeedStone->text(), "10 / 4");
    TapScreen("transformTabContents/buttonTab_1");
    EXPECT_EQ(screen->textShieldNeedGold->text(), "103 / 100");
    EXPECT_EQ(screen->textShieldNeedStone->text(), "<color=red>1</color> / 2");
}

TEST_F(UpgradeScreen, TheShieldTabOpensAtAccountLevelFive) {
    Wear(kGlove, 1);
    // Level 4 is the last locked level, and 5 below is the first open one.
    hub->nPlayerLevel = 4;
    Open();
    EXPECT_TRUE(screen->objectLevelLock->activeSelf());
    TapScreen("transformTabContents/buttonTab_1");  // through the lock, which only covers
    EXPECT_EQ(screen->nCurTab, 0);
    EXPECT_TRUE(screen->objectEquipmentUpgrade->activeSelf());
    EXPECT_FALSE(screen->objectShieldUpgrade->activeSelf());

    Back();
    hub->nPlayerLevel = 5;
    Open();
    EXPECT_FALSE(screen->objectLevelLock->activeSelf());
    TapScreen("transformTabContents/buttonTab_1");
    EXPECT_EQ(screen->nCurTab, 1);
    EXPECT_FALSE(screen->objectEquipmentUpgrade->activeSelf());
    EXPECT_TRUE(screen->objectShieldUpgrade->activeSelf());
    // The focus marker is moved under the chosen tab's button, so its parent tells which tab is
    // highlighted.
    EXPECT_EQ(screen->objectFocus->transform()->parent(), screen->buttonTab[1]->transform());
    auto label = [&](int tab) { return screen->buttonTab[tab]->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>(); };
    EXPECT_EQ(label(1)->color, engine::Color(1, 0.7f, 0, 1));
    EXPECT_EQ(label(0)->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(screen->textCurShieldUpgrade->text(), "Shield+0");
    EXPECT_EQ(screen->textCurShieldUpgrade_After->text(), "Shield+1");
    // The icon number is one above the shield level: level 0 shows 1, and the top level 105 shows
    // 106 in the next test.
    EXPECT_EQ(screen->imageShieldIcon->sprite->path, "ShieldIcon/1");
    EXPECT_EQ(screen->imageShieldIcon_After->sprite->path, "ShieldIcon/2");
    EXPECT_EQ(Lines(screen->itemShieldStatEffectDesTextSlot), std::vector<std::string>{});
    // The inner parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma between the braces.
    EXPECT_EQ(Lines(screen->itemShieldStatEffectDesTextSlot_After),
              (std::vector<std::string>{"HP = + 50", "DEF = + 0.5"}));
}

TEST_F(UpgradeScreen, TheShieldStopsAtItsTopLevel) {
    Wear(kArmor, 1);
    hub->nPlayerLevel = 10;
    // Ample balances leave the top level as the only reason for a button to be hidden.
    hub->nCurGold = 100000000;
    hub->nCurShieldUpgradeStone = 100000;
    struct Case {
        int level;
        bool five, ten;
    };
    // The top is 105. From 95 ten levels land exactly on it, from 96 they would reach 106;
    // likewise five fit from 100 but not from 101.
    const Case cases[] = {{95, true, true}, {96, true, false}, {100, true, false}, {101, false, false}, {105, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        hero->nPlayerShieldLevel = c.level;
        screen->Show();
        screen->PushTab(1);
        EXPECT_EQ(screen->buttonShieldUpgrade_Five->gameObject()->activeSelf(), c.five);
        EXPECT_EQ(screen->buttonShieldUpgrade_Ten->gameObject()->activeSelf(), c.ten);
        screen->Hide();
    }
    // At the top both sides show the top level and its bonuses; a purchase is refused at once.
    hero->nPlayerShieldLevel = 105;
    Open();
    TapScreen("transformTabContents/buttonTab_1");
    EXPECT_EQ(screen->textCurShieldUpgrade->text(), "Shield+105");
    EXPECT_EQ(screen->textCurShieldUpgrade_After->text(), "Shield+105");
    EXPECT_EQ(screen->imageShieldIcon_After->sprite->path, "ShieldIcon/106");
    const std::vector<std::string> top{"HP = + 32550", "DEF = + 52.5", "Counter Damage = + 51.0"};
    EXPECT_EQ(Lines(screen->itemShieldStatEffectDesTextSlot), top);
    EXPECT_EQ(Lines(screen->itemShieldStatEffectDesTextSlot_After), top);
    TapScreen("objectShieldUpgrade/buttonShieldUpgrade");
    EXPECT_EQ(OpenPopUp(), "Already at the maximum upgrade.");
    EXPECT_FALSE(screen->IsUpgrading());
    ClosePopUps();
    // Five levels from 101 would pass the top: refused as well, even when started by hand.
    hero->nPlayerShieldLevel = 101;
    screen->PushTab(1);
    CoolForPurchase();
    // The five-level button is hidden at 101, so the call is made directly to show that
    // MultiUpgrade checks the limit itself. The level must stay at 101, not climb part of the way
    // to 105.
    screen->MultiUpgrade(5);
    EXPECT_EQ(OpenPopUp(), "Already at the maximum upgrade.");
    EXPECT_EQ(hero->nPlayerShieldLevel, 101);
    EXPECT_FALSE(screen->IsUpgrading());
}

TEST_F(UpgradeScreen, FiveAndTenLevelsAreOfferedWhenTheCachedBalancesCoverThem) {
    Wear(kArmor, 1);
    struct Case {
        int gold, stones;
        bool five, ten;
    };
    // From level 0: five cost 580 gold and 35 stones, ten 1660 and 145.
    const Case cases[] = {{579, 1000, false, false}, {580, 35, true, false}, {1660, 144, true, false},
                          {1660, 145, true, true}, {100000, 34, false, false}};
    // The rows sit on the edges: 579 gold is one short for five levels, 144 stones one short for
    // ten, and 34 stones hide both buttons however much gold there is.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.stones) + " stones");
        hub->nCurGold = c.gold;
        hub->nCurUpgradeStone = c.stones;
        screen->Show();
        EXPECT_EQ(screen->buttonUpgrade_Five->gameObject()->activeSelf(), c.five);
        EXPECT_EQ(screen->buttonUpgrade_Ten->gameObject()->activeSelf(), c.ten);
        screen->Hide();
    }
}

TEST_F(UpgradeScreen, TheTutorialSpeaksWhenTheScreenOpensAtStepNineAndClosesAtStepTen) {
    Wear(kArmor, 1);
    struct Case {
        int step;
        bool onOpen, onClose;
    };
    const Case cases[] = {{8, false, false}, {9, true, false}, {10, false, true}, {11, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        hub->nTutorialTalkIndex = c.step;
        // The tutorial is switched off before Show and again before Hide, so each check sees only
        // what that one call started.
        hub->tutorialManager->gameObject()->SetActive(false);
        screen->Show();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onOpen);
        hub->tutorialManager->gameObject()->SetActive(false);
        screen->Hide();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onClose);
    }
    hub->tutorialManager->gameObject()->SetActive(false);
}

TEST_F(UpgradeScreen, WithoutABackEndAPurchaseChangesNothingAndFreesTheScreen) {
    Wear(kArmor, 1);
    // Balances far above the price rule out a refusal for lack of funds.
    hub->nCurGold = 100000;
    hub->nCurUpgradeStone = 100000;
    Open();
    TapScreen("objectEquipmentUpgrade/objectUpgradePanel/buttonUpgrade");
    EXPECT_FALSE(screen->IsUpgrading());
    EXPECT_EQ(hero->nPlayerEquipUpgradeValue, std::vector<int>(6, 0));
    EXPECT_EQ(hub->nCurGold, 100000);
    // Going back has to work after the failed purchase; a screen still busy upgrading could trap
    // the player.
    Back();
    EXPECT_FALSE(screen->IsShown());
}

}  // namespace
