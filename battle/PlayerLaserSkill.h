#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class BoxCollider2D;
}

class Player;

// The Laser skill's beam: it stays on for fHoldTime seconds of game time, re-aims every physics
// step at the nearest monster within searchRadius, and every half second burns that monster for
// fDamage + hero attack / 3 and every other monster under the beam for a third of that. Its pivot
// is the hero's end; a beam picture 7 units long at scale 1 reaches the target exactly.
class PlayerLaserSkill : public engine::Component {
public:
    static constexpr float kLengthPerScale = 7.0f;
    static constexpr float kHitInterval = 0.5f;  // seconds of game time between damage ticks

    PlayerLaserSkill() = default;
    PlayerLaserSkill(const PlayerLaserSkill&) = default;

    engine::Transform* target = nullptr;
    int targetLayer = 0;
    float searchRadius = 50.0f;
    engine::BoxCollider2D* laserCollider = nullptr;  // its width sets the side hits
    float fDamage = 0.0f;
    float fCriPer = 0.0f;
    float fHoldTime = 0.0f;
    PropertyType eProperty = PropertyType::Fire;
    bool bIsActive = false;
    Player* player = nullptr;

    void SetData(float fDamage, float fCriPer, float fScale, PropertyType eProperty, float fHoldTime);
    void FixedUpdate() override;
    void FindNextTarget();
    void UpdateLaser();
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool TargetAlive() const;
    engine::Routine CoActiveCount();
    engine::Routine CoApplyLaserDamage();
};
