#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// The shield's pictures: every renderer under transformShieldContents shows the sprite of the
// hero's shield level ("ShieldIcon/<level + 1>").
class PlayerShield : public engine::Component {
public:
    PlayerShield() = default;
    PlayerShield(const PlayerShield& other) : engine::Component(other) {}

    engine::Transform* transformShieldContents = nullptr;
    std::vector<engine::SpriteRenderer*> spriteShield;

    void Start() override;
    void SetShieldData();
};
