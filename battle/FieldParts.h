#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class AnimatorController;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// The small pieces the battlefield and the pet templates are both built from.
namespace battlefield {

engine::GameObject* Make(const std::string& name, engine::Transform* parent, engine::Vector3 at, bool active = true);

// A sprite renderer drawing path (none for an empty path) at the given sorting order.
engine::SpriteRenderer* AddSprite(engine::GameObject* g, const std::string& path, int order = 0);

// A dynamic body without gravity or rotation: moved by its own code or by impulses.
engine::Rigidbody2D* AddFloatingBody(engine::GameObject* g);

// The states of anything that walks and fights, monsters and battle pets alike: idle, run,
// attack (a trigger, back to idle when it has played) and dead.
std::shared_ptr<engine::AnimatorController> CreatureController();

// A strike or area that plays once: its state runs `length` seconds, then its own component
// switches it off.
std::shared_ptr<engine::AnimatorController> OneShotController(float length);

}  // namespace battlefield
