/*
 * Hands a sprite-library asset to the SpriteLibrary component of the same object and gives it back
 * on request.
 */
#include "battle/ChangeBody.h"

#include "engine/gfx/SpriteLibrary.h"

void ChangeBody::Awake() { spriteLibrary_ = gameObject()->GetComponent<engine::SpriteLibrary>(); }

void ChangeBody::SetLibrary(engine::SpriteLibraryRef spriteLibrary) {
    // Looked up again in case a caller sets the looks before Awake has run.
    if (!spriteLibrary_) spriteLibrary_ = gameObject()->GetComponent<engine::SpriteLibrary>();
    if (spriteLibrary_) spriteLibrary_->SetAsset(std::move(spriteLibrary));
}

const engine::SpriteLibraryRef& ChangeBody::library() const {
    // Static, so the returned reference stays valid after the call when there is no component.
    static const engine::SpriteLibraryRef none;
    return spriteLibrary_ ? spriteLibrary_->spriteLibraryAsset : none;
}
