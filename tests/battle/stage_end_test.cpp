// How a stage ends: the shield's break and its defeat banner, the quota kill, one end per stage,
// and what the results pay for each.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "battle/Monster.h"
#include "data/StageDatabase.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "battle/VictoryAndFailUI.h"
#include "core/PoolManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A normal stage whose wave loop has been stopped, so that a test sets the state by hand.
struct RunningStage : BattleScene {
    // Index 22 is set before the start, and the 1.2 s let the start sequence reach bIsStageStart.
    // Only then is the wave coroutine stopped, so it can no longer spawn monsters or move the
    // counters under a test. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // constructor.
    explicit RunningStage(int stage = 0) {
        hub->nTutorialTalkIndex = 22;
        StartStage(stage);
        engine->Advance(1.2);
        hub->StopCoroutine(hub->coStageCoroutine);
        EXPECT_TRUE(hub->bIsStageStart);
    }
    // Takes a monster from the hub's pool as the wave loop's own would be, so its death feeds the
    // hunt count. The tests kill a level 1 monster with one hit of 1000.
    Monster* Spawn(int level) {
        auto* m = hub->poolManager->GetMonster()->GetComponent<Monster>();
        m->SetData(PetType::BrownBear, level, 10, false);
        m->transform()->SetPosition({5, 0, 0});
        return m;
    }
    // The full amount the stage table lists for an item, as the yardstick for what was paid. -1
    // tells a missing row from a row of zero.
    int RowCount(int id, int stage = 0) const {
        for (const Item& i : StageDatabase::Get().listStageResultInfo[static_cast<size_t>(stage)].listRewardItem)
            if (i.nItemID == id) return i.nItemCount;
        return -1;
    }
    // Reads the results window, so call it after the results have come up; before that there is
    // nothing of this stage to find.
    int EarnedCount(int id) const {
        for (const Item& i : hub->stageResultUI->EarnedItems())
            if (i.nItemID == id) return i.nItemCount;
        return -1;
    }
};

constexpr int kGold = 90000;
constexpr int kPetExp = 90003;

// Both ends of the id range count as boxes. A box row must not reach the player as it is: a loss
// drops it and a full win turns it into equipment.
bool HasBox(const std::vector<Item>& items) {
    for (const Item& i : items)
        if (i.nItemID >= 90004 && i.nItemID <= 90019) return true;
    return false;
}

}  // namespace

// Wave 4 is set by hand because the loop is stopped. The payment multiplies before it divides: a
// row of 25 gives 25 * 4 / 8 = 12, while 4 / 8 taken first would give 0.
TEST(StageEnd, ABrokenShieldShowsTheDefeatBannerThenPaysTheWavesPlayed) {
    RunningStage s;
    GameManager& hub = *s.hub;
    hub.nCurWave = 4;
    Monster* m = s.Spawn(5);
    s.player->nCurShieldHp = 1;
    s.player->HitShield(m, 50, 0, PropertyType::Fire);
    EXPECT_FALSE(hub.bIsStageStart);
    EXPECT_TRUE(hub.victoryAndFailUI->bIsActive);
    EXPECT_TRUE(hub.victoryAndFailUI->gameObject()->activeSelf());
    // The two advances bracket the banner's time: it is still up at 1.45 s and has given way to
    // the results by 1.55 s.
    s.engine->Advance(1.45);
    EXPECT_TRUE(hub.victoryAndFailUI->bIsActive);
    EXPECT_FALSE(hub.stageResultUI->gameObject()->activeSelf());
    s.engine->Advance(0.1);
    EXPECT_FALSE(hub.victoryAndFailUI->gameObject()->activeSelf());
    ASSERT_TRUE(hub.stageResultUI->gameObject()->activeSelf());
    EXPECT_FALSE(hub.bIsStageWon);
    EXPECT_EQ(hub.nPlayerMaxStage, 0);
    // Half of every row (4 of 8 waves), rounded down, and no equipment.
    EXPECT_EQ(s.EarnedCount(kGold), s.RowCount(kGold) * 4 / 8);
    EXPECT_EQ(s.EarnedCount(kPetExp), s.RowCount(kPetExp) * 4 / 8);
    EXPECT_FALSE(HasBox(hub.stageResultUI->EarnedItems()));
    EXPECT_EQ(hub.nCurGold, s.RowCount(kGold) * 4 / 8);
    // Further hits and kills after the end change nothing.
    s.player->HitShield(m, 50, 0, PropertyType::Fire);
    hub.AddHuntCount(false);
    EXPECT_EQ(hub.nCurRequiredHuntMonsterCount, 0);
}

