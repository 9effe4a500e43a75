#pragma once
#include <memory>
#include <unordered_set>

#include "data/PlayerSkillData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

class Player;

// The hit logic of most hero skill objects (Arrow, Bullet and Sword projectiles, the Lightning
// strike, the Earthquake wave, the boomerang, the DarkBurnFlame fire, the ChainGlacier ice
// strikes). Armed by SetData with the skill record; hits every monster it touches, by the pierce
// count of the record, and adds the skill's debuff.
class PlayerSkill : public engine::Component {
public:
    PlayerSkill() = default;
    PlayerSkill(const PlayerSkill& other) : engine::Component(other) {}

    // The record that armed the object: a copy of the held skill, or for DarkBurnFlame the held
    // record itself, so that its pierce count runs down across casts.
    std::shared_ptr<PlayerSkillData> playerSkillData;
    engine::Animator* anim = nullptr;
    Player* player = nullptr;
    float fTotalDamage = 0.0f;
    std::unordered_set<engine::Collider2D*> triggeredObjects;

    // The attack share of a hit by type: hero attack x share + the skill's damage.
    static float AttackShare(PlayerSkillType eType);

    void SetData(std::shared_ptr<PlayerSkillData> d);
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCloned(const engine::CloneMap& map) override { anim = map.Remap(anim); }

private:
    // Arrow, Bullet and Sword projectiles end at a wall; one that never meets one (past a gap, or
    // through a wall in one step) ends at the boomerang's lifetime cap instead of flying forever.
    engine::Routine CoFlightCap();
};
