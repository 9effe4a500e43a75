/*
 * Shows a species' idle animation by swapping the sprite of a UI image from a coroutine.
 */
#include "pets/PetSpriteUI.h"

#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"

void PetSpriteUI::SetPetAni(PetType eType) {
    const PetStat* row = PetDatabase::Get().GetPetInfo(eType);
    if (!row) {
        engine::Log::Error("PetSpriteUI::SetPetAni: no species row for type " + std::to_string(static_cast<int>(eType)));
        // An unknown species leaves the picture and any running loop as they were.
        return;
    }
    libraryAsset = row->spriteLibraryData;
    StartCoroutine(CoIdleAnimation());
}

engine::Routine PetSpriteUI::CoIdleAnimation() {
    int n = 0;
    while (true) {
        // The library is read again on every pass, so a running loop switches to a new species by
        // itself.
        if (image && libraryAsset) image->sprite = libraryAsset->GetSprite("Idle", std::to_string(n));
        co_await waitZeroOne;
        // Wraps 0, 1, 2, 3, 0.
        n = (n + 1) % 4;
    }
}

PetSpriteUI* BuildPetSpriteUI(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size) {
    engine::Image* image = engine::UI::CreateImage(parent, name, position, {size, size});
    image->raycastTarget = false;
    auto* picture = image->gameObject()->AddComponent<PetSpriteUI>();
    picture->image = image;
    return picture;
}
