/*
 * Recycles coins by their active flag: DropCoin::Update switches a coin off when its time is up,
 * and Get takes the first inactive one it finds. A new coin begins its jump in Start, a reused one
 * in SetData, and both go through Drop.
 */
#include "battle/CoinPoolManager.h"

#include "engine/core/Engine.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

void DropCoin::Start() {
    rigid = gameObject()->GetComponent<engine::Rigidbody2D>();
    sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    Drop();
}

void DropCoin::SetData() {
    fDestroyTime = 1.0f;
    // The fade runs from the current colour, so a reused coin has to be opaque again before Drop,
    // or it would stay at alpha 0.
    if (sprite) sprite->color = colorNew;
    Drop();
}

void DropCoin::Drop() {
    if (rigid) {
        // Clears the speed left from the last fall, which would otherwise weaken the new jump.
        rigid->SetVelocity({0, 0});
        rigid->AddForce({0, 5}, engine::ForceMode2D::Impulse);
    }
    if (sprite) {
        engine::SpriteRenderer* s = sprite;
        // Ends an earlier fade that would write the same colour; the SetTarget below is what lets
        // this call find it.
        engine::Tweens::Kill(s);
        auto tween = engine::Tweens::To([s] { return s->color; }, [s](engine::Color c) { s->color = c; }, colorZero, 1.0f);
        tween.SetTarget(s);
    }
}

void DropCoin::Update() {
    fDestroyTime -= engine::Time::DeltaTime();
    if (fDestroyTime <= 0) gameObject()->SetActive(false);
}

CoinPoolManager* CoinPoolManager::instance = nullptr;

CoinPoolManager::~CoinPoolManager() {
    // Cleared only by its own pool, since a newer one may have published itself in the meantime.
    if (instance == this) instance = nullptr;
}

engine::GameObject* CoinPoolManager::Get(engine::Transform* at) {
    engine::GameObject* coin = nullptr;
    for (engine::GameObject* c : listPools)
        if (!c->activeSelf()) {
            coin = c;
            coin->SetActive(true);
            if (auto* drop = coin->GetComponent<DropCoin>()) drop->SetData();
            break;
        }
    if (!coin) {
        if (!objectCoinTemplate) return nullptr;
        // Under the pool, not under the dying body: a coin under a body that is switched off
        // would vanish with it and never count as free again.
        coin = engine::GameObject::Instantiate(objectCoinTemplate, transform());
        // No SetData here: the fresh coin still has its full time and colour, and its Start calls
        // Drop.
        coin->SetActive(true);
        listPools.push_back(coin);
    }
    coin->transform()->SetPosition(at->position());
    return coin;
}