TEST(StageEnd, TheQuotaKillWinsEvenBeforeTheWaveCounterPassesTheLastWave) {
    RunningStage s;
    GameManager& hub = *s.hub;
    hub.nCurWave = 7;  // the loop has spawned everything but not yet stepped past wave 7
    hub.bIsKillBoss = true;
    // One short of the quota, so the single kill below is the one that ends the stage.
    hub.nCurRequiredHuntMonsterCount = hub.nRequiredHuntMonsterCount - 1;
    Monster* m = s.Spawn(1);
    m->Hit(1000, 0, PropertyType::Fire, 0);
    EXPECT_TRUE(hub.bIsStageEnded);
    EXPECT_TRUE(hub.bIsStageWon);
    EXPECT_EQ(hub.nPlayerMaxStage, 1);
    EXPECT_TRUE(hub.bIsCanReceiveStageReward[0]);
    // The boss's taming offer stands between a won stage and its results, so it has to be passed
    // before the earned items are read.
    s.PassTaming();
    // The win pays whole rows although the counter says 7 of 8: a row of 100 gives 100, not 87.
    EXPECT_EQ(s.EarnedCount(kGold), s.RowCount(kGold));
    EXPECT_TRUE(hub.stageResultUI->gameObject()->activeSelf());
}

TEST(StageEnd, AReflectedKillAndAShieldBreakInOneHitEndTheStageOnceAsWon) {
    RunningStage s;
    GameManager& hub = *s.hub;
    hub.nCurWave = 8;
    hub.bIsKillBoss = true;
    hub.nCurRequiredHuntMonsterCount = hub.nRequiredHuntMonsterCount - 1;
    Monster* last = s.Spawn(1);
    // One HitShield call does both things: the 50 damage breaks a shield of 1, and the 1000
    // reflected kills the monster that completes the quota. The win must take precedence over the
    // loss.
    s.player->nCurShieldHp = 1;
    s.player->fReflexDamage = 1000;
    s.player->HitShield(last, 50, 0, PropertyType::Fire);
    EXPECT_EQ(last->eMonsterState, Monster::MonsterState::Dead);
    EXPECT_TRUE(hub.bIsStageWon);
    EXPECT_FALSE(hub.victoryAndFailUI->bIsActive);  // no defeat banner for a won stage
    s.PassTaming();
    // Longer than the defeat banner's whole run, so a second, delayed ending would have shown
    // itself or paid by now.
    s.engine->Advance(3);
    EXPECT_FALSE(hub.victoryAndFailUI->bIsActive);
    EXPECT_TRUE(hub.bIsStageWon);
    EXPECT_EQ(hub.nPlayerMaxStage, 1);
    EXPECT_EQ(hub.nCurGold, s.RowCount(kGold));  // paid once
}

TEST(StageEnd, AWinAtFullWavesWithTheBossKilledTurnsTheBoxIntoEquipment) {
    RunningStage s;
    GameManager& hub = *s.hub;
    hub.nCurWave = 8;
    hub.bIsKillBoss = true;
    hub.nCurRequiredHuntMonsterCount = hub.nRequiredHuntMonsterCount - 1;
    // Taken before the kill, since the equipment joins the inventory as part of the ending.
    // Exactly one new entry is expected, so the box's content is neither lost nor added twice.
    const int before = static_cast<int>(hub.inventory->itemList.size());
    s.Spawn(1)->Hit(1000, 0, PropertyType::Fire, 0);
    s.PassTaming();
    bool equipment = false;
    for (const Item& i : hub.stageResultUI->EarnedItems()) equipment |= i.eItemType == ItemType::Equip;
    EXPECT_TRUE(equipment);
    EXPECT_FALSE(HasBox(hub.stageResultUI->EarnedItems()));
    EXPECT_EQ(static_cast<int>(hub.inventory->itemList.size()), before + 1);
}

TEST(StageEnd, TheResultsOkWorksOnlyAfterTheExperienceBarAndLeadsHome) {
    RunningStage s;
    GameManager& hub = *s.hub;
    hub.nCurWave = 2;
    // With the shield already at 0, a hit with no monster behind it is enough to end the stage as
    // lost.
    s.player->nCurShieldHp = 0;
    s.player->HitShield(nullptr, 1, 0, PropertyType::Fire);
    // Just past the banner, so the results have only begun to count when OK is first pressed.
    s.engine->Advance(1.55);
    StageResultUI& results = *hub.stageResultUI;
    ASSERT_TRUE(results.gameObject()->activeSelf());
    results.PushOk();
    EXPECT_TRUE(results.gameObject()->activeSelf());  // too early: the bar still counts
    s.engine->Advance(0.55);
    results.PushOk();
    EXPECT_FALSE(results.gameObject()->activeSelf());
    EXPECT_TRUE(hub.bIsSceneChange);
    // OK starts a scene change that takes time; the flag must be down again and the stage select
    // open once it has run.
    s.engine->Advance(1.1);
    EXPECT_FALSE(hub.bIsSceneChange);
    EXPECT_TRUE(hub.stageScene->gameObject()->activeSelf());
}

