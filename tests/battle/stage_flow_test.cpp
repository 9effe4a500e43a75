// A stage played headless from its start to its results and back to the home screen.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "battle/Monster.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "engine/base/Log.h"

namespace {

// Runs frames until the condition holds or the game time runs out; answers whether it held.
template <class F>
bool RunUntil(engine::Engine& e, F done, double seconds) {
    const long frames = static_cast<long>(seconds * 60);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        e.AdvanceFrames(1);
    }
    return done();
}

}  // namespace

TEST(StageFlow, StrongHeroWinsTheFirstStage) {
    BattleScene scene;
    GameManager& hub = *scene.hub;
    hub.nPlayerSkillLevel[0] = 60;
    scene.StartStage(0);
    ASSERT_TRUE(RunUntil(*scene.engine, [&] { return hub.bIsStageStart; }, 2));
    ASSERT_TRUE(RunUntil(*scene.engine, [&] { return hub.bIsStageEnded; }, 600));
    EXPECT_TRUE(hub.bIsStageWon);
    EXPECT_EQ(hub.nPlayerMaxStage, 1);
    EXPECT_GT(scene.player->nCurShieldHp, 0);
    // The boss is offered first; the results follow once the player is done with it.
    EXPECT_FALSE(hub.stageResultUI->gameObject()->activeSelf());
    scene.PassTaming();
    EXPECT_TRUE(hub.stageResultUI->gameObject()->activeSelf());
    engine::Log::Info("kills " + std::to_string(hub.nCurRequiredHuntMonsterCount) + " of " +
                      std::to_string(hub.nRequiredHuntMonsterCount) + " at " + std::to_string(scene.engine->gameTime()));
}

TEST(StageFlow, TheSameSeedPlaysTheSameStage) {
    struct Outcome {
        double endTime;
        int kills;
        int shield;
        bool won;
    };
    auto play = [](uint64_t seed) {
        BattleScene scene(seed);
        GameManager& hub = *scene.hub;
        hub.nTutorialTalkIndex = 22;
        hub.nPlayerSkillLevel[0] = 30;
        scene.StartStage(0);
        RunUntil(*scene.engine, [&] { return hub.bIsStageEnded; }, 900);
        return Outcome{scene.engine->gameTime(), hub.nCurRequiredHuntMonsterCount, scene.player->nCurShieldHp, hub.bIsStageWon};
    };
    const Outcome a = play(11), b = play(11), c = play(12);
    EXPECT_DOUBLE_EQ(a.endTime, b.endTime);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.shield, b.shield);
    EXPECT_EQ(a.won, b.won);
    EXPECT_NE(a.endTime, c.endTime);  // another seed, another stage
}
