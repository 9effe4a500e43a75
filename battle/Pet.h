#pragma once
#include "engine/core/Object.h"
#include "pets/PetEnums.h"

// A battle pet: a summoned or support pet fighting beside the hero.
//
// Not built yet: the battle pets, their skills and passives come with the pet fight. The calls
// the rest of the battle makes on them are declared here with their final names so that the
// summon buttons, the monsters' strikes and the support-pet set-up plug in unchanged; until then
// no pet body is ever placed, and each call below only logs that it was made.
class Pet : public engine::Component {
public:
    Pet() = default;
    Pet(const Pet&) = default;

    // Makes this body the pet of pet-table index nIndex; bIsSuport for the two support pets.
    void SetPet(int nIndex, bool bIsSuport);
    // One monster strike on the pet.
    void Hit(float fDamage, float fCriPer, PropertyType eProperty);
};
