#pragma once
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One of the five summon buttons: the deck pet's picture, property, level and meat cost, and a
// cool-down fill that empties over physics steps.
class PlayerSummonButton : public engine::Component {
public:
    PlayerSummonButton() = default;
    PlayerSummonButton(const PlayerSummonButton& other) : engine::Component(other) {}

    engine::Image* imagePetSprite = nullptr;
    engine::Image* imagePropertySprite = nullptr;
    engine::Text* textMeatCost = nullptr;
    engine::Text* textLevel = nullptr;
    engine::Image* imageCoolDown = nullptr;  // filled: the share of the cool-down left

    void SetData(engine::SpriteRef sprite, engine::SpriteRef spriteProperty, int nLevel, int nCost);
    void SetCoolDown(float fCoolDown);

private:
    engine::Routine CoCoolDown(float fCoolDown);
    float fCoolDown_ = 0.0f;       // seconds of the whole cool-down
    float fTotalCoolDown_ = 0.0f;  // seconds left, counted in physics steps
};
