#pragma once
#include "data/PetEnums.h"

// The hit rules shared by monsters, the shield and battle pets.
namespace battle {

// Factor on the damage of an attack of element eAttack on a target of element eTarget: 1.15
// along the ring Water > Fire > Natural > Land > Lightning > Water and between Light and
// Darkness, 0.9 against the element one is beaten by, 0.95 for an attack without element on a
// target with one, 1 otherwise.
float PropertyFactor(PropertyType eAttack, PropertyType eTarget);

// A roll r uniform in [0, 100] makes the hit critical when r <= fCriPer (so 100 always crits
// and 0 only on a roll of exactly 0).
bool IsCritical(float fCriPer, float fRoll);

// Damage after the defence: fDamage - fDef, never below 1.
float AfterDefence(float fDamage, float fDef);

// Hit points left after a hit of fDamage: the damage is truncated toward zero as before, but a
// damage beyond what an int holds (or NaN) no longer overflows: the result saturates.
int HpAfterHit(int nHp, float fDamage);

}  // namespace battle
