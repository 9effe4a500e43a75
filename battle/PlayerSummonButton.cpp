/*
 * Fills a summon button with its pet's data and runs the cool-down display. SetCoolDown replaces
 * any running countdown with a new CoCoolDown, so one routine at a time writes the fill and the
 * remaining time.
 */
#include "battle/PlayerSummonButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerSummonButton::SetData(engine::SpriteRef sprite, engine::SpriteRef spriteProperty, int nLevel, int nCost) {
    if (imagePetSprite) imagePetSprite->sprite = std::move(sprite);
    if (imagePropertySprite) imagePropertySprite->sprite = std::move(spriteProperty);
    if (textMeatCost) textMeatCost->SetText(std::to_string(nCost));
    if (textLevel) textLevel->SetText("Lv " + std::to_string(nLevel));
}

void PlayerSummonButton::SetCoolDown(float fCoolDown) {
    StopAllCoroutines();
    // An inactive button cannot run the routine, so its overlay is cleared instead of staying
    // partly filled.
    if (!gameObject()->activeInHierarchy()) {
        if (imageCoolDown) imageCoolDown->SetFillAmount(0);
        return;
    }
    StartCoroutine(CoCoolDown(fCoolDown));
}

engine::Routine PlayerSummonButton::CoCoolDown(float fCoolDown) {
    fCoolDown_ = fCoolDown;
    fTotalCoolDown_ = fCoolDown;
    for (;;) {
        fTotalCoolDown_ -= engine::Time::FixedDeltaTime();
        // The test avoids a division by zero, and the clamp shows the last step, where the time
        // drops below 0, as an empty overlay.
        float fill = fCoolDown > 0 ? std::clamp(fTotalCoolDown_ / fCoolDown, 0.0f, 1.0f) : 0.0f;
        if (imageCoolDown) imageCoolDown->SetFillAmount(fill);
        if (fTotalCoolDown_ < 0) co_return;
        co_await engine::WaitForFixedUpdate();
    }
}
