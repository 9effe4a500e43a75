#pragma once
#include <array>
#include <memory>

#include "data/PlayerSkillData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// The ChainGlacier skill: a spawner that drifts along a random diagonal at speed 3 and drops an
// ice strike (pool sub-effect 2, a ChainGlacier PlayerSkill) every fChainInterval seconds, the
// first one interval after the cast, until its hold time has run below 0. Counted in physics
// steps, so it stands still while time does.
class ChainGlacierPatrol : public engine::Component {
public:
    static constexpr float kDriftSpeed = 3.0f;

    ChainGlacierPatrol() = default;
    ChainGlacierPatrol(const ChainGlacierPatrol&) = default;

    engine::Rigidbody2D* rigid = nullptr;
    engine::Vector2 vecRandomDir{};
    std::shared_ptr<PlayerSkillData> playerSkillData;
    const std::array<engine::Vector2, 4> vecInput{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
    float fHoldTime = 0.0f;
    float fCreateTime = 0.0f;

    void Start() override;
    void SetData(std::shared_ptr<PlayerSkillData> d);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine CoPatrol();
};
