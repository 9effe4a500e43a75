#pragma once

namespace engine {
class Transform;
}
class PoolManager;
class Pet;

namespace battlefield {

// Gives the pool its battle-pet template and one template per pet active skill and passive
// effect, all built under holder (kept active under an inactive parent).
void AddPetTemplates(PoolManager& pool, engine::Transform* holder);

// A support-pet body fixed in the field at (x, y); hidden until a stage sets it up.
Pet* MakeSupportPet(engine::Transform* parent, float x, float y, int index);

}  // namespace battlefield
