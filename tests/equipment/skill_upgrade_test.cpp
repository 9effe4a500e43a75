// The skill upgrade screen with a logged-in player over the embedded back end: what it shows for
// each skill, what a purchase takes from the server's balances, the refusals, the busy flag, the
// tutorial hooks, and the levels kept in the record and used by the battle.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "battle/Player.h"
#include "data/PlayerSkillData.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "content/daily_fixture.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/script/ScriptRunner.h"
#include "equipment/SkillUpgradeUI.h"

namespace {

// Name of the window's root object; the paths used below are looked up under it.
constexpr const char* kWindow = "skillUpgradeUI";

// Skills and milestones are numbered from 0 in these paths, while the levels on screen start at 1.
std::string SkillButton(int skill) { return "transformContents/skillUpgradeButton_" + std::to_string(skill); }
std::string Milestone(const std::string& panel, int n) {
    return panel + "/transformDesSlotContents/skillUpgradeEffectDesSlot_" + std::to_string(n);
}

class SkillUpgrade : public DailyScene {
protected:
    void SetUp() override {
        DailyScene::SetUp();
        // Belongs to the hub of the running game. A test that starts the game again has to fetch
        // it anew.
        ui = hub->skillUpgradeUI;
        ASSERT_NE(ui, nullptr);
    }

    // Through the home screen's button.
    void Open() {
        Cool();
        Tap("buttonPlayerSkillUpgrade");
        ASSERT_TRUE(ui->IsShown());
    }
    void Press(const std::string& path) {
        // Waits out the touch guard first, or a press right after another one would be ignored.
        Cool();
        TapIn(kWindow, path);
    }
    std::string Text(const std::string& path) const { return TextIn(kWindow, path); }
    bool Shows(const std::string& path) const { return ShownIn(kWindow, path); }
    // The four milestone locks of a panel, "1" for locked.
    std::string Locks(const std::string& panel) const {
        // Digit n stands for the milestone at level 10 * (n + 1), so level 20 reads "0011": 10 and
        // 20 are reached, 30 and 40 still locked.
        std::string out;
        for (int n = 0; n < 4; ++n) {
            engine::GameObject* lock = In(kWindow, Milestone(panel, n) + "/objectLock");
            out += lock && lock->activeSelf() ? "1" : "0";
        }
        return out;
    }
    // True at once if the press was turned down before the flag went up, so a test that needs a
    // purchase must also check the level or the balances.
    bool Finished() { return RunUntil([&] { return !ui->bIsUpgrading; }); }

    // The back end holds exactly `n`.
    void Hold(CurrencyType t, int n) {
        // Moves the balance by the difference only: from 300 to 200 it subtracts 100, and if both
        // are equal it sends nothing. The hub's own copy is set at the end, so server and screen
        // agree until a test sets them apart.
        const int now = ServerBalance(t);
        if (n > now) Grant(t, n - now);
        if (n < now) {
            // Three states are needed: no answer yet, refused and done. The callback writes to
            // this local by reference, so the function has to wait for the answer before it
            // returns.
            std::optional<bool> ok;
            hub->SubCurrency(t, now - n, [&](bool r) { ok = r; });
            ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
            ASSERT_TRUE(*ok);
        }
        ASSERT_EQ(ServerBalance(t), n);
        *hub->CachedBalance(t) = n;
    }

