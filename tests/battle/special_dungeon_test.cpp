// The legend-pet and equipment dungeons: chosen on the stage select, played wave by wave on
// their own row and levels, and ended by the kill that reaches their quota.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle_scene_fixture.h"
#include "battle/Monster.h"
#include "data/StageDatabase.h"
#include "battle/StageInfoUI.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "core/PoolManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

struct Spawn {
    int wave;
    PetType species;
    int level;
    bool boss;
    double realTime;
};

std::vector<Monster*> ActiveMonsters(GameManager& hub) {
    std::vector<Monster*> out;
    for (auto& list : hub.poolManager->listMonsterPools)
        for (engine::GameObject* g : list)
            if (g->activeSelf()) out.push_back(g->GetComponent<Monster>());
    return out;
}

// Plays the started dungeon with a shield that never breaks and monsters that never die,
// recording each monster as it appears, until every wave is spawned.
std::vector<Spawn> PlayAllWaves(BattleScene& s) {
    GameManager& hub = *s.hub;
    std::vector<Spawn> spawns;
    std::map<engine::GameObject*, bool> seen;
    for (long f = 0; f < 60L * 1200 && hub.nCurWave < StageInfo::kWaveCount; ++f) {
        s.engine->AdvanceFrames(1);
        if (!hub.bIsStageStart) continue;
        s.player->listPlayerSkill.clear();
        s.player->nCurShieldHp = 1 << 30;
        for (auto& list : hub.poolManager->listMonsterPools)
            for (engine::GameObject* g : list) {
                const bool active = g->activeSelf();
                if (active && !seen[g]) {
                    auto* m = g->GetComponent<Monster>();
                    spawns.push_back({hub.nCurWave, m->eMonsterType, m->nLevel, m->bIsBoss,
                                      s.engine->realTime()});
                    m->nCurHp = m->nHealth = 1 << 30;
                }
                seen[g] = active;
            }
    }
    return spawns;
}

}  // namespace

