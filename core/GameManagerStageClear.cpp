// The end of a stage: clear, failure and the sweep.
#include <string>

#include "battle/OptionSelectUI.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "battle/StageResultUI.h"
#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "core/StageRoadCalls.h"
#include "engine/base/Log.h"
#include "pets/PetTamingUI.h"

namespace {

// A database set on the hub takes precedence over the shared one.
StageDatabase& Stages(GameManager& g) { return g.stageDatabase ? *g.stageDatabase : StageDatabase::Get(); }

// The mission type is the index into the counters; a type beyond the end of the list counts
// nothing.
void CountMission(GameManager& g, MissionType t) {
    const size_t i = static_cast<size_t>(t);
    if (i < g.nCurMissionCount.size()) g.nCurMissionCount[i] += 1;
}

// Opens the taming window on the boss; the wait ends once the player has finished with it and the
// window's object is inactive.
engine::WaitWhile OfferTaming(PetTamingUI& taming, PetType boss) {
    taming.Show(boss, true);
    PetTamingUI* t = &taming;
    return engine::WaitWhile([t] { return t->gameObject()->activeSelf(); });
}

}  // namespace

void GameManager::AddHuntCount(bool bIsBoss) {
    // Kills after the end (a projectile still in flight) count nothing.
    if (!bIsStageStart || bIsStageEnded) return;
    nCurRequiredHuntMonsterCount += 1;
    CountMission(*this, MissionType::KillMonster_1000);
    // Set before the quota is tested, so a boss that falls as the very last kill still makes the
    // stage a win.
    if (bIsBoss) bIsKillBoss = true;
    if (nCurRequiredHuntMonsterCount >= nRequiredHuntMonsterCount) {
        // Decided now, from the state at this kill: the quota counts every spawn and the boss,
        // so reaching it with the boss dead means every wave was played, even when the wave loop
        // has not yet stepped its wave counter past the last wave.
        bIsStageWon = bIsKillBoss;
        // CoStageClear compares nCurWave with the number of waves in the row. A last kill made
        // during the final wave finds it one short, and without this line the win would be judged
        // a loss.
        if (bIsStageWon) nCurWave = StageInfo::kWaveCount;
        StartCoroutine(CoStageClear());
    }
}

// The first ending stands: once a clear has been handled, a later failure changes nothing.
void GameManager::DefenceFailed() {
    if (bIsStageEnded) return;
    bIsStageWon = false;
    StartCoroutine(CoStageClear());
}