    SkillUpgradeUI* ui = nullptr;
};

TEST_F(SkillUpgrade, ANewPlayerSeesThreeOpenSkillsAndTheLevelsThatOpenTheOthers) {
    Open();
    // The first three are open from the start and have no level to show.
    const char* const openAt[10] = {"", "", "", "Lv5", "Lv7", "Lv9", "Lv12", "Lv15", "Lv18", "Lv20"};
    for (int skill = 0; skill < 10; ++skill) {
        const bool locked = skill >= 3;
        EXPECT_EQ(Text(SkillButton(skill) + "/textLevel"), "Lv1") << skill;
        EXPECT_EQ(Shows(SkillButton(skill) + "/objectLock"), locked) << skill;
        if (locked) {
            EXPECT_EQ(Text(SkillButton(skill) + "/objectLock/textOpenLevel"), openAt[skill]) << skill;
        }
    }
    // Arrow is selected; a locked skill's button changes nothing.
    EXPECT_EQ(ui->nCurSelectIndex, 0);
    // Skill 3 opens at level 5, so its press must leave Arrow selected.
    Press(SkillButton(3));
    EXPECT_EQ(ui->nCurSelectIndex, 0);
    EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSkillDamage"), "ATK + 10");
    EXPECT_EQ(Text(Milestone("skillUpgradeInfoCurrent", 0) + "/textEffectDes"), "Multi-shot unlocked");
    EXPECT_EQ(Text(Milestone("skillUpgradeInfoCurrent", 1) + "/textEffectDes"), "Damage +10%");
    Press(SkillButton(1));
    EXPECT_EQ(ui->nCurSelectIndex, 1);
    EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSkillDamage"), "ATK + 12");  // Bullet at level 1
    // The back key closes the screen.
    Back();
    EXPECT_FALSE(ui->IsShown());
}

TEST_F(SkillUpgrade, EachSkillShowsItsLevelsDamageMilestonesAndPrice) {
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    struct Case {
        int skill;
        int level;
        const char* damage;  // null: not checked
        const char* nextDamage;
        const char* currentLocks;
        const char* nextLocks;
        const char* gold;
        const char* stones;
    };
    // The gold prices fit 6 * L * (L + 1) + 100 and the stones L * (L + 11): level 20 costs 2520 +
    // 100 = 2620 gold and 20 * 31 = 620 stones. Each balance turns red by itself, so at level 10
    // only the stones do, with 200 held and 210 needed. At level 9 the next panel already shows
    // the first milestone open, because it describes level 10.
    const Case cases[] = {
        {0, 1, "ATK + 10", "ATK + 13", "1111", "1111", "1,000 / 112", "200 / 12"},
        {0, 2, "ATK + 13", "ATK + 16", "1111", "1111", "1,000 / 136", "200 / 26"},
        {0, 9, "ATK + 37", "ATK + 42", "1111", "0111", "1,000 / 640", "200 / 180"},
        {0, 20, "ATK + 98", "ATK + 105", "0011", "0011", "<color=red>1,000</color> / 2,620", "<color=red>200</color> / 620"},
        {0, 45, nullptr, nullptr, "0000", "0000", "<color=red>1,000</color> / 12,520", "<color=red>200</color> / 2,520"},
        {1, 2, "ATK + 15", "ATK + 18", "1111", "1111", "1,000 / 136", "200 / 26"},
        {2, 1, "ATK + 6", "ATK + 9", "1111", "1111", "1,000 / 112", "200 / 12"},
        {3, 30, "ATK + 261", "ATK + 273", "0001", "0001", "<color=red>1,000</color> / 5,680", "<color=red>200</color> / 1,230"},
        {4, 7, "ATK + 60", "ATK + 68", "1111", "1111", "1,000 / 436", "200 / 126"},
        {5, 9, "ATK + 45", "ATK + 49", "1111", "0111", "1,000 / 640", "200 / 180"},
        {6, 12, "ATK + 173", "ATK + 188", "0111", "0111", "<color=red>1,000</color> / 1,036", "<color=red>200</color> / 276"},
        {7, 15, "ATK + 104", "ATK + 112", "0111", "0111", "<color=red>1,000</color> / 1,540", "<color=red>200</color> / 390"},
        {8, 18, "ATK + 163", "ATK + 173", "0111", "0111", "<color=red>1,000</color> / 2,152", "<color=red>200</color> / 522"},
        {9, 10, "ATK + 126", "ATK + 138", "0111", "0111", "1,000 / 760", "<color=red>200</color> / 210"},
    };
    // A locked skill cannot be selected, so all are opened before the screen is shown.
    std::fill(hub->bIsOpenSkill.begin(), hub->bIsOpenSkill.end(), true);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " at level " + std::to_string(c.level));
        // Set only in the hub; the panels work from this value and need no purchase to reach it.
        hub->nPlayerSkillLevel[static_cast<size_t>(c.skill)] = c.level;
        ui->SetData();
        Press(SkillButton(c.skill == 0 ? 1 : 0));  // away and back: the press redraws the panels
        Press(SkillButton(c.skill));
        ASSERT_EQ(ui->nCurSelectIndex, c.skill);
        const std::string level = "Lv" + std::to_string(c.level);
        EXPECT_EQ(Text(SkillButton(c.skill) + "/textLevel"), level);
        EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSKillCurLevel"), level);
        // The second panel always describes the level after the current one, and so do its damage
        // and locks.
        EXPECT_EQ(Text("skillUpgradeInfoNext/textSKillCurLevel"), "Lv" + std::to_string(c.level + 1));
        if (c.damage) {
            EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSkillDamage"), c.damage);
            EXPECT_EQ(Text("skillUpgradeInfoNext/textSkillDamage"), c.nextDamage);
        }
        EXPECT_EQ(Locks("skillUpgradeInfoCurrent"), c.currentLocks);
        EXPECT_EQ(Locks("skillUpgradeInfoNext"), c.nextLocks);
        EXPECT_EQ(Text("textNeedGold"), c.gold);
        EXPECT_EQ(Text("textNeedSkillUpgradeStone"), c.stones);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(Text(Milestone("skillUpgradeInfoNext", n) + "/textEffectNeedLevel"), "Lv" + std::to_string(10 * (n + 1)));
            // The source table is Korean, so the expected text is its translation for this skill
            // and milestone.
            EXPECT_EQ(Text(Milestone("skillUpgradeInfoNext", n) + "/textEffectDes"),
                      En(PlayerSkillData::strSkillLevelEffectDesKr[static_cast<size_t>(c.skill)][static_cast<size_t>(n)].c_str()));
        }
    }
}

