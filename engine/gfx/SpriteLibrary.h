#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"

namespace engine {

// The frames of one body: which library asset (species looks) it draws from.
class SpriteLibrary : public Component {
public:
    SpriteLibraryRef spriteLibraryAsset;

    void SetAsset(SpriteLibraryRef asset) { spriteLibraryAsset = std::move(asset); }
    // The frame of the current asset; null without an asset.
    SpriteRef GetSprite(const std::string& category, const std::string& label) const;
};

}  // namespace engine
