/*
 * Builds the table of hero skills and answers lookups and level-up draws from it. A row's position
 * equals the number of its PlayerSkillType, which is why both lookups can share one bounds check
 * and the draw can turn a plain number into a type.
 */
#include "data/PlayerSkillDatabase.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/Random.h"

namespace {
std::vector<PlayerSkillData> BuildRows() {
    std::vector<PlayerSkillData> rows;
    rows.reserve(PlayerSkillDatabase::kSkillCount);
    for (int i = 0; i < PlayerSkillDatabase::kSkillCount; ++i) rows.emplace_back(static_cast<PlayerSkillType>(i));
    return rows;
}
}  // namespace

// The rows are a member and so are complete before Publish makes the table reachable to others.
PlayerSkillDatabase::PlayerSkillDatabase() : listPlayerSkill(BuildRows()) { Publish(); }

PlayerSkillDatabase::~PlayerSkillDatabase() = default;

const PlayerSkillData* PlayerSkillDatabase::GetSkillData(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(listPlayerSkill.size())) {
        engine::Log::Error("PlayerSkillDatabase: no hero skill " + std::to_string(nIndex));
        return nullptr;
    }
    return &listPlayerSkill[static_cast<size_t>(nIndex)];
}

const PlayerSkillData* PlayerSkillDatabase::GetSkillData(PlayerSkillType eType) const {
    return GetSkillData(static_cast<int>(eType));
}

PlayerSkillType PlayerSkillDatabase::GetRandomSkill(std::span<const PlayerSkillData> listHeldSkill,
                                                    const std::vector<bool>& bIsOpenSkill) const {
    // From five held skills on, new skills are no longer offered; the draw covers indexes 0 to 4.
    if (listHeldSkill.size() > 4) {
        return listHeldSkill[static_cast<size_t>(engine::Random::Range(0, 5))].ePlayerSkillType;
    }
    int nOpenCount = 0;
    // Counting stops at the first closed skill: open, open, closed, open gives 2, so the fourth is
    // not drawn.
    while (nOpenCount < static_cast<int>(bIsOpenSkill.size()) && bIsOpenSkill[static_cast<size_t>(nOpenCount)])
        ++nOpenCount;
    if (nOpenCount == 0) {
        engine::Log::Warning("GetRandomSkill: no hero skill is open; offering Arrow");
        return PlayerSkillType::Arrow;
    }
    return static_cast<PlayerSkillType>(engine::Random::Range(0, nOpenCount));
}
