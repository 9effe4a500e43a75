// The wave loop of normal stages, daily dungeons and the two special dungeons.
#include <functional>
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
    StageDatabase& db = Stages(*this);
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    WavePlan plan;
    if (kind != WaveLoopKind::Stage) {
        const bool bPet = kind == WaveLoopKind::PetDungeon;
        const bool bEquipment = !bPet;
        if (textStageName) textStageName->SetText(table.Get(bPet ? "레전드 펫 던전" : "장비 던전", currentLocale));
        if (imageStageBG) imageStageBG->SetSprite(bPet ? "MapBG/LegendPetDungeon" : "MapBG/EquipmentDungeon");
        if (bPet) {
            db.listStageInfo_SpecialDungeon.Copy(stageInfo);
        } else {
            db.listStageInfo_SpecialEquipmentDungeon.Copy(stageInfo);
            stageInfo.nStageMonsterLevel = 10 * nCurSelectSpecialEquipmentLevel + 10;
        }
        nRequiredHuntMonsterCount = db.GetTotalSpecialDungeonMonsterCount(bPet, bEquipment);
        plan.bRealTimeWaits = true;
        plan.nBossWave = kDailyBossWave;
        plan.nBossLevelBonus = 3;
        plan.nWavesPerLevel = 4;
        plan.monsterExp = [&db, bPet, bEquipment](int nWave) {
            return db.GetMonsterExp_SpecialDungeon(nWave, bPet, bEquipment);
        };
    } else if (bIsDailyDungeon) {
        const int d = nCurSelectDailyStage;
        std::string bg;
        if (d == 0) bg = "MapBG/BlackTroll";
        else if (d == 1 || d == 2) bg = "MapBG/BlackWerewolf";
        else if (d == 3) bg = "MapBG/RedRex";
        if (!bg.empty() && imageStageBG) imageStageBG->SetSprite(bg);
        if (textStageName && d >= 0 && d < static_cast<int>(GlobalStrings::DailyStageTitle.size()))
            textStageName->SetText(table.Get(GlobalStrings::DailyStageTitle[static_cast<size_t>(d)], currentLocale));
        db.listStageInfo_DailyDungeon.at(static_cast<size_t>(d)).Copy(stageInfo);
        const int level = d < static_cast<int>(nDailyDungeonCurSelectLevel.size())
                              ? nDailyDungeonCurSelectLevel[static_cast<size_t>(d)]
                              : 1;
        stageInfo.nStageMonsterLevel = 4 * level + 10;
        nRequiredHuntMonsterCount = db.GetTotalMonsterCount(d, true);
        plan.bShowTutorial = true;
        plan.nBossWave = kDailyBossWave;
        plan.nBossLevelBonus = 3;
        plan.monsterExp = [&db, d](int nWave) { return db.GetMonsterExp(d, nWave); };
    } else {
        const int s = nCurSelectStage;
        if (textStageName) textStageName->SetText(StageTitle(s, currentLocale));
        if (imageStageBG) imageStageBG->SetSprite("MapBG/" + std::to_string(s + 1));
        db.listStageInfo.at(static_cast<size_t>(s)).Copy(stageInfo);
        nRequiredHuntMonsterCount = db.GetTotalMonsterCount(s, false);
        plan.bShowTutorial = true;
        plan.monsterExp = [&db, s](int nWave) { return db.GetMonsterExp(s, nWave); };
    }
    SetGameTimeScale();
    if (plan.bRealTimeWaits) co_await waitSecondsTwo;
    else co_await waitSecondsTwo_Monster;

    bIsKillBoss = false;
    nCurRequiredHuntMonsterCount = 0;
    nCurWave = 0;
    // The first stage's talk holds the fight until it ends.
    if (plan.bShowTutorial) ShowTutorialAt(TutorialLevel::Start);

    const int nWaves = static_cast<int>(stageInfo.nMonsterSpawnCountList.size());
    const int nSpecies = static_cast<int>(stageInfo.listMonsterTypeList.size());
    const int nSpawnPoints = static_cast<int>(transformMonsterSpawnPos.size());
    for (;;) {
        if (nCurWave >= nWaves || !bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        if (player) player->UpdateWaveProgressSlider(StageInfo::kWaveCount, nCurWave);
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
            if (objectBossWarning) objectBossWarning->SetActive(true);
            PlayUISound(AudioManager::Sfx::Warning);
            if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
                if (auto* monster = obj->GetComponent<Monster>())
                    monster->SetData(stageInfo.eBossMonsterType, stageInfo.nStageMonsterLevel + plan.nBossLevelBonus,
                                     100, true);
                if (nSpawnPoints > 0)
                    obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpawnPoints / 2)]->position());
            }
            continue;
        }
        const int nRand = engine::Random::Range(0, nSpecies);
        if (stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] <= 0) continue;
        const float fDelay = engine::Random::Range(1.0f, 3.0f);
        const int nSpwanRand = engine::Random::Range(1, nSpawnPoints);
        const float fExp = plan.monsterExp(nCurWave);
        co_await engine::WaitForSeconds(fDelay);
        if (!bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
            if (auto* monster = obj->GetComponent<Monster>())
                monster->SetData(stageInfo.listMonsterTypeList[static_cast<size_t>(nRand)],
                                 stageInfo.nStageMonsterLevel + nCurWave / plan.nWavesPerLevel, fExp, false);
            if (nSpwanRand < nSpawnPoints)
                obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpwanRand)]->position());
        }
        stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] -= 1;
        co_await waitForFixedUpdate;
    }
}
