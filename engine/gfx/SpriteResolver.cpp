/*
 * Copies the sprite that a category and label name in the nearest SpriteLibrary into the object's
 * SpriteRenderer. LateUpdate resolves again when the asset, category or label differs from the
 * last resolve.
 */
#include "engine/gfx/SpriteResolver.h"

#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"

namespace engine {

void SpriteResolver::SetCategoryAndLabel(const std::string& category, const std::string& label) {
    category_ = category;
    label_ = label;
    ResolveSpriteToSpriteRenderer();
}

void SpriteResolver::ResolveSpriteToSpriteRenderer() {
    if (!gameObject()) return;
    auto* lib = gameObject()->GetComponentInParent<SpriteLibrary>();
    auto* sr = gameObject()->GetComponent<SpriteRenderer>();
    if (!lib || !sr || category_.empty()) return;
    // Recorded before the lookup, so a label without a sprite is not retried every frame; the
    // renderer keeps its old sprite.
    resolvedAsset_ = lib->spriteLibraryAsset.get();
    resolvedCategory_ = category_;
    resolvedLabel_ = label_;
    if (auto s = lib->GetSprite(category_, label_)) sr->sprite = s;
}

void SpriteResolver::LateUpdate() {
    auto* lib = gameObject()->GetComponentInParent<SpriteLibrary>();
    if (!lib) return;
    if (lib->spriteLibraryAsset.get() != resolvedAsset_ || category_ != resolvedCategory_ || label_ != resolvedLabel_)
        ResolveSpriteToSpriteRenderer();
}

}  // namespace engine
