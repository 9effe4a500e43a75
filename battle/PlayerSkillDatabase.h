#pragma once
#include <span>
#include <vector>

#include "data/PlayerSkillData.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

// The hero skill table: one level-1 row per PlayerSkillType, in type order, built when the table
// is created and never changed afterwards.
class PlayerSkillDatabase : public engine::Component, public engine::SingleInstance<PlayerSkillDatabase> {
public:
    static constexpr int kSkillCount = static_cast<int>(PlayerSkillType::Count);

    // Published when made (engine::SingleInstance: instance, Get()).
    PlayerSkillDatabase();
    ~PlayerSkillDatabase() override;
    PlayerSkillDatabase(const PlayerSkillDatabase&) = delete;
    PlayerSkillDatabase& operator=(const PlayerSkillDatabase&) = delete;

    // Shared rows: read them, copy them (ShallowCopy) before changing anything.
    const std::vector<PlayerSkillData> listPlayerSkill;

    // The shared row of that type, or null (logged) for a value outside the table.
    const PlayerSkillData* GetSkillData(PlayerSkillType eType) const;
    const PlayerSkillData* GetSkillData(int nIndex) const;

    // The skill of one level-up option card. With more than four skills held it is one of the
    // first five held skills; otherwise one of the leading open skills (bIsOpenSkill up to its
    // first false entry). With no open skill at all it gives Arrow and logs a warning.
    PlayerSkillType GetRandomSkill(std::span<const PlayerSkillData> listHeldSkill,
                                   const std::vector<bool>& bIsOpenSkill) const;
};
