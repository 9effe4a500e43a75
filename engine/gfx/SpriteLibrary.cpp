/*
 * Passes each lookup to the asset held now, so a swap shows at the next call.
 */
#include "engine/gfx/SpriteLibrary.h"

namespace engine {

SpriteRef SpriteLibrary::GetSprite(const std::string& category, const std::string& label) const {
    return spriteLibraryAsset ? spriteLibraryAsset->GetSprite(category, label) : nullptr;
}

}  // namespace engine
