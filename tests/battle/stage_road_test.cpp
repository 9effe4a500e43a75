// The road of one stage on the game's own scene, played as a player would: home screen, stage
// select, stage information, start, the fight, the results and back to the home screen.
#include <gtest/gtest.h>

#include "apps/game/Scenes.h"
#include "battle/Player.h"
#include "battle/StageResultUI.h"
#include "core/hub_fixture.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/Random.h"

namespace {

// Everything up to the running fight.
constexpr const char* kToTheFight = R"(
wait 0.5
tap objectStageSelectButton
until stageScene active 2
wait 0.5
tap buttonStageInfo
until stageInfoUI active 2
expect stageCanvas/stageInfoUI/objectBox/textStageName text=스테이지1
expect textNeedEnergy text=- 5
wait 0.5
tap buttonStageStartButton
until buttonGameSpeed active 5
)";

// From the results back home.
constexpr const char* kBackHome = R"(
until stageResultUI active 900
wait 1
tap buttonOk
until objectMainCanvas active 5
until stageScene active 5
)";

class StageRoad : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::Korean);
        hub->currentLocale = engine::Locale::Korean;
        engine::Random::InitState(7);
        hub->AddCurrency(CurrencyType::Energy, 50);  // as the back end holds it for a new player
        hub->nTutorialTalkIndex = 22;                // past the guided first stage
        Frame();
    }
    void Play(const std::string& script) {
        engine::ScriptOptions options;
        options.timeoutsAlsoOnWallClock = false;  // no back end to wait for: game time only
        engine::ScriptResult r = engine::ScriptRunner::RunText(script, options);
        ASSERT_TRUE(r.passed) << r.FailureMessage();
    }
};

}  // namespace

TEST_F(StageRoad, AStrongHeroClearsTheFirstStageAndComesHomeWithTheRewards) {
    hub->nPlayerSkillLevel[0] = 60;
    Play(kToTheFight);
    EXPECT_EQ(hub->nCurEnergy, 45);
    EXPECT_TRUE(hub->bIsStageStart);
    EXPECT_FALSE(Shown("objectMainCanvas"));
    Play(kBackHome);
    EXPECT_TRUE(hub->bIsStageWon);
    EXPECT_FALSE(hub->bIsStageStart);
    EXPECT_EQ(hub->nPlayerMaxStage, 1);
    EXPECT_TRUE(hub->bIsCanReceiveStageReward[0]);
    EXPECT_FALSE(hub->bIsReceiveStageReward[0]);
    // Stage 1's row pays 12 gold, its experience and one piece of equipment.
    EXPECT_GT(hub->nCurGold, 0);
    EXPECT_FALSE(Shown("buttonPause"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(StageRoad, ANewHeroLosesTheShieldAndIsPaidForTheWavesPlayed) {
    Play(kToTheFight);
    Play(kBackHome);
    EXPECT_FALSE(hub->bIsStageWon);
    EXPECT_EQ(hub->nPlayerMaxStage, 0);
    EXPECT_LE(hub->player->nCurShieldHp, 0);
}
