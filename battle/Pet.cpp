#include "battle/Pet.h"

#include "engine/base/Log.h"

void Pet::SetPet(int nIndex, bool bIsSuport) {
    engine::Log::Warning("Pet.SetPet(" + std::to_string(nIndex) + (bIsSuport ? ", support" : "") +
                         "): battle pets are not part of the battle yet");
}

void Pet::Hit(float, float, PropertyType) { engine::Log::Warning("Pet.Hit: battle pets are not part of the battle yet"); }
