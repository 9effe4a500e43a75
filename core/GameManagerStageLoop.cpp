// The wave loop of normal stages, daily dungeons and the two special dungeons.
#include <functional>
#include <optional>
#include <string>

#include "battle/Monster.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/PoolManager.h"
#include "core/StageRoadCalls.h"
#include "core/UISound.h"
#include "core/UIWindow.h"
#include "core/LocalizedText.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kDailyBossWave = 1;
constexpr int kNormalBossWave = StageInfo::kWaveCount - 1;

StageDatabase& Stages(GameManager& g) { return g.stageDatabase ? *g.stageDatabase : StageDatabase::Get(); }

bool WaveSpawned(const StageInfo& s, int wave) {
    for (int c : s.nMonsterSpawnCountList[static_cast<size_t>(wave)])
        if (c > 0) return false;
    return true;
}

// What sets one kind of wave loop apart from another; the loop itself is shared.
struct WavePlan {
    // The special dungeons' start wait and wave-end pauses run in real time, so neither the game
    // speed nor a pause shortens or holds them.
    bool bRealTimeWaits = false;
    bool bShowTutorial = false;
    int nBossWave = kNormalBossWave;  // the boss comes with this wave, just begun
    int nBossLevelBonus = 2;          // over the row's monster level
    int nWavesPerLevel = 2;           // ordinary monsters gain a level every this many waves
    std::function<float(int nWave)> monsterExp;
};

// The legend-pet or the equipment dungeon: its one row, the equipment dungeon's level from the
// chosen difficulty, real-time waits, a boss with the first wave.
WavePlan SpecialDungeonPlan(GameManager& g, StageDatabase& db, bool bPet, StageInfo& stageInfo) {
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    const bool bEquipment = !bPet;
    if (g.textStageName) g.textStageName->SetText(table.Get(bPet ? "레전드 펫 던전" : "장비 던전", g.currentLocale));
    if (g.imageStageBG) g.imageStageBG->SetSprite(bPet ? "MapBG/LegendPetDungeon" : "MapBG/EquipmentDungeon");
    if (bPet) {
        db.listStageInfo_SpecialDungeon.Copy(stageInfo);
    } else {
        db.listStageInfo_SpecialEquipmentDungeon.Copy(stageInfo);
        stageInfo.nStageMonsterLevel = 10 * g.nCurSelectSpecialEquipmentLevel + 10;
    }
    g.nRequiredHuntMonsterCount = db.GetTotalSpecialDungeonMonsterCount(bPet, bEquipment);
    WavePlan plan;
    plan.bRealTimeWaits = true;
    plan.nBossWave = kDailyBossWave;
    plan.nBossLevelBonus = 3;
    plan.nWavesPerLevel = 4;
    plan.monsterExp = [&db, bPet, bEquipment](int nWave) { return db.GetMonsterExp_SpecialDungeon(nWave, bPet, bEquipment); };
    return plan;
}

// The selected daily dungeon at its chosen level, with a boss with the first wave.
WavePlan DailyDungeonPlan(GameManager& g, StageDatabase& db, StageInfo& stageInfo) {
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    const int d = g.nCurSelectDailyStage;
    std::string bg;
    if (d == 0) bg = "MapBG/BlackTroll";
    else if (d == 1 || d == 2) bg = "MapBG/BlackWerewolf";
    else if (d == 3) bg = "MapBG/RedRex";
    if (!bg.empty() && g.imageStageBG) g.imageStageBG->SetSprite(bg);
    if (g.textStageName && d >= 0 && d < static_cast<int>(GlobalStrings::DailyStageTitle.size()))
        g.textStageName->SetText(table.Get(GlobalStrings::DailyStageTitle[static_cast<size_t>(d)], g.currentLocale));
    db.listStageInfo_DailyDungeon.at(static_cast<size_t>(d)).Copy(stageInfo);
    const int level = d < static_cast<int>(g.nDailyDungeonCurSelectLevel.size())
                          ? g.nDailyDungeonCurSelectLevel[static_cast<size_t>(d)]
                          : 1;
    stageInfo.nStageMonsterLevel = 4 * level + 10;
    g.nRequiredHuntMonsterCount = db.GetTotalMonsterCount(d, true);
    WavePlan plan;
    plan.bShowTutorial = true;
    plan.nBossWave = kDailyBossWave;
    plan.nBossLevelBonus = 3;
    plan.monsterExp = [&db, d](int nWave) { return db.GetMonsterExp(d, nWave); };
    return plan;
}

// The selected normal stage, its boss with the last wave.
WavePlan NormalStagePlan(GameManager& g, StageDatabase& db, StageInfo& stageInfo) {
    const int s = g.nCurSelectStage;
    if (g.textStageName) g.textStageName->SetText(StageTitle(s, g.currentLocale));
    if (g.imageStageBG) g.imageStageBG->SetSprite("MapBG/" + std::to_string(s + 1));
    db.listStageInfo.at(static_cast<size_t>(s)).Copy(stageInfo);
    g.nRequiredHuntMonsterCount = db.GetTotalMonsterCount(s, false);
    WavePlan plan;
    plan.bShowTutorial = true;
    plan.monsterExp = [&db, s](int nWave) { return db.GetMonsterExp(s, nWave); };
    return plan;
}

