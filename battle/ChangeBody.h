#pragma once
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteLibrary;
}

// Swaps the looks of a body: puts another species' sprite-library asset into the sprite library
// on its own object, so every frame of the body's animation shows that species.
class ChangeBody : public engine::Component {
public:
    ChangeBody() = default;
    ChangeBody(const ChangeBody&) = default;

    void Awake() override;
    void SetLibrary(engine::SpriteLibraryRef spriteLibrary);
    const engine::SpriteLibraryRef& library() const;

private:
    engine::SpriteLibrary* spriteLibrary_ = nullptr;
};
