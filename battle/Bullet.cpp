#include "battle/Bullet.h"

#include "engine/base/Log.h"

void Bullet::SetData(float, float, float, PropertyType, float) {
    engine::Log::Warning("Bullet.SetData: skill sub-effect areas are not part of the battle yet");
    gameObject()->SetActive(false);
}
