// The level-up window on the battlefield: cards, the reroll, queued level-ups, few skills left.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "battle/OptionData.h"
#include "engine/ui/Selectable.h"

namespace {

struct Field : BattleScene {
    Field() {
        cardPicker->SetEnabled(false);
        hub->nTutorialTalkIndex = 22;
        StartStage(0);
        engine->Advance(1.1);
        hub->StopCoroutine(hub->coStageCoroutine);
    }
    OptionSelectUI& Window() { return *player->optionSelectUI; }
};

}  // namespace

TEST(SkillOptions, TwoLevelUpsInOneStepQueueAndNeitherPickIsLost) {
    Field f;
    const int levelBefore = f.player->listPlayerSkill[0]->GetSkillCurLevel() + static_cast<int>(f.player->listPlayerSkill.size());
    f.player->AddExp(100);
    f.player->AddExp(100);
    ASSERT_TRUE(f.Window().IsShown());
    EXPECT_EQ(f.Window().QueuedCount(), 1);
    EXPECT_EQ(f.hub->PauseCount(), 1);
    const double t = f.engine->gameTime();
    f.engine->Advance(1.0);
    EXPECT_DOUBLE_EQ(f.engine->gameTime(), t);  // the fight stands still
    f.Window().SelectOption(0);
    EXPECT_TRUE(f.Window().IsShown());  // the second choice, in the same window
    f.Window().SelectOption(0);
    EXPECT_FALSE(f.Window().IsShown());
    EXPECT_EQ(f.hub->PauseCount(), 0);
    int levels = static_cast<int>(f.player->listPlayerSkill.size());
    for (const auto& s : f.player->listPlayerSkill) levels += s->GetSkillCurLevel();
    // Each pick either raised an option (one in-stage level) or added a skill (one more record
    // at level 1 plus one): two picks, two more either way.
    EXPECT_GE(levels, levelBefore + 2);
}

TEST(SkillOptions, FewerCardsWhenFewerSkillTypesHaveAnythingLeft) {
    Field f;
    // Only Arrow open and held, every opened option at its cap but one.
    std::fill(f.hub->bIsOpenSkill.begin(), f.hub->bIsOpenSkill.end(), false);
    f.hub->bIsOpenSkill[0] = true;
    PlayerSkillData& arrow = *f.player->listPlayerSkill[0];
    arrow.nOptionCurLevel[0] = arrow.nOptionMaxLevel[0] - 1;
    arrow.nOptionCurLevel[1] = arrow.nOptionMaxLevel[1];
    f.player->AddExp(100);
    ASSERT_TRUE(f.Window().IsShown());
    EXPECT_EQ(f.Window().OfferedCount(), 1);
    EXPECT_EQ(f.Window().optionDataList[0]->nOption, 0);
    EXPECT_FALSE(f.Window().optionDataList[1]->gameObject()->activeSelf());
    f.Window().SelectOption(0);
    // Nothing left at all: the next level-up opens no window and the fight goes on.
    f.player->AddExp(100);
    EXPECT_FALSE(f.Window().IsShown());
    EXPECT_EQ(f.hub->PauseCount(), 0);
}

TEST(SkillOptions, ARerollDrawsAgainOncePerOpeningAndCountsTheMission) {
    Field f;
    f.player->AddExp(100);
    ASSERT_TRUE(f.Window().IsShown());
    EXPECT_EQ(f.Window().OfferedCount(), 3);
    EXPECT_TRUE(f.Window().buttonReroll->gameObject()->activeSelf());
    const int before = f.hub->nCurMissionCount[9];
    f.Window().PushReroll();
    EXPECT_FALSE(f.Window().buttonReroll->gameObject()->activeSelf());
    EXPECT_EQ(f.hub->nCurMissionCount[9], before + 1);
    EXPECT_EQ(f.Window().OfferedCount(), 3);
    f.Window().SelectOption(2);
    f.player->AddExp(100);
    EXPECT_TRUE(f.Window().buttonReroll->gameObject()->activeSelf());
}
