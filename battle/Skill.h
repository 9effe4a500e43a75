#pragma once
#include <string>
#include <unordered_set>

#include "engine/core/Object.h"
#include "data/PetEnums.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
class Collider2D;
class Animator;
}  // namespace engine

// The hit area of a battle pet's skill. Its animation switches the collider on and off; after
// each switching-on every monster may be hit once more.
class Skill : public engine::Component {
public:
    Skill() = default;
    Skill(const Skill& other) : engine::Component(other) {}

    float fDamage = 0.0f;
    float fCriPer = 0.0f;
    float fIgDef = 0.0f;
    PropertyType eProperty = PropertyType::None;
    engine::SpriteRenderer* sprite = nullptr;
    engine::BoxCollider2D* colliderBox = nullptr;
    bool bPreviousState = false;
    std::unordered_set<engine::Collider2D*> triggeredObjects;

    void SetData(float fDamageIn, float fCriPerIn, float fIgDefIn, PropertyType ePropertyIn, const std::string& strTag);
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// A one-shot effect that switches its object off once its animation has played.
class SkillEffect : public engine::Component {
public:
    SkillEffect() = default;
    SkillEffect(const SkillEffect& other) : engine::Component(other) {}

    engine::Animator* anim = nullptr;

    void Start() override;
    void Update() override;
};
