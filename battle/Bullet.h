#pragma once
#include "engine/core/Object.h"
#include "pets/PetEnums.h"

// A hero skill's sub-effect area: the bullet explosion and the lightning's magnetic field.
//
// Not built yet: the areas come with the projectiles and areas of the hero skills. The call the
// skill objects make is declared with its final name; until then no option that turns these
// areas on can be picked (the in-stage options come with them), and the call only logs.
class Bullet : public engine::Component {
public:
    Bullet() = default;
    Bullet(const Bullet&) = default;

    void SetData(float fDamage, float fCriPer, float fScale, PropertyType eProperty, float fHoldTime);
};