TEST(SpecialDungeon, EachDungeonPlaysItsOwnWavesAndEndsWonAtItsQuota) {
    struct Case {
        const char* what;
        bool pet;
        int level;  // chosen equipment-dungeon level
        const char* title;
        int clearLevelAfter;  // equipment dungeon cleared at level 3 → level 4 opens
    };
    const Case cases[] = {{"legend-pet dungeon", true, 0, "레전드 펫 던전", 3},
                          {"equipment dungeon at level 3", false, 3, "장비 던전", 4}};
    for (const Case& c : cases) {
        BattleScene s;
        GameManager& hub = *s.hub;
        hub.nTutorialTalkIndex = 22;
        hub.nSpecialEquipmentClearLevel = 3;
        hub.nCurSelectSpecialEquipmentLevel = c.level;
        hub.eLegendPet = PetType::BrownBear;
        s.engine->Advance(0.5);  // the touch guard of the scene's start has run out
        // Chosen on the stage select: the kind flag is set and the information window opens.
        engine::Button* choose = c.pet ? hub.stageScene->specialDungeonSlot->buttonSelect
                                           : hub.stageScene->buttonEquipmentDungeon;
        ASSERT_NE(choose, nullptr) << c.what;
        choose->onClick.Invoke();
        EXPECT_EQ(hub.bIsSpecialPetDungeon, c.pet) << c.what;
        EXPECT_EQ(hub.bIsSpecialEquipmentDungeon, !c.pet) << c.what;
        EXPECT_TRUE(hub.stageInfoUI->gameObject()->activeSelf()) << c.what;

        hub.PushStartStage();
        std::vector<Spawn> spawns = PlayAllWaves(s);
        ASSERT_EQ(hub.nCurWave, StageInfo::kWaveCount) << c.what;
        EXPECT_EQ(hub.textStageName->text(), engine::LocaleTable::Instance().Get(c.title, hub.currentLocale)) << c.what;

        const StageDatabase& db = StageDatabase::Get();
        const StageInfo& row = c.pet ? db.listStageInfo_SpecialDungeon : db.listStageInfo_SpecialEquipmentDungeon;
        const int base = c.pet ? row.nStageMonsterLevel : 10 * c.level + 10;
        EXPECT_EQ(hub.nRequiredHuntMonsterCount, row.GetTotalSpawnCount() + 1) << c.what;
        std::map<std::pair<int, PetType>, int> counts;
        int bosses = 0;
        for (const Spawn& sp : spawns) {
            if (sp.boss) {
                ++bosses;
                EXPECT_EQ(sp.wave, 1) << c.what;
                EXPECT_EQ(sp.level, base + 3) << c.what;
                EXPECT_EQ(sp.species, row.eBossMonsterType) << c.what;
                continue;
            }
            EXPECT_EQ(sp.level, base + sp.wave / 4) << c.what << " wave " << sp.wave;
            ++counts[{sp.wave, sp.species}];
        }
        EXPECT_EQ(bosses, 1) << c.what;
        for (int w = 0; w < StageInfo::kWaveCount; ++w) {
            std::map<PetType, int> expected;
            for (size_t k = 0; k < row.listMonsterTypeList.size(); ++k)
                expected[row.listMonsterTypeList[k]] += row.nMonsterSpawnCountList[static_cast<size_t>(w)][k];
            for (auto& [species, n] : expected) EXPECT_EQ((counts[{w, species}]), n) << c.what << " wave " << w;
        }

        // Every monster falls: the last kill reaches the quota and the dungeon is won. They get
        // one hit point back first, so that a plain hit kills (the damage stays within an int).
        for (Monster* m : ActiveMonsters(hub)) {
            m->nCurHp = 1;
            m->Hit(1e6f, 0, PropertyType::None, 0);
        }
        s.engine->Advance(0.1);
        EXPECT_TRUE(hub.bIsStageEnded) << c.what;
        EXPECT_TRUE(hub.bIsStageWon) << c.what;
        EXPECT_EQ(hub.nSpecialEquipmentClearLevel, c.clearLevelAfter) << c.what;
        // The legend pet is offered for taming before the results; the equipment dungeon has none.
        EXPECT_EQ(hub.petTamingUI->gameObject()->activeSelf(), c.pet) << c.what;
        EXPECT_EQ(hub.stageResultUI->gameObject()->activeSelf(), !c.pet) << c.what;
        if (c.pet) {
            EXPECT_EQ(hub.petTamingUI->ePetType, PetType::BrownBear);
            s.PassTaming();
            EXPECT_TRUE(hub.stageResultUI->gameObject()->activeSelf()) << c.what;
        }
    }
}

TEST(SpecialDungeon, WaveEndPausesRunInRealTimeWhateverTheSpeedOrAPause) {
    // The boss comes after wave 0's last monster and the 2 s pause; with the game paused just
    // after that monster, the pause still runs out and the boss stands while time stands still.
    BattleScene s;
    GameManager& hub = *s.hub;
    hub.nTutorialTalkIndex = 22;
    hub.bIsSpecialEquipmentDungeon = true;
    hub.PushStartStage();
    while (hub.nCurWave == 0 || !hub.bIsStageStart) {
        s.engine->AdvanceFrames(1);
        s.player->listPlayerSkill.clear();
        if (s.engine->realTime() > 120) FAIL() << "wave 0 never ended";
    }
    // Wave 0 is spawned: the loop now waits its pause. Freeze the game.
    engine::Time::SetTimeScale(0);
    const double paused = s.engine->realTime();
    auto bossUp = [&] {
        for (Monster* m : ActiveMonsters(hub))
            if (m->bIsBoss) return true;
        return false;
    };
    s.engine->Advance(1.9);
    EXPECT_FALSE(bossUp());
    s.engine->Advance(0.2);
    EXPECT_TRUE(bossUp()) << "after " << s.engine->realTime() - paused << " s of real time";
}
