// The lucky roulette over the embedded back end: the free spin, paid single and ten spins, the
// daily count, the weighted pick, boxes opened into equipment and prizes merged.
#include "shop_scene_fixture.h"

#include "content/RouletteUI.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"

namespace {

// Plays the roulette window through free, paid and refused spins, and tests the weighted pick and
// the merging of prizes by themselves. The scene tests set the daily count and the free flag on
// hub, open the window, spin, wait for the wheel to stop and then compare the reward pop-up with
// the balances on the back end. The two plain tests at the end need no scene and call the static
// functions with fixed input.
class Roulette : public ShopScene {
protected:
    RouletteUI* ui() const { return hub->rouletteUI; }
    void Open() {
        Cool();
        Tap("buttonLuckyRoulette");
        ASSERT_TRUE(Shown("rouletteUI"));
    }
    std::string CountText() const { return ui()->textDailyRouletteCountLeft->text(); }
    int PetExpOn(const std::vector<Item>& items) const {
        int n = 0;
        for (const Item& i : items) n += i.nItemID == 90003 ? i.nItemCount : 0;
        return n;
    }
};

TEST_F(Roulette, TheFreeSpinCostsNothingTurnsTheWheelAndShowsThePrizeWhenItStops) {
    hub->nDailyRouletteCount = 1;
    hub->bIsCanFreeRoulette = true;
    Open();
    EXPECT_TRUE(ui()->objectFree->activeSelf());
    EXPECT_FALSE(ui()->objectPrice->activeSelf());
    EXPECT_EQ(CountText(), "Spins left today : 1");
    EXPECT_FALSE(Interactable("buttonRoulette_Ten"));
    Cool();
    Tap("buttonRoulette_One");
    ASSERT_TRUE(ui()->bIsRunning);
    EXPECT_FALSE(hub->bIsCanFreeRoulette);
    // A free spin leaves the daily count alone; only the flag is used up, and the price takes the
    // place of the free label at once.
    EXPECT_EQ(hub->nDailyRouletteCount, 1);
    EXPECT_TRUE(ui()->objectPrice->activeSelf());
    // It refuses to close while the wheel turns.
    Back();
    EXPECT_TRUE(Shown("rouletteUI"));
    // The prize stays hidden while the wheel turns, so the pop-up cannot give the result away
    // early.
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsRunning; }, 5));
    ASSERT_TRUE(hub->missionRewardUI->bIsActive);
    const Item prize = ui()->itemDisplay;
    int section = -1;
    // An equipment box's prize is the item it opened to: its section is the box of its tier.
    for (int i = 0; i < RouletteUI::kSectionCount; ++i) {
        const Item& s = ui()->listItem[static_cast<size_t>(i)];
        // Equipment is matched by tier because the box's own id is gone once it has opened; other
        // prizes need both id and count, as one currency may fill several sections with different
        // amounts.
        if (prize.IsEquipment() ? s.IsBox() && s.nItemTier == prize.nItemTier
                                : s.nItemID == prize.nItemID && s.nItemCount == prize.nItemCount)
            section = i;
    }
    // Also guards the angle lookup below, which must not be given -1.
    ASSERT_GE(section, 0) << "prize " << prize.nItemID << " x" << prize.nItemCount;
    EXPECT_FLOAT_EQ(ui()->rouletteWheel->localRotation(), ui()->TargetAngle(section));
    EXPECT_EQ(RewardCounts(), std::vector<int>{prize.nItemCount});
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 0);
    if (prize.nItemID == 90003) { EXPECT_EQ(ServerBalance(CurrencyType::PetExp), prize.nItemCount); }
    if (prize.IsEquipment()) { EXPECT_EQ(hub->inventory->itemList.size(), 1u); }
}

TEST_F(Roulette, TenSpinsCostTwentyThousandPointsAndUseUpTheDay) {
    hub->nDailyRouletteCount = 10;
    hub->bIsCanFreeRoulette = false;
    Grant(CurrencyType::Point, 20000);
    Open();
    EXPECT_TRUE(Interactable("buttonRoulette_Ten"));
    Cool();
    Tap("buttonRoulette_Ten");
    // Both conditions are needed: the pop-up must be up and the spin coroutine done before counts
    // and balances are final.
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive && !ui()->bIsRunning; }));
    EXPECT_EQ(hub->nDailyRouletteCount, 0);
    EXPECT_FALSE(Interactable("buttonRoulette_Ten"));
    EXPECT_FALSE(Interactable("buttonRoulette_One"));
    EXPECT_EQ(CountText(), "Spins left today : 0");
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 0);
    // The mission counter takes the whole price of 20000, not one step for the purchase.
    EXPECT_EQ(Mission(MissionType::SpendPoint_1000), 20000);
    // The shown list is what was paid: its sums are the balances now held.
    int shownCards = 0;
    for (ItemSlot* s : hub->missionRewardUI->itemSlots) shownCards += s->gameObject()->activeSelf() ? 1 : 0;
    const std::vector<int> counts = RewardCounts();
    int total = 0;
    for (int c : counts) total += c;
    // The player starts with none of these goods, so what is held now came from the spins. Each
    // equipment item counts as one: 175 pet experience and two swords would give 177 on both
    // sides.
    const int held = ServerBalance(CurrencyType::PetExp) + ServerBalance(CurrencyType::UpgradeStone) +
                     ServerBalance(CurrencyType::SkillUpgradeStone) + ServerBalance(CurrencyType::ShieldUpgradeStone) +
                     static_cast<int>(hub->inventory->itemList.size());
    EXPECT_EQ(total, held);
    EXPECT_GE(shownCards, 1);
    // Equal currencies are merged into one card, so ten spins may show fewer than ten cards but
    // never more.
    EXPECT_LE(shownCards, 10);
    // The day's spins are used up: the free spin too needs a spin left.
    hub->bIsCanFreeRoulette = true;
    Tap("buttonOk");
    // Called directly because the button is disabled by now. The refusal must leave the free flag
    // set, or the player would lose the free spin without a turn.
    ui()->SpinRoulette(1);
    EXPECT_FALSE(ui()->bIsRunning);
    EXPECT_TRUE(hub->bIsCanFreeRoulette);
}