TEST_F(SkillUpgrade, TheFiveAndTenLevelButtonsShowOnlyWhatTheBalancesPay) {
    struct Case {
        int level;
        int gold;
        int stones;
        bool five;
        bool ten;
    };
    // A bundle costs the sum of its single steps. Five levels from 1 are 112 + 136 + 172 + 220 +
    // 280 = 920 gold and 12 + 26 + 42 + 60 + 80 = 220 stones. One less of either hides the button,
    // and ten levels are judged separately from five.
    const Case cases[] = {
        {1, 920, 220, true, false},   {1, 920, 219, false, false}, {1, 919, 220, false, false},
        {1, 3640, 990, true, true},   {1, 3639, 990, true, false}, {5, 2240, 640, true, false},
        {5, 7480, 2030, true, true},  {5, 7480, 2029, true, false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.gold) + " gold, " +
                     std::to_string(c.stones) + " stones");
        hub->nPlayerSkillLevel[0] = c.level;
        // Only the hub's copies are changed: the buttons follow what the screen believes, and the
        // server is asked when a purchase is made.
        hub->nCurGold = c.gold;
        hub->nCurSkillUpgradeStone = c.stones;
        // Selecting the skill again redraws the buttons for the new numbers.
        ui->SelectSkill(0);
        EXPECT_EQ(Shows("buttonUpgrade_Five"), c.five);
        EXPECT_EQ(Shows("buttonUpgrade_Ten"), c.ten);
    }
}

TEST_F(SkillUpgrade, APurchaseTakesExactlyItsPriceFromTheServerAndRaisesTheLevel) {
    // Enough for all three purchases together, which take 112 + 3640 + 2240 = 5992 gold and 12 +
    // 990 + 640 = 1642 stones.
    Hold(CurrencyType::Gold, 20000);
    Hold(CurrencyType::SkillUpgradeStone, 5000);
    // Starts this skill at 5, so its five levels cost the steps from 5 to 9 and end at 10.
    hub->nPlayerSkillLevel[2] = 5;
    struct Case {
        int skill;
        const char* button;
        int levelAfter;
        int gold;
        int stones;
    };
    const Case cases[] = {
        {0, "buttonUpgrade", 2, 112, 12},
        {1, "buttonUpgrade_Ten", 11, 3640, 990},
        {2, "buttonUpgrade_Five", 10, 2240, 640},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(SkillButton(c.skill));
        // Read anew for every case, because the earlier ones have already spent from the same
        // balance.
        const int gold = ServerBalance(CurrencyType::Gold);
        const int stones = ServerBalance(CurrencyType::SkillUpgradeStone);
        const int spent = hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)];
        Press(c.button);
        ASSERT_TRUE(Finished());
        EXPECT_EQ(hub->nPlayerSkillLevel[static_cast<size_t>(c.skill)], c.levelAfter);
        // The server and the hub's copy are compared separately: a purchase that updates only one
        // of them would show up here.
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold - c.gold);
        EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), stones - c.stones);
        EXPECT_EQ(hub->nCurGold, gold - c.gold);
        EXPECT_EQ(hub->nCurSkillUpgradeStone, stones - c.stones);
        // This mission counts the gold spent, not the number of purchases, so it rises by the full
        // price.
        EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)], spent + c.gold);
        const std::string level = "Lv" + std::to_string(c.levelAfter);
        EXPECT_EQ(Text(SkillButton(c.skill) + "/textLevel"), level);
        EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSKillCurLevel"), level);
        EXPECT_TRUE(ui->particleUpgradeEffect->isPlaying());
        EXPECT_TRUE(PopUps().empty());
    }
}