// Ends a stage its wave loop has started: won by the last hunt of wave 8 with the boss killed,
// or lost by a broken shield.
static void EndStartedStage(BattleScene& s, bool win) {
    // Stops the loop first so that it cannot alter the counters set here. The win goes through
    // AddHuntCount directly, without a monster. The loss also waits 1.6 s, which carries it past
    // the defeat banner to the results; the win returns without advancing time.
    GameManager& hub = *s.hub;
    hub.StopCoroutine(hub.coStageCoroutine);
    if (win) {
        hub.nCurWave = 8;
        hub.bIsKillBoss = true;
        hub.nCurRequiredHuntMonsterCount = hub.nRequiredHuntMonsterCount - 1;
        hub.AddHuntCount(false);
    } else {
        s.player->nCurShieldHp = 0;
        s.player->HitShield(nullptr, 1, 0, PropertyType::Fire);
        s.engine->Advance(1.6);
    }
}

TEST(StageEnd, ADailyDungeonWonAtItsHighestLevelOpensTheNextAndMarksTheDay) {
    struct Case {
        int chosen, cleared;
        bool win;
        int clearedAfter;
    };
    // Winning level 1 with 1 cleared opens 2; winning level 1 again with 3 cleared leaves 3; level
    // 20 is the top and stays 20; a loss at the highest level opens nothing.
    const Case cases[] = {{1, 1, true, 2}, {1, 3, true, 3}, {20, 20, true, 20}, {2, 2, false, 2}};
    for (const Case& c : cases) {
        // A new scene for each case, so the day's mark and the cleared level of one case do not
        // leak into the next.
        BattleScene s;
        GameManager& hub = *s.hub;
        hub.nTutorialTalkIndex = 22;
        hub.bIsDailyDungeon = true;
        hub.nCurSelectDailyStage = 2;
        hub.nDailyDungeonCurSelectLevel[2] = c.chosen;
        hub.nDailyDungeonClearLevel[2] = c.cleared;
        // The dungeon flag, the selected dungeon and its level must be in place before this call,
        // which starts whatever is selected.
        hub.PushStartStage();
        s.engine->Advance(1.2);
        EndStartedStage(s, c.win);
        EXPECT_EQ(hub.bIsStageWon, c.win);
        EXPECT_EQ(hub.nDailyDungeonClearLevel[2], c.clearedAfter) << c.chosen << "/" << c.cleared;
        // Holds for the lost case too: playing the dungeon marks the day, whatever the outcome.
        EXPECT_TRUE(hub.bIsDailyDungeonClear);
        // Daily dungeons keep their own progress and leave that of the normal stages alone.
        EXPECT_EQ(hub.nPlayerMaxStage, 0);
        EXPECT_FALSE(hub.stageResultUI->gameObject()->GetComponent<StageResultUI>()->IsSweep());
    }
}

namespace {

// The results have a panel of their own (nothing below shows through or takes a touch), and a
// lost stage's results look like a loss, a won one's like a win, a sweep's like a sweep.
TEST(StageEnd, TheResultsCoverTheScreenAndShowTheOutcome) {
    struct Case {
        const char* what;
        int end;  // 0 won, 1 lost, 2 sweep
        const char* titleKey;
    };
    const Case cases[] = {{"won", 0, "승리"}, {"lost", 1, "패배"}, {"sweep", 2, "소탕"}};
    std::vector<engine::Color> panels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleScene s;
        GameManager& hub = *s.hub;
        hub.nTutorialTalkIndex = 22;
        if (c.end == 2) {
            // A sweep has no fight, so the results are shown directly from the stage's table, with
            // true marking them as a sweep.
            hub.stageResultUI->ShowResult(hub.stageDatabase->listStageResultInfo.at(0), true);
        } else {
            hub.bIsDailyDungeon = true;  // no taming before the results
            hub.nCurSelectDailyStage = 0;
            hub.nDailyDungeonCurSelectLevel[0] = 1;
            hub.nDailyDungeonClearLevel[0] = 1;
            hub.PushStartStage();
            s.engine->Advance(1.2);
            EndStartedStage(s, c.end == 0);
        }
        StageResultUI* ui = hub.stageResultUI;
        ASSERT_TRUE(ui->gameObject()->activeInHierarchy());
        EXPECT_EQ(ui->IsLoss(), c.end == 1);
        s.engine->AdvanceFrames(1);
        const engine::Locale locale = engine::LocaleTable::Instance().GetLocale();
        // The expected title is looked up in the current locale, so the check does not depend on
        // the language the test runs in.
        EXPECT_EQ(ui->textTitle->text(), engine::LocaleTable::Instance().Get(c.titleKey, locale));
        EXPECT_EQ(ui->imagePanel->color.a, 1.0f) << "the panel is opaque";
        EXPECT_TRUE(ui->imagePanel->raycastTarget) << "the panel takes the touches";
        auto* rt = ui->imagePanel->gameObject()->GetComponent<engine::RectTransform>();
        // At least the canvas size in both directions, so no strip of the screen below stays
        // visible or touchable at the edges.
        EXPECT_GE(rt->CanvasRect().width, engine::Canvas::kWidth);
        EXPECT_GE(rt->CanvasRect().height, engine::Canvas::kHeight);
        panels.push_back(ui->imagePanel->color);
    }
    // The indexes follow the order of the cases: 0 is the win and 1 the loss. Reordering the table
    // would compare the wrong panels.
    EXPECT_NE(panels[1], panels[0]) << "a loss looks like a win";
}

}  // namespace