engine::Routine GameManager::CoStageClear() {
    if (bIsStageEnded) {
        engine::Log::Warning("GameManager.CoStageClear: this stage has already ended");
        co_return;
    }
    // Both flags change before any wait. From here on AddHuntCount ignores kills, DefenceFailed
    // does nothing, and the wave loop leaves at its next check.
    bIsStageEnded = true;
    bIsStageStart = false;
    if (player && player->optionSelectUI && player->optionSelectUI->IsShown()) player->optionSelectUI->Hide();

    StageDatabase& db = Stages(*this);
    StageInfo stageInfo;
    // The row is copied into a local, so the boss type is still at hand after the taming wait. An
    // index outside the daily or normal list makes at() throw.
    if (bIsSpecialPetDungeon) db.listStageInfo_SpecialDungeon.Copy(stageInfo);
    else if (bIsSpecialEquipmentDungeon) db.listStageInfo_SpecialEquipmentDungeon.Copy(stageInfo);
    else if (bIsDailyDungeon) db.listStageInfo_DailyDungeon.at(static_cast<size_t>(nCurSelectDailyStage)).Copy(stageInfo);
    else db.listStageInfo.at(static_cast<size_t>(nCurSelectStage)).Copy(stageInfo);

    // All four conditions must hold. With a quota of 40, the 40th kill with the boss dead sets
    // bIsStageWon and nCurWave in AddHuntCount, and this is true; after DefenceFailed bIsStageWon
    // is false, so the rest does not matter.
    const bool bWon = bIsStageWon && nCurWave == static_cast<int>(stageInfo.nMonsterSpawnCountList.size()) &&
                      bIsKillBoss && nCurRequiredHuntMonsterCount >= nRequiredHuntMonsterCount;
    // Looked up for every kind of stage but used only by the equipment dungeon; a null row shows
    // no result.
    const StageResultInfo* equipmentRow = db.GetSpecialEquipmentDungeonResultInfo(nCurSelectSpecialEquipmentLevel);

    if (bWon) {
        // One win of any kind counts towards both missions.
        CountMission(*this, MissionType::StageClear_3);
        CountMission(*this, MissionType::StageClear_5);
        if (bIsSpecialPetDungeon) {
            if (petTamingUI) {
                const engine::WaitWhile tamingOpen = OfferTaming(*petTamingUI, stageInfo.eBossMonsterType);
                co_await tamingOpen;
            }
            if (stageResultUI) stageResultUI->ShowResult(db.listStageResultInfo_SpecialDungeon, false);
        } else if (bIsSpecialEquipmentDungeon) {
            // Only beating the highest open level opens the next. With level 3 open, winning at 3
            // opens 4, while winning at 2 leaves it at 3. The maximum is never passed.
            if (nCurSelectSpecialEquipmentLevel == nSpecialEquipmentClearLevel &&
                nSpecialEquipmentClearLevel < nSpecialEquipmentStageMaxLevel)
                nSpecialEquipmentClearLevel += 1;
            if (stageResultUI && equipmentRow) stageResultUI->ShowResult(*equipmentRow, false);
        } else if (bIsDailyDungeon) {
            const size_t d = static_cast<size_t>(nCurSelectDailyStage);
            bIsDailyDungeonClear = true;
            if (stageResultUI) stageResultUI->ShowResult(db.listStageResultInfo_DailyDungeon.at(d), false);
            // The same rule as for the equipment dungeon, but each daily dungeon keeps its own
            // level. Both lists are checked for length before they are indexed.
            if (d < nDailyDungeonCurSelectLevel.size() && d < nDailyDungeonClearLevel.size() &&
                nDailyDungeonCurSelectLevel[d] == nDailyDungeonClearLevel[d] &&
                nDailyDungeonClearLevel[d] < nDailyDungeonMaxLevel)
                nDailyDungeonClearLevel[d] += 1;
        } else {
            // Kept in a local because the taming wait below can last any time, and the result must
            // belong to the stage that was played.
            const int s = nCurSelectStage;
            // Progress moves only when the newest stage is beaten. Winning stage 4 with
            // nPlayerMaxStage at 4 makes it 5, sends the ranking and stamps the idle reward; a
            // replay of stage 2 does none of this.
            if (s == nPlayerMaxStage) {
                nPlayerMaxStage += 1;
                stage_road::SetRanking(*this);
                if (nPlayerMaxStage == 5) stage_road::StampIdleRewardStart(*this);
            }
            if (s < static_cast<int>(bIsCanReceiveStageReward.size()) && !bIsCanReceiveStageReward[static_cast<size_t>(s)])
                bIsCanReceiveStageReward[static_cast<size_t>(s)] = true;
            if (petTamingUI) {
                const engine::WaitWhile tamingOpen = OfferTaming(*petTamingUI, stageInfo.eBossMonsterType);
                co_await tamingOpen;
            }
            if (stageResultUI) stageResultUI->ShowResult(db.listStageResultInfo.at(static_cast<size_t>(s)), false);
        }
    } else {
        // A loss shows the same result row as a win, but counts no mission, opens no level and
        // offers no taming.
        if (bIsDailyDungeon) {
            if (stageResultUI)
                stageResultUI->ShowResult(db.listStageResultInfo_DailyDungeon.at(static_cast<size_t>(nCurSelectDailyStage)),
                                          false);
            // Set on a loss as well as on a win; RunDateResets clears it on the next date.
            bIsDailyDungeonClear = true;
        } else if (bIsSpecialPetDungeon) {
            if (stageResultUI) stageResultUI->ShowResult(db.listStageResultInfo_SpecialDungeon, false);
        } else if (bIsSpecialEquipmentDungeon) {
            if (stageResultUI && equipmentRow) stageResultUI->ShowResult(*equipmentRow, false);
        } else if (stageResultUI) {
            stageResultUI->ShowResult(db.listStageResultInfo.at(static_cast<size_t>(nCurSelectStage)), false);
        }
    }
    // Comes after the taming wait, so on a win with taming it runs only once that window is
    // closed.
    UpdateData();
}

engine::Routine GameManager::CoStageSweep() {
    const int s = nCurSelectStage;
    StageDatabase& db = Stages(*this);
    // Both lists are indexed with s below, so both are checked, and a bad index ends the sweep
    // before any mission is counted.
    if (s < 0 || s >= static_cast<int>(db.listStageResultInfo.size()) || s >= static_cast<int>(db.listStageInfo.size()))
        co_return;
    StageInfo stageInfo;
    db.listStageInfo[static_cast<size_t>(s)].Copy(stageInfo);
    engine::Log::Info("소탕 : " + std::to_string(s));
    // Counted before the taming wait, so these counts stand even if the sweep is stopped there.
    CountMission(*this, MissionType::StageClear_3);
    CountMission(*this, MissionType::StageClear_5);
    // Run by the stage-select window: closed while the taming window is open, it stops here and
    // the sweep's results are neither shown nor paid.
    if (petTamingUI) {
        const engine::WaitWhile tamingOpen = OfferTaming(*petTamingUI, stageInfo.eBossMonsterType);
        co_await tamingOpen;
    }
    // The sweep passes true where a played stage passes false. It moves neither nPlayerMaxStage
    // nor the ranking.
    if (stageResultUI) stageResultUI->ShowResult(db.listStageResultInfo[static_cast<size_t>(s)], true);
    UpdateData();
}
