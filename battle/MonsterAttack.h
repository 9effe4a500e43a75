#pragma once
#include "engine/core/Object.h"
#include "data/PetEnums.h"

class Monster;

// A monster's hit box (its child "AttackBox"): while it is out, every battle pet and the shield
// it starts to touch take one strike.
class MonsterAttack : public engine::Component {
public:
    MonsterAttack() = default;
    MonsterAttack(const MonsterAttack&) = default;

    float fDamage = 0.0f;
    float fCriPer = 0.0f;
    PropertyType eProperty = PropertyType::None;
    Monster* monster = nullptr;  // handed to the shield for its reflection

    void SetData(Monster* owner, float fDamageIn, float fCriPerIn, PropertyType ePropertyIn);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCloned(const engine::CloneMap& map) override { monster = map.Remap(monster); }
};
