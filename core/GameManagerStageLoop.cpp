// The wave loops: normal stages, daily dungeons and the two special dungeons.
#include <string>

#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/StageDatabase.h"
#include "content/TutorialManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/GlobalStrings.h"
#include "core/PoolManager.h"
#include "core/StageRoadCalls.h"
#include "core/UISound.h"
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

}  // namespace

engine::Routine GameManager::CoStageCoroutine() {
    bIsStageStart = true;
    bIsSkillReroll = false;
    bIsStageEnded = false;
    bIsStageWon = false;
    StageInfo stageInfo(0, false);
    StageDatabase& db = Stages(*this);
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    int nStageIndex;
    if (bIsDailyDungeon) {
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
        nStageIndex = d;
    } else {
        const int s = nCurSelectStage;
        if (textStageName) textStageName->SetText(table.Get("스테이지", currentLocale) + " " + std::to_string(s + 1));
        if (imageStageBG) imageStageBG->SetSprite("MapBG/" + std::to_string(s + 1));
        db.listStageInfo.at(static_cast<size_t>(s)).Copy(stageInfo);
        nStageIndex = s;
    }
    nRequiredHuntMonsterCount = db.GetTotalMonsterCount(nStageIndex, bIsDailyDungeon);
    SetGameTimeScale();
    co_await waitSecondsTwo_Monster;

    bIsKillBoss = false;
    nCurRequiredHuntMonsterCount = 0;
    nCurWave = 0;
    // The first stage's talk holds the fight until it ends; a tutorial without its dialogue in
    // the scene could never end it, and would freeze the new player's first stage.
    if (nTutorialTalkIndex == 0 && tutorialManager && tutorialManager->objectPanel) tutorialManager->ShowTutorial();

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
            stage_road::CheckDuplicateLogin(*this);
            nCurWave += 1;
            co_await waitSecondsThree_Monster;
            // The boss comes with the wave just begun.
            const bool bossWave = bIsDailyDungeon ? nCurWave == kDailyBossWave : nCurWave == kNormalBossWave;
            if (!bossWave) continue;
            if (!bIsStageStart) {
                engine::Log::Info("스테이지 끝");
                co_return;
            }
            if (objectBossWarning) objectBossWarning->SetActive(true);
            PlayUISound(AudioManager::Sfx::Warning);
            if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
                if (auto* monster = obj->GetComponent<Monster>())
                    monster->SetData(stageInfo.eBossMonsterType,
                                     stageInfo.nStageMonsterLevel + (bIsDailyDungeon ? 3 : 2), 100, true);
                if (nSpawnPoints > 0)
                    obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpawnPoints / 2)]->position());
            }
            continue;
        }
        const int nRand = engine::Random::Range(0, nSpecies);
        if (stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] <= 0) continue;
        const float fDelay = engine::Random::Range(1.0f, 3.0f);
        const int nSpwanRand = engine::Random::Range(1, nSpawnPoints);
        const float fExp = db.GetMonsterExp(bIsDailyDungeon ? nCurSelectDailyStage : nCurSelectStage, nCurWave);
        co_await engine::WaitForSeconds(fDelay);
        if (!bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
            if (auto* monster = obj->GetComponent<Monster>())
                monster->SetData(stageInfo.listMonsterTypeList[static_cast<size_t>(nRand)],
                                 stageInfo.nStageMonsterLevel + nCurWave / 2, fExp, false);
            if (nSpwanRand < nSpawnPoints)
                obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpwanRand)]->position());
        }
        stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] -= 1;
        co_await waitForFixedUpdate;
    }
}

engine::Routine GameManager::CoSpecialPetStageCoroutine() { return CoSpecialDungeonCoroutine(true); }

engine::Routine GameManager::CoSpecialEquipmentStageCoroutine() { return CoSpecialDungeonCoroutine(false); }

// The special dungeons play the normal loop's plan with their own row, levels and experience;
// their start wait and wave-end pauses run in real time, so neither the game speed nor a pause
// shortens or holds them.
engine::Routine GameManager::CoSpecialDungeonCoroutine(bool bIsPetDungeon) {
    bIsStageStart = true;
    bIsSkillReroll = false;
    bIsStageEnded = false;
    bIsStageWon = false;
    StageInfo stageInfo(0, false);
    StageDatabase& db = Stages(*this);
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    const bool bPet = bIsPetDungeon;
    const bool bEquipment = !bIsPetDungeon;
    if (textStageName) textStageName->SetText(table.Get(bPet ? "레전드 펫 던전" : "장비 던전", currentLocale));
    if (imageStageBG) imageStageBG->SetSprite(bPet ? "MapBG/LegendPetDungeon" : "MapBG/EquipmentDungeon");
    if (bPet) {
        db.listStageInfo_SpecialDungeon.Copy(stageInfo);
    } else {
        db.listStageInfo_SpecialEquipmentDungeon.Copy(stageInfo);
        stageInfo.nStageMonsterLevel = 10 * nCurSelectSpecialEquipmentLevel + 10;
    }
    nRequiredHuntMonsterCount = db.GetTotalSpecialDungeonMonsterCount(bPet, bEquipment);
    SetGameTimeScale();
    co_await waitSecondsTwo;

    bIsKillBoss = false;
    nCurRequiredHuntMonsterCount = 0;
    nCurWave = 0;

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
            stage_road::CheckDuplicateLogin(*this);
            nCurWave += 1;
            co_await waitSecondsThree;
            if (nCurWave != kDailyBossWave) continue;
            if (!bIsStageStart) {
                engine::Log::Info("스테이지 끝");
                co_return;
            }
            if (objectBossWarning) objectBossWarning->SetActive(true);
            PlayUISound(AudioManager::Sfx::Warning);
            if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
                if (auto* monster = obj->GetComponent<Monster>())
                    monster->SetData(stageInfo.eBossMonsterType, stageInfo.nStageMonsterLevel + 3, 100, true);
                if (nSpawnPoints > 0)
                    obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpawnPoints / 2)]->position());
            }
            continue;
        }
        const int nRand = engine::Random::Range(0, nSpecies);
        if (stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] <= 0) continue;
        const float fDelay = engine::Random::Range(1.0f, 3.0f);
        const int nSpwanRand = engine::Random::Range(1, nSpawnPoints);
        const float fExp = db.GetMonsterExp_SpecialDungeon(nCurWave, bPet, bEquipment);
        co_await engine::WaitForSeconds(fDelay);
        if (!bIsStageStart) {
            engine::Log::Info("스테이지 끝");
            co_return;
        }
        if (engine::GameObject* obj = poolManager ? poolManager->GetMonster() : nullptr) {
            if (auto* monster = obj->GetComponent<Monster>())
                monster->SetData(stageInfo.listMonsterTypeList[static_cast<size_t>(nRand)],
                                 stageInfo.nStageMonsterLevel + nCurWave / 4, fExp, false);
            if (nSpwanRand < nSpawnPoints)
                obj->transform()->SetPosition(transformMonsterSpawnPos[static_cast<size_t>(nSpwanRand)]->position());
        }
        stageInfo.nMonsterSpawnCountList[static_cast<size_t>(nCurWave)][static_cast<size_t>(nRand)] -= 1;
        co_await waitForFixedUpdate;
    }
}
