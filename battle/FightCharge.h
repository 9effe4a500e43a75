#pragma once
#include "core/Purchase.h"

// A fight paid with energy (a stage start, a sweep) runs the purchase road one way: the balances
// read first, and one free bag slot checked before anything is spent, since the fight's boxes turn
// into equipment.
namespace fightcharge {

[[nodiscard]] purchase::Order EnergyOrder(const char* who, int energy);

// A refused charge is told here, so the player knows to press again; a shortage or a full bag has
// told itself already.
void TellIfRefused(purchase::Outcome outcome);

}  // namespace fightcharge
