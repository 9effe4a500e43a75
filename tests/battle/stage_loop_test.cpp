// The wave loop against the spawn grid: which species come in which wave, how many, at what
// level and where, the boss with its warning, and the loop's timing.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle_scene_fixture.h"
#include "battle/ChangeBody.h"
#include "battle/Monster.h"
#include "data/StageDatabase.h"
#include "core/PoolManager.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

namespace {

struct Spawn {
    int wave;
    const engine::SpriteLibraryAsset* looks;
    int level;
    bool boss;
    float x, y;
    double time;
};

// Plays the selected battle with a hero who never casts and a shield that never breaks, and
// records every monster as it appears.
std::vector<Spawn> PlayAndRecord(BattleScene& s, double seconds) {
    GameManager& hub = *s.hub;
    hub.nTutorialTalkIndex = 22;
    hub.PushStartStage();
    std::vector<Spawn> spawns;
    std::map<engine::GameObject*, bool> seen;
    const long frames = static_cast<long>(seconds * 60);
    for (long f = 0; f < frames && !(hub.bIsStageStart == false && f > 120); ++f) {
        s.engine->AdvanceFrames(1);
        if (hub.bIsStageStart) {
            s.player->listPlayerSkill.clear();
            s.player->nCurShieldHp = 1 << 30;
        }
        for (auto& list : hub.poolManager->listMonsterPools)
            for (engine::GameObject* g : list) {
                bool active = g->activeSelf();
                if (active && !seen[g]) {
                    auto* m = g->GetComponent<Monster>();
                    engine::Vector3 p = g->transform()->position();
                    spawns.push_back({hub.nCurWave, m->changeBody->library().get(), m->nLevel, m->bIsBoss, p.x, p.y,
                                      s.engine->gameTime()});
                    m->nCurHp = m->nHealth = 1 << 30;  // they stay: every body is recorded once
                }
                seen[g] = active;
            }
        if (hub.nCurWave >= StageInfo::kWaveCount) break;
    }
    return spawns;
}

const engine::SpriteLibraryAsset* Looks(PetType t, bool dailyBoss = false) {
    const PetStat* row = dailyBoss ? PetDatabase::Get().GetBossMonsterInfo(t) : PetDatabase::Get().GetPetInfo(t);
    return row ? row->spriteLibraryData.get() : nullptr;
}

}  // namespace

TEST(StageLoop, SpawnsFollowTheGridWaveByWave) {
    struct Case {
        const char* what;
        bool daily;
        int index;       // normal stage or daily dungeon
        int dailyLevel;  // chosen daily level
    };
    const Case cases[] = {{"stage 1", false, 0, 0}, {"stage 11", false, 10, 0}, {"daily dungeon 2 at level 3", true, 1, 3}};
    for (const Case& c : cases) {
        BattleScene s;
        GameManager& hub = *s.hub;
        hub.bIsDailyDungeon = c.daily;
        if (c.daily) {
            hub.nCurSelectDailyStage = c.index;
            hub.nDailyDungeonCurSelectLevel[static_cast<size_t>(c.index)] = c.dailyLevel;
        } else {
            hub.nCurSelectStage = c.index;
        }
        const StageInfo& row = c.daily ? StageDatabase::Get().listStageInfo_DailyDungeon[static_cast<size_t>(c.index)]
                                       : StageDatabase::Get().listStageInfo[static_cast<size_t>(c.index)];
        const int base = c.daily ? 4 * c.dailyLevel + 10 : row.nStageMonsterLevel;
        std::vector<Spawn> spawns = PlayAndRecord(s, 1200);
        ASSERT_EQ(hub.nCurWave, StageInfo::kWaveCount) << c.what;
        EXPECT_EQ(hub.nRequiredHuntMonsterCount, row.GetTotalSpawnCount() + 1) << c.what;

        // Per wave and species: the grid's counts at the wave's level.
        std::map<std::pair<int, const void*>, int> counts;
        int bosses = 0;
        for (const Spawn& sp : spawns) {
            if (sp.boss) {
                ++bosses;
                EXPECT_EQ(sp.wave, c.daily ? 1 : 7) << c.what;
                EXPECT_EQ(sp.level, base + (c.daily ? 3 : 2)) << c.what;
                EXPECT_EQ(sp.looks, Looks(row.eBossMonsterType, c.daily)) << c.what;
                EXPECT_FLOAT_EQ(sp.y, hub.transformMonsterSpawnPos[hub.transformMonsterSpawnPos.size() / 2]->position().y);
                continue;
            }
            EXPECT_EQ(sp.level, base + sp.wave / 2) << c.what << " wave " << sp.wave;
            ++counts[{sp.wave, sp.looks}];
        }
        EXPECT_EQ(bosses, 1) << c.what;
        for (int w = 0; w < StageInfo::kWaveCount; ++w) {
            std::map<const void*, int> expected;
            for (size_t k = 0; k < row.listMonsterTypeList.size(); ++k)
                expected[Looks(row.listMonsterTypeList[k])] += row.nMonsterSpawnCountList[static_cast<size_t>(w)][k];
            for (auto& [looks, n] : expected)
                EXPECT_EQ((counts[{w, looks}]), n) << c.what << " wave " << w;
        }
    }
}

TEST(StageLoop, TimingOfTheFirstSpawnAndTheBossWarning) {
    BattleScene s;
    GameManager& hub = *s.hub;
    std::vector<Spawn> spawns = PlayAndRecord(s, 1200);
    ASSERT_FALSE(spawns.empty());
    // 1 s of loading, 2 s of start wait, then a delay of 1 to 3 s before the first monster.
    EXPECT_GE(spawns.front().time, 1.0 + 2.0 + 1.0);
    EXPECT_LE(spawns.front().time, 1.0 + 2.0 + 3.0 + 0.05);
    // Ordinary monsters never stand on the spawn root (element 0).
    const float rootY = hub.transformMonsterSpawnPos[0]->position().y;
    for (const Spawn& sp : spawns)
        if (!sp.boss) { EXPECT_NE(sp.y, rootY); }
    // The boss comes 2 s (and a physics step) after the last monster of wave 6.
    double lastOfSix = 0, boss = 0;
    for (const Spawn& sp : spawns) {
        if (sp.boss) boss = sp.time;
        else if (sp.wave == 6) lastOfSix = sp.time;
    }
    EXPECT_NEAR(boss - lastOfSix, 2.0 + 0.02, 0.04);
    EXPECT_TRUE(hub.objectBossWarning != nullptr);
}

TEST(StageLoop, TheBossWarningHidesAfterThreeSeconds) {
    BattleScene s;
    engine::GameObject* warning = s.hub->objectBossWarning;
    warning->SetActive(true);
    s.engine->Advance(2.0);
    warning->SetActive(true);  // again while it shows: changes nothing
    EXPECT_TRUE(warning->activeSelf());
    s.engine->Advance(0.95);
    EXPECT_TRUE(warning->activeSelf());
    s.engine->Advance(0.1);
    EXPECT_FALSE(warning->activeSelf());
}

TEST(StageLoop, LeavingDuringASpawnDelaySpawnsNothingMore) {
    BattleScene s;
    GameManager& hub = *s.hub;
    hub.nTutorialTalkIndex = 22;
    hub.PushStartStage();
    s.engine->Advance(3.05);  // loading and the start wait are over: the first delay runs
    hub.ReturnToMain();
    s.engine->Advance(5);
    int active = 0;
    for (auto& list : hub.poolManager->listMonsterPools)
        for (engine::GameObject* g : list) active += g->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 0);
    EXPECT_FALSE(hub.bIsStageStart);
}
