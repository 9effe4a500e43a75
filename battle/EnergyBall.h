#pragma once
#include <array>
#include <memory>

#include "data/PlayerSkillData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
}

// The EnergyBall skill: a ball that flies off along a random diagonal at the skill's speed,
// bounces off the arena's edges (its physics material) and hits every monster at each touch
// for fCurSkillDamage + hero attack / 5, until its hold time has run out. It keeps the hero's
// held record itself, so options picked during its flight apply at once.
class EnergyBall : public engine::Component {
public:
    EnergyBall() = default;
    EnergyBall(const EnergyBall&) = default;

    engine::Rigidbody2D* rigid = nullptr;
    int targetLayer = 0;
    engine::Vector2 vecRandomDir{};
    std::shared_ptr<PlayerSkillData> playerSkillData;
    const std::array<engine::Vector2, 4> vecInput{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
    float fHoldTime = 0.0f;

    void Start() override;
    void SetData(std::shared_ptr<PlayerSkillData> d);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine CoActiveCount();
};
