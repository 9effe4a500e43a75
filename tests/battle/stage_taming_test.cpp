// The boss offered for taming at the end of a stage: after a won normal stage and a won
// legend-pet dungeon the results wait until the taming window has closed; a lost stage, the
// equipment dungeon and the daily dungeons go straight to their results.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "data/StageDatabase.h"
#include "battle/StageResultUI.h"
#include "battle/VictoryAndFailUI.h"
#include "engine/core/Engine.h"
#include "engine/gfx/ParticleSystem.h"

namespace {

enum class Kind { Normal, Daily, Equipment, LegendPet };

const char* NameOf(Kind k) {
    switch (k) {
        case Kind::Normal: return "normal stage";
        case Kind::Daily: return "daily dungeon";
        case Kind::Equipment: return "equipment dungeon";
        case Kind::LegendPet: return "legend-pet dungeon";
    }
    return "?";
}

// The boss that stage's row names.
PetType BossOf(Kind k) {
    const StageDatabase& db = StageDatabase::Get();
    switch (k) {
        case Kind::Normal: return db.listStageInfo[0].eBossMonsterType;
        case Kind::Daily: return db.listStageInfo_DailyDungeon[1].eBossMonsterType;
        case Kind::Equipment: return db.listStageInfo_SpecialEquipmentDungeon.eBossMonsterType;
        case Kind::LegendPet: return db.listStageInfo_SpecialDungeon.eBossMonsterType;
    }
    return PetType::Error;
}

// A stage of that kind started as the start button starts it, its wave loop stopped, then ended.
struct EndedStage : BattleScene {
    EndedStage(Kind kind, bool win) {
        hub->nTutorialTalkIndex = 22;
        hub->bIsDailyDungeon = kind == Kind::Daily;
        hub->nCurSelectDailyStage = 1;
        hub->bIsSpecialEquipmentDungeon = kind == Kind::Equipment;
        hub->bIsSpecialPetDungeon = kind == Kind::LegendPet;
        StartStage(0);
        engine->Advance(1.2);
        hub->StopCoroutine(hub->coStageCoroutine);
        EXPECT_TRUE(hub->bIsStageStart);
        hub->nGameSpeed = 3;  // the player sped the fight up
        hub->SetGameTimeScale();
        if (win) {
            hub->nCurWave = 8;
            hub->bIsKillBoss = true;
            hub->nCurRequiredHuntMonsterCount = hub->nRequiredHuntMonsterCount - 1;
            hub->AddHuntCount(false);
        } else {
            player->nCurShieldHp = 0;
            player->HitShield(nullptr, 1, 0, PropertyType::Fire);
            engine->Advance(1.6);  // the defeat banner
        }
    }
    bool Taming() const { return hub->petTamingUI->gameObject()->activeSelf(); }
    bool Results() const { return hub->stageResultUI->gameObject()->activeSelf(); }
};

}  // namespace

TEST(StageTaming, OnlyAWonNormalStageOrLegendPetDungeonOffersTheBossBeforeTheResults) {
    struct Case {
        Kind kind;
        bool win;
        bool taming;
    };
    const Case cases[] = {
        {Kind::Normal, true, true},     {Kind::LegendPet, true, true}, {Kind::Normal, false, false},
        {Kind::LegendPet, false, false}, {Kind::Equipment, true, false}, {Kind::Daily, true, false},
        {Kind::Daily, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.kind)) + (c.win ? " won" : " lost"));
        EndedStage s(c.kind, c.win);
        GameManager& hub = *s.hub;
        ASSERT_EQ(hub.bIsStageWon, c.win);
        EXPECT_EQ(s.Taming(), c.taming);
        EXPECT_EQ(s.Results(), !c.taming);
        if (!c.taming) continue;
        PetTamingUI& taming = *hub.petTamingUI;
        EXPECT_EQ(taming.ePetType, BossOf(c.kind));
        EXPECT_EQ(hub.nGameSpeed, 1);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(taming.buttonAdvencedTaming->gameObject()->activeSelf()) << "the paid way is offered";
        // The progress of the win is recorded before the offer.
        if (c.kind == Kind::Normal) {
            EXPECT_EQ(hub.nPlayerMaxStage, 1);
            EXPECT_TRUE(hub.bIsCanReceiveStageReward[0]);
        }
        // The window waits for the player, and the results for the window.
        s.engine->Advance(10);
        EXPECT_TRUE(s.Taming());
        EXPECT_FALSE(s.Results());
        taming.buttonNormalTaming->onClick.Invoke();
        ASSERT_TRUE(taming.bIsTaming);
        s.engine->Advance(6.95);
        EXPECT_TRUE(s.Taming());
        EXPECT_FALSE(s.Results());
        s.engine->AdvanceFrames(4);
        EXPECT_FALSE(s.Taming());
        EXPECT_TRUE(s.Results());
        EXPECT_FALSE(hub.stageResultUI->IsSweep());
    }
}

TEST(StageTaming, TheTamingEffectRunsOnlyWhileTheAttemptDoes) {
    EndedStage s(Kind::Normal, true);
    PetTamingUI& taming = *s.hub->petTamingUI;
    ASSERT_TRUE(s.Taming());
    ASSERT_NE(taming.particleTaming, nullptr);
    EXPECT_FALSE(taming.particleTaming->gameObject()->activeSelf()) << "hidden when the window opens";
    s.engine->Advance(0.5);
    taming.buttonNormalTaming->onClick.Invoke();
    EXPECT_TRUE(taming.particleTaming->gameObject()->activeSelf());
    EXPECT_TRUE(taming.particleTaming->isPlaying());
    s.engine->Advance(2.9);
    EXPECT_TRUE(taming.particleTaming->isPlaying()) << "it streams for the whole effect";
    EXPECT_GT(taming.particleTaming->particleCount(), 0);
    s.engine->Advance(0.15);
    EXPECT_FALSE(taming.particleTaming->gameObject()->activeSelf());
    const bool won = taming.objectSuccessText->activeSelf();
    EXPECT_NE(won, taming.objectFailedText->activeSelf());
    EXPECT_EQ(taming.particleSuccess->isPlaying(), won);
    EXPECT_EQ(taming.particleFalied->isPlaying(), !won);
    s.engine->Advance(2.0);
    EXPECT_EQ(taming.objectGetPanel->activeSelf(), won);
    EXPECT_EQ(taming.particleGet->isPlaying(), won);
}