TEST_F(SkillUpgrade, ShortBalancesOnTheServerAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        int gold;
        int stones;
        bool staleScreen;  // the screen believes in plenty and offers five levels
        const char* button;
        const char* goldText;  // after the refusal's read
        const char* stoneText;
    };
    // The middle two cases miss the price of 112 gold and 12 stones by one. In the last the server
    // holds just as little, but the screen is told otherwise, so it offers the five-level button.
    const Case cases[] = {
        {"nothing at all", 0, 0, false, "buttonUpgrade", "<color=red>0</color> / 112", "<color=red>0</color> / 12"},
        {"one gold short", 111, 12, false, "buttonUpgrade", "<color=red>111</color> / 112", "12 / 12"},
        {"one stone short", 112, 11, false, "buttonUpgrade", "112 / 112", "<color=red>11</color> / 12"},
        {"a stale screen", 112, 11, true, "buttonUpgrade_Five", "112 / 112", "<color=red>11</color> / 12"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(CurrencyType::Gold, c.gold);
        Hold(CurrencyType::SkillUpgradeStone, c.stones);
        // Only the hub's copies are raised, after Hold() made them match the server.
        if (c.staleScreen) hub->nCurGold = hub->nCurSkillUpgradeStone = 100000;
        ui->SelectSkill(0);
        Press(c.button);
        ASSERT_TRUE(Finished());
        EXPECT_EQ(LastPopUp(), En("재료가 부족합니다."));
        EXPECT_EQ(hub->nPlayerSkillLevel[0], 1);
        // Gold must stay whole even where it would have been enough and only the stones are short.
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), c.gold);
        EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), c.stones);
        // The texts show the server's numbers and no longer the 100000: the refusal came from a
        // fresh read that also corrected the screen.
        EXPECT_EQ(Text("textNeedGold"), c.goldText);
        EXPECT_EQ(Text("textNeedSkillUpgradeStone"), c.stoneText);
        // With the true balance back, the bundle is out of reach and its button goes away.
        EXPECT_FALSE(Shows("buttonUpgrade_Five"));
        CloseAllPopUps();
    }
    // Refused, the screen closes at once.
    Press("buttonBack");
    EXPECT_FALSE(ui->IsShown());
}

TEST_F(SkillUpgrade, TheTopLevelIsRefusedWithoutAsking) {
    // The step from the top level would cost more gold than an int balance holds.
    EXPECT_EQ(SkillUpgradeUI::kMaxSkillLevel, 18919);
    // 6 * 18918 * 18919 + 100 = 2147457952 still fits under 2147483647. The next step would be
    // 2147684980, so the price has to be computed in a type wider than int for this comparison to
    // hold.
    EXPECT_EQ(SkillUpgradeUI::LevelPrice(18918).gold, 2147457952);
    EXPECT_GT(SkillUpgradeUI::LevelPrice(18919).gold, INT_MAX);
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    Open();
    // The second level, 1073741824, lies far beyond the top. It must be treated like the top and
    // neither priced nor changed.
    for (int level : {SkillUpgradeUI::kMaxSkillLevel, 1 << 30}) {
        SCOPED_TRACE(level);
        hub->nPlayerSkillLevel[0] = level;
        // The screen is made as rich as it can be, so a refusal cannot come from a lack of money.
        hub->nCurGold = INT_MAX;
        hub->nCurSkillUpgradeStone = INT_MAX;
        ui->SelectSkill(0);
        const std::string shown = "Lv" + std::to_string(level);
        EXPECT_EQ(Text("skillUpgradeInfoCurrent/textSKillCurLevel"), shown);
        // There is no next level, so both panels show the same one and the price is a dash.
        EXPECT_EQ(Text("skillUpgradeInfoNext/textSKillCurLevel"), shown);
        EXPECT_EQ(Text("textNeedGold"), "2,147,483,647 / -");
        EXPECT_FALSE(Shows("buttonUpgrade_Five"));
        EXPECT_FALSE(Shows("buttonUpgrade_Ten"));
        Press("buttonUpgrade");
        // Checked right after the press, without waiting: the flag must not go up at all, since no
        // request is to be sent.
        EXPECT_FALSE(ui->bIsUpgrading);
        EXPECT_EQ(LastPopUp(), En("이미 최대 레벨입니다."));
        CloseAllPopUps();
        EXPECT_EQ(hub->nPlayerSkillLevel[0], level);
        Cool();
        // Called directly, because the button for it is hidden. The bundle has to check the limit
        // itself.
        ui->MultiUpgrade(5);
        EXPECT_FALSE(ui->bIsUpgrading);
    }
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000);
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 200);
    // One below the top, one level is sold and reaches it; five are not.
    hub->nPlayerSkillLevel[0] = SkillUpgradeUI::kMaxSkillLevel - 1;
    ui->SelectSkill(0);
    EXPECT_FALSE(Shows("buttonUpgrade_Five"));
    EXPECT_FALSE(Shows("buttonUpgrade_Ten"));
    EXPECT_EQ(Text("skillUpgradeInfoNext/textSKillCurLevel"), "Lv" + std::to_string(SkillUpgradeUI::kMaxSkillLevel));
    // Pressed past their hidden buttons, five and ten levels from there buy nothing.
    for (int count : {5, 10}) {
        SCOPED_TRACE(count);
        Cool();
        ui->MultiUpgrade(count);
        EXPECT_FALSE(ui->bIsUpgrading);
        // Leaves time for a late answer, so a purchase started by mistake would still show in the
        // level.
        Settle(0.5);
        EXPECT_EQ(hub->nPlayerSkillLevel[0], SkillUpgradeUI::kMaxSkillLevel - 1);
    }
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000);
}