TEST_F(Roulette, ARefusedRequestChangesNothing) {
    struct Case {
        const char* what;
        int left;
        int points;
        int spins;
        const char* popUp;
    };
    const Case cases[] = {
        {"points short", 10, 2199, 1, "포인트가 부족합니다."},
        {"nine left, ten asked", 9, 20000, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->nDailyRouletteCount = c.left;
        hub->bIsCanFreeRoulette = false;
        // Points are only added, never taken away, so the cases must stand in rising order of
        // points: the second adds 17801 to the 2199 left by the first.
        if (const int have = ServerBalance(CurrencyType::Point); have < c.points) Grant(CurrencyType::Point, c.points - have);
        Open();
        ui()->SpinRoulette(c.spins);
        if (c.popUp) {
            ASSERT_TRUE(RunUntil([&] { return LastPopUp() == En(c.popUp); }));
            CloseAllPopUps();
        }
        // Gives a wrongly sent charge or grant time to arrive before the balances are read.
        Settle(0.5);
        EXPECT_FALSE(ui()->bIsRunning);
        EXPECT_EQ(hub->nDailyRouletteCount, c.left);
        EXPECT_EQ(ServerBalance(CurrencyType::Point), c.points);
        EXPECT_EQ(ServerBalance(CurrencyType::PetExp), 0);
        EXPECT_FALSE(hub->missionRewardUI->bIsActive);
        // The window must be closed again so that the next case can open it from the home screen.
        Back();
        ASSERT_FALSE(Shown("rouletteUI"));
    }
}

TEST_F(Roulette, TheNoticeDotFollowsTheFreeSpinAtEverySave) {
    hub->bIsCanFreeRoulette = true;
    hub->UpdateData();
    EXPECT_TRUE(ui()->objectNotice->activeSelf());
    hub->bIsCanFreeRoulette = false;
    hub->UpdateData();
    EXPECT_FALSE(ui()->objectNotice->activeSelf());
}

TEST(RouletteOdds, TheRollPicksTheFirstSectionWhoseRunningSumReachesIt) {
    // The running sums are 30, 50, 70, 90, 95, 98, 99 and 100. A roll equal to a sum still belongs
    // to that section, so 30 gives 0 and 30.001 gives 1, while 98.5 passes 98 and stops at 99,
    // section 6.
    const std::vector<float> p = {30, 20, 20, 20, 5, 3, 1, 1};
    const std::pair<float, int> cases[] = {{0, 0},   {30, 0},     {30.001f, 1}, {50, 1}, {90, 3},
                                           {90.5f, 4}, {95, 4}, {98.5f, 6},   {99.5f, 7}, {100, 7}};
    for (auto [r, section] : cases) EXPECT_EQ(RouletteUI::SectionForRoll(r, p), section) << r;
    // No sum reaches 101, and the pick falls back to section 0 instead of leaving the list.
    EXPECT_EQ(RouletteUI::SectionForRoll(101, p), 0);
}

TEST(RoulettePrizes, TenSpinsMergeCurrenciesAndKeepEveryEquipmentItem) {
    // Without the scene fixture the engine and the item table have to be built here, before the
    // first lookup.
    engine::Engine eng;
    ItemDatabase table;
    auto pet = [](int n) {
        Item i = *ItemDatabase::Get().GetItemInfo(90003);
        i.nItemCount = n;
        return i;
    };
    Item sword = ItemDatabase::Get().GetRandomTierItem(3)->ShallowCopy();
    // Four prizes become three: 50 and 125 join into 175 at the place of the first, while the two
    // identical swords stay separate entries.
    const std::vector<Item> merged = RouletteUI::MergePrizes({pet(50), sword, pet(125), sword});
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].nItemCount, 175);
    EXPECT_EQ(merged[1].nItemTier, 3);
    EXPECT_EQ(merged[2].nItemTier, 3);
    // The locale is shared by the whole process, so it is put back afterwards to keep later tests
    // from reading English text unexpectedly.
    const engine::Locale saved = engine::LocaleTable::Instance().GetLocale();
    engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
    EXPECT_EQ(RouletteSlotInfo::Describe(pet(50), 30), "Pet EXP 50 pcs\n(30.0%)");
    engine::LocaleTable::Instance().SetLocale(saved);
}

}  // namespace
