#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class Image;
}

// A species' picture that plays its idle animation: the library's "Idle" frames 0 to 3, one every
// 0.2 s of game time, until the object is switched off.
class PetSpriteUI : public engine::Component {
public:
    PetSpriteUI() = default;
    PetSpriteUI(const PetSpriteUI&) = delete;

    engine::SpriteLibraryRef libraryAsset;
    engine::Image* image = nullptr;
    const engine::WaitForSeconds waitZeroOne{0.2f};

    // Takes the species' sprite library and starts the frame loop (a loop already running goes
    // on until the object is switched off).
    void SetPetAni(PetType eType);
    engine::Routine CoIdleAnimation();
};

// A pet picture of side `size` under the parent.
PetSpriteUI* BuildPetSpriteUI(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size);