TEST_F(SkillUpgrade, ASecondPressWhileOnePurchaseIsPaidDoesNothing) {
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    Open();
    // Set after Hold(), whose own subtraction would otherwise take it.
    Op().AddFault({"/Inventory/SubtractInventoryItems", 0, 1500, false, 1});  // the gold's answer waits
    Press("buttonUpgrade");
    // Fatal, because every try below means something only while the first purchase is still
    // waiting.
    ASSERT_TRUE(ui->bIsUpgrading);
    // Every way in again, each past the touch guard, while the answer has not come.
    hub->fTouchCoolDown = 0;
    engine::GameObject* button = In(kWindow, "buttonUpgrade");
    TapAt(button->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    hub->fTouchCoolDown = 0;
    ui->PushUpgrade();
    hub->fTouchCoolDown = 0;
    ui->MultiUpgrade(5);
    ui->SelectSkill(1);
    // The choice is frozen too; otherwise the level could be added to a skill other than the one
    // paid for.
    EXPECT_EQ(ui->nCurSelectIndex, 0);
    // Neither a direct call nor the back key may close the screen now.
    ui->Hide();
    Back();
    // Shows that all the tries fell into the waiting time. Had the answer come earlier, the checks
    // above would prove nothing.
    ASSERT_TRUE(ui->bIsUpgrading) << "the answer came too early for this test";
    EXPECT_TRUE(ui->IsShown()) << "a paid purchase keeps the screen open";
    ASSERT_TRUE(Finished());
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 2);
    // One price for one level, although the button was pressed again and a bundle was asked for.
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000 - 112);
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 200 - 12);
    // The same key that was ignored during the payment works again once it is over.
    Back();
    EXPECT_FALSE(ui->IsShown());
}

TEST_F(SkillUpgrade, StonesRefusedAfterTheGoldGiveTheGoldBack) {
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    const int spent = hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)];
    Open();
    // The gold's answer waits; once its fault is taken, the stones' subtraction is refused.
    Op().AddFault({"/Inventory/SubtractInventoryItems", 0, 1500, false, 1});
    Press("buttonUpgrade");
    // Both subtractions use the same route and the gold goes first. Setting the second fault
    // before the first is used up could hit the gold instead of the stones.
    ASSERT_TRUE(RunUntil([&] { return Op().Faults().empty(); }));
    Op().AddFault({"/Inventory/SubtractInventoryItems", 1000, 0, false, 1});
    ASSERT_TRUE(Finished());
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 1);
    // The gold had already been taken, so the full 1000 means that it was paid back on the server
    // as well as on the screen.
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000);
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 200);
    EXPECT_EQ(hub->nCurGold, 1000);
    // Gold that was returned does not count as spent.
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::SpendGold_2000)], spent);
    EXPECT_EQ(Text("textNeedGold"), "1,000 / 112");
    // The screen is usable again: the next press buys the level.
    Press("buttonUpgrade");
    ASSERT_TRUE(Finished());
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 2);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000 - 112);
}

