/*
 * Collects the shield's renderers once, inactive ones included, and gives them all the sprite of
 * the current shield level.
 */
#include "battle/PlayerShield.h"

#include <string>

#include "battle/Player.h"
#include "core/GameManager.h"
#include "engine/gfx/SpriteRenderer.h"

void PlayerShield::Start() {
    if (transformShieldContents && spriteShield.empty())
        spriteShield = transformShieldContents->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void PlayerShield::SetShieldData() {
    // Makes the call work even before Start has run, since the renderers are gathered here on
    // demand.
    if (spriteShield.empty()) Start();
    Player* p = GameManager::instance && GameManager::instance->player ? GameManager::instance->player : Player::instance;
    const int L = p ? p->nPlayerShieldLevel : 0;
    engine::SpriteRef sprite = engine::Resources::LoadSprite("ShieldIcon/" + std::to_string(L + 1));
    for (engine::SpriteRenderer* r : spriteShield) r->sprite = sprite;
}
