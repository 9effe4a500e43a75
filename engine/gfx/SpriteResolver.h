#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"

namespace engine {

// Picks the frame (category + label) of the sprite library on its object (or a parent) and puts
// it into the sprite renderer on its object. A new asset in the library shows at the next frame.
class SpriteResolver : public Component {
public:
    void SetCategoryAndLabel(const std::string& category, const std::string& label);
    const std::string& GetCategory() const { return category_; }
    const std::string& GetLabel() const { return label_; }
    // Puts the frame into the renderer now.
    void ResolveSpriteToSpriteRenderer();

    void Start() override { ResolveSpriteToSpriteRenderer(); }
    void LateUpdate() override;

private:
    std::string category_, label_;
    const SpriteLibraryAsset* resolvedAsset_ = nullptr;
    std::string resolvedCategory_, resolvedLabel_;
};

}  // namespace engine