// Sets the battle screen's name and picture, copies the stage's row into stageInfo and sets the
// kill quota; the plan says how the loop plays that row.
WavePlan PlanFor(GameManager& g, GameManager::WaveLoopKind kind, StageInfo& stageInfo) {
    StageDatabase& db = Stages(g);
    if (kind != GameManager::WaveLoopKind::Stage)
        return SpecialDungeonPlan(g, db, kind == GameManager::WaveLoopKind::PetDungeon, stageInfo);
    if (g.bIsDailyDungeon) return DailyDungeonPlan(g, db, stageInfo);
    return NormalStagePlan(g, db, stageInfo);
}

// The wave's next monster, drawn before its delay is waited out.
struct MonsterDraw {
    int nSpecies = 0;     // index into the row's species
    float fDelay = 0;     // seconds of game time
    int nSpawnPoint = 0;  // index into the hub's spawn points, never the root
    float fExp = 0;
};

// A species drawn at random; none when the wave owes no more of it, so the loop draws again.
// The species, the delay and the spawn point are drawn in this order.
std::optional<MonsterDraw> DrawMonster(const StageInfo& stageInfo, int nWave, int nSpawnPoints, const WavePlan& plan) {
    MonsterDraw draw;
    draw.nSpecies = engine::Random::Range(0, static_cast<int>(stageInfo.listMonsterTypeList.size()));
    if (stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nWave)][static_cast<size_t>(draw.nSpecies)] <= 0)
        return std::nullopt;
    draw.fDelay = engine::Random::Range(1.0f, 3.0f);
    draw.nSpawnPoint = engine::Random::Range(1, nSpawnPoints);
    draw.fExp = plan.monsterExp(nWave);
    return draw;
}

// The pool's next monster, set up and placed at a spawn point; a point out of range leaves it
// where the pool put it.
void SpawnMonster(GameManager& g, PetType eType, int nLevel, float fExp, bool bIsBoss, int nSpawnPoint) {
    engine::GameObject* obj = g.poolManager ? g.poolManager->GetMonster() : nullptr;
    if (!obj) return;
    if (auto* monster = obj->GetComponent<Monster>()) monster->SetData(eType, nLevel, fExp, bIsBoss);
    if (nSpawnPoint >= 0 && nSpawnPoint < static_cast<int>(g.transformMonsterSpawnPos.size()))
        obj->transform()->SetPosition(g.transformMonsterSpawnPos[static_cast<size_t>(nSpawnPoint)]->position());
}

// The boss, with its warning, at the middle spawn point.
void SpawnBoss(GameManager& g, const StageInfo& stageInfo, const WavePlan& plan) {
    if (g.objectBossWarning) g.objectBossWarning->SetActive(true);
    PlayUISound(AudioManager::Sfx::Warning);
    const int nSpawnPoints = static_cast<int>(g.transformMonsterSpawnPos.size());
    SpawnMonster(g, stageInfo.eBossMonsterType, stageInfo.nStageMonsterLevel + plan.nBossLevelBonus, 100, true,
                 nSpawnPoints > 0 ? nSpawnPoints / 2 : -1);
}

}  // namespace

engine::Routine GameManager::CoStageCoroutine() { return CoWaveLoop(WaveLoopKind::Stage); }

engine::Routine GameManager::CoSpecialPetStageCoroutine() { return CoWaveLoop(WaveLoopKind::PetDungeon); }

engine::Routine GameManager::CoSpecialEquipmentStageCoroutine() { return CoWaveLoop(WaveLoopKind::EquipmentDungeon); }

engine::Routine GameManager::CoWaveLoop(WaveLoopKind kind) {
    bIsStageStart = true;
    bIsSkillReroll = false;
    bIsStageEnded = false;
    bIsStageWon = false;
    StageInfo stageInfo(0, false);
    const WavePlan plan = PlanFor(*this, kind, stageInfo);
    SetGameTimeScale();
    if (plan.bRealTimeWaits) co_await waitSecondsTwo;
    else co_await waitSecondsTwo_Monster;

    bIsKillBoss = false;
    nCurRequiredHuntMonsterCount = 0;
    nCurWave = 0;
    // The first stage's talk holds the fight until it ends.
    if (plan.bShowTutorial) ShowTutorialAt(TutorialLevel::Start);

    const int nWaves = static_cast<int>(stageInfo.nMonsterSpawnCountList.size());
    const int nSpawnPoints = static_cast<int>(transformMonsterSpawnPos.size());
    for (;;) {
        if (nCurWave >= nWaves || !bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        if (player) player->UpdateWaveProgressSlider(StageInfo::kWaveCount, nCurWave);
        // A wave with nothing left to spawn: the pause, the next wave, and its boss if it has one.
        if (WaveSpawned(stageInfo, nCurWave)) {
            CheckDuplicateLogin([](bool) {});
            nCurWave += 1;
            if (plan.bRealTimeWaits) co_await waitSecondsThree;
            else co_await waitSecondsThree_Monster;
            if (nCurWave != plan.nBossWave) continue;
            if (!bIsStageStart) {
                engine::Log::Info("스테이지 끝");
                co_return;
            }
            SpawnBoss(*this, stageInfo, plan);
            continue;
        }
        // One monster of a species this wave still owes, after a random delay.
        const std::optional<MonsterDraw> draw = DrawMonster(stageInfo, nCurWave, nSpawnPoints, plan);
        if (!draw) continue;
        co_await engine::WaitForSeconds(draw->fDelay);
        if (!bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        SpawnMonster(*this, stageInfo.listMonsterTypeList[static_cast<size_t>(draw->nSpecies)],
                     stageInfo.nStageMonsterLevel + nCurWave / plan.nWavesPerLevel, draw->fExp, false, draw->nSpawnPoint);
        stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(draw->nSpecies)] -= 1;
        co_await waitForFixedUpdate;
    }
}
