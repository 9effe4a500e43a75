/*
 * Holds the daily missions' table and decides which of them can be claimed. The overloads without
 * vectors fetch the day's counters and claim flags from the installed progress source and pass
 * them to the overloads that do the comparing, so they answer false until a source is set.
 */
#include "data/MissionDatabase.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace {

std::vector<MissionData> BuildRows() {
    // Counters and claim flags are matched to rows by position; moving a row would pair it with
    // another mission's progress.
    return {
        {20, 15, MissionType::SpendEnergy_20},
        {50, 20, MissionType::SpendEnergy_50},
        {3, 15, MissionType::StageClear_3},
        {5, 20, MissionType::StageClear_5},
        {1, 20, MissionType::DrawRune_1},
        {1, 20, MissionType::PetDraw_1},
        {1000, 20, MissionType::KillMonster_1000},
        {1000, 20, MissionType::SpendPoint_1000},
        {2000, 20, MissionType::SpendGold_2000},
        {3, 30, MissionType::WatchAd_3},
        {1, 15, MissionType::MixRune_1},
    };
}

}  // namespace

MissionDatabase::MissionDatabase() : listMissionData(BuildRows()) { Publish(); }

MissionDatabase::~MissionDatabase() = default;

const MissionData* MissionDatabase::GetMissionData(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetMissionCount()) return nullptr;
    return &listMissionData[static_cast<size_t>(nIndex)];
}

bool MissionDatabase::CheckMissionClear(int nIndex, const std::vector<int>& nCurMissionCount,
                                        const std::vector<bool>& bIsClearMission) const {
    const MissionData* row = GetMissionData(nIndex);
    if (!row) return false;
    const auto i = static_cast<size_t>(nIndex);
    const bool claimed = i < bIsClearMission.size() && bIsClearMission[i];
    // Row 2 has target 3: a count of 3 or 5 passes while unclaimed, a count of 2 does not.
    const int count = i < nCurMissionCount.size() ? nCurMissionCount[i] : 0;
    return !claimed && count >= row->nMissionTargetCount;
}

bool MissionDatabase::CheckMissionClear(const std::vector<int>& nCurMissionCount,
                                        const std::vector<bool>& bIsClearMission) const {
    for (int i = 0; i < GetMissionCount(); ++i)
        if (CheckMissionClear(i, nCurMissionCount, bIsClearMission)) return true;
    return false;
}

MissionDatabase::ProgressSource& MissionDatabase::Progress() {
    // Created on first use, so a source can be installed before any MissionDatabase exists.
    static ProgressSource source;
    return source;
}

void MissionDatabase::SetProgressSource(ProgressSource source) { Progress() = std::move(source); }

bool MissionDatabase::CheckMissionClear() const {
    // The first call fetches the stored function, the second runs it; calling an empty
    // std::function would throw, hence the test.
    const MissionProgress day = Progress() ? Progress()() : MissionProgress{};
    if (!day.nCurMissionCount || !day.bIsClearMission) return false;
    return CheckMissionClear(*day.nCurMissionCount, *day.bIsClearMission);
}

bool MissionDatabase::CheckMissionClear(int nIndex) const {
    const MissionProgress day = Progress() ? Progress()() : MissionProgress{};
    // Either pointer may be null, so both are checked before being dereferenced.
    if (!day.nCurMissionCount || !day.bIsClearMission) return false;
    return CheckMissionClear(nIndex, *day.nCurMissionCount, *day.bIsClearMission);
}
