#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// A coin that jumps up, falls back and fades out within 1 second of game time.
class DropCoin : public engine::Component {
public:
    DropCoin() = default;
    DropCoin(const DropCoin& other) : engine::Component(other) {}

    engine::Rigidbody2D* rigid = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Color colorZero{1, 1, 1, 0};
    engine::Color colorNew{1, 1, 1, 1};
    float fDestroyTime = 1.0f;  // seconds of game time left

    void Start() override;
    void SetData();
    void Drop();
    void Update() override;
};

// The coins of monster deaths: a pool that grows and never shrinks.
class CoinPoolManager : public engine::Component {
public:
    // The pool of the battlefield, published when it wakes; monsters drop a coin there as they die.
    static CoinPoolManager* instance;

    CoinPoolManager() = default;
    CoinPoolManager(const CoinPoolManager&) = delete;
    ~CoinPoolManager() override;

    void Awake() override { instance = this; }

    engine::GameObject* objectCoinTemplate = nullptr;
    std::vector<engine::GameObject*> listPools;

    // A coin at that transform's world position: a free one restarted, or a new one.
    engine::GameObject* Get(engine::Transform* transform);
};
