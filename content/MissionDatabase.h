#pragma once
#include <functional>
#include <vector>

#include "data/ContentEnums.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

// One daily mission: the count that completes it and the score its claim adds.
class MissionData {
public:
    MissionData(int nMissionTargetCount_, int nMissionClearPoint_, MissionType eMissionType_)
        : nMissionTargetCount(nMissionTargetCount_),
          nMissionClearPoint(nMissionClearPoint_),
          eMissionType(eMissionType_) {}

    int nMissionTargetCount;
    int nMissionClearPoint;
    MissionType eMissionType;
};

// The day's counters and claims, wherever they live; null while there are none.
struct MissionProgress {
    const std::vector<int>* nCurMissionCount = nullptr;
    const std::vector<bool>* bIsClearMission = nullptr;
};

// The 11 daily missions; row index = MissionType. The day's counters and claims live on the hub
// (GameManager::nCurMissionCount, bIsClearMission), which installs the progress source.
class MissionDatabase : public engine::Component, public engine::SingleInstance<MissionDatabase> {
public:
    static constexpr int kRowCount = 11;

    MissionDatabase();
    ~MissionDatabase() override;
    MissionDatabase(const MissionDatabase&) = delete;
    MissionDatabase& operator=(const MissionDatabase&) = delete;

    const std::vector<MissionData> listMissionData;

    int GetMissionCount() const { return static_cast<int>(listMissionData.size()); }
    const std::vector<MissionData>& GetMissionDataList() const { return listMissionData; }
    // Row nIndex, or null outside the table.
    const MissionData* GetMissionData(int nIndex) const;

    // Some mission is claimable today: not yet claimed and its counter at its target.
    // These read the installed progress source; false while it gives none (no hub).
    bool CheckMissionClear() const;
    bool CheckMissionClear(int nIndex) const;

    using ProgressSource = std::function<MissionProgress()>;
    static void SetProgressSource(ProgressSource source);

    // The same tests on given counters and claim flags (a missing entry counts as 0 / unclaimed).
    bool CheckMissionClear(const std::vector<int>& nCurMissionCount, const std::vector<bool>& bIsClearMission) const;
    bool CheckMissionClear(int nIndex, const std::vector<int>& nCurMissionCount,
                           const std::vector<bool>& bIsClearMission) const;

private:
    static ProgressSource& Progress();
};
