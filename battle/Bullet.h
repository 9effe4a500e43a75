#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

// A damage area a hero skill leaves behind: the bullet explosion and the lightning's magnetic
// field. It hits every monster each time it enters (no hit-once memory); with a hold time it
// switches itself off after that many seconds of game time, else its animation ends it.
class Bullet : public engine::Component {
public:
    Bullet() = default;
    Bullet(const Bullet&) = default;

    float fDamage = 0.0f;
    float fCriPer = 0.0f;
    float fHoldTime = 0.0f;  // seconds; 0 = no lifetime routine
    PropertyType eProperty = PropertyType::Fire;

    void SetData(float fDamage, float fCriPer, float fScale, PropertyType eProperty, float fHoldTime);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine CoActiveCount();
};