TEST_F(SkillUpgrade, AFailedBalanceReadSpendsNothingAndLeavesTheScreenClosable) {
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    Open();
    // The purchase reads the balances before it takes anything, so a fault there must stop it with
    // nothing to pay back. It is set last, so that the read it hits is the one made by the press.
    Op().AddFault({"/Inventory/GetInventoryItems", 1000, 0, false, 1});
    Press("buttonUpgrade");
    ASSERT_TRUE(Finished());
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 1);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 1000);
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 200);
    // Hide() is ignored while a purchase runs, so closing here also shows that the busy flag was
    // cleared after the error.
    ui->Hide();
    EXPECT_FALSE(ui->IsShown());
}

TEST_F(SkillUpgrade, TheTutorialSpeaksWhenTheScreenOpensAtStepElevenAndClosesAtStepTwelve) {
    struct Case {
        int step;
        bool onOpen;
        bool onClose;
    };
    // Step 11 speaks only on opening and step 12 only on closing. The steps on either side make
    // sure that neither condition is wider than that.
    const Case cases[] = {{10, false, false}, {11, true, false}, {12, false, true}, {13, false, false}, {22, false, false}};
    for (const Case& c : cases) {
        hub->nTutorialTalkIndex = c.step;
        // Switched off before each call, so that IsShowing() tells only what that call did.
        hub->tutorialManager->gameObject()->SetActive(false);
        ui->Show();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onOpen) << "step " << c.step;
        hub->tutorialManager->gameObject()->SetActive(false);
        ui->Hide();
        EXPECT_EQ(hub->tutorialManager->IsShowing(), c.onClose) << "step " << c.step;
    }
    hub->tutorialManager->gameObject()->SetActive(false);
}

// Everything up to the running fight.
constexpr const char* kToTheFight = R"(
tap objectStageSelectButton
until stageScene active 2
wait 0.5
tap buttonStageInfo
until stageInfoUI active 2
wait 0.5
tap buttonStageStartButton
until buttonGameSpeed active 10
)";

TEST_F(SkillUpgrade, TheLevelIsSavedRestoredAndUsedByTheBattle) {
    Hold(CurrencyType::Gold, 1000);
    Hold(CurrencyType::SkillUpgradeStone, 200);
    Open();
    Press("buttonUpgrade");
    ASSERT_TRUE(Finished());
    ASSERT_EQ(hub->nPlayerSkillLevel[0], 2);
    // The new level has to be stored before the restart, or the game would come back with the
    // older record.
    ASSERT_TRUE(SavesDone());

    // The game started again on this device: it logs the account in by itself.
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    CloseAllPopUps();
    ASSERT_TRUE(SavesDone());
    // The restart built a new hub, so the pointer taken in SetUp() no longer belongs to the
    // running game.
    ui = hub->skillUpgradeUI;
    EXPECT_EQ(hub->nPlayerSkillLevel[0], 2);
    Open();
    EXPECT_EQ(Text(SkillButton(0) + "/textLevel"), "Lv2");
    // Only the skill that was bought comes back raised.
    EXPECT_EQ(Text(SkillButton(1) + "/textLevel"), "Lv1");
    Press("buttonHome");
    ASSERT_FALSE(ui->IsShown());

    // The hero's Arrow in the fight is the level-2 skill.
    hub->nTutorialTalkIndex = 22;  // past the guided first stage
    Cool();
    engine::ScriptResult r = engine::ScriptRunner::RunText(kToTheFight);
    ASSERT_TRUE(r.passed) << r.FailureMessage();
    // Fatal, because the next line reads element 0.
    ASSERT_FALSE(hub->player->listPlayerSkill.empty());
    const PlayerSkillData& arrow = *hub->player->listPlayerSkill[0];
    EXPECT_EQ(arrow.ePlayerSkillType, PlayerSkillType::Arrow);
    EXPECT_EQ(arrow.nSkillLevel, 2);
    // The battle works with the unrounded value: 12.74 here is what the upgrade screen shows as
    // "ATK + 13" at level 2.
    EXPECT_NEAR(arrow.fSkillDamage, 12.74f, 0.005f);
}

}  // namespace
