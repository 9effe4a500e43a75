#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"
#include "data/PetStat.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class BoxCollider2D;
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class ChangeBody;
class PlayerScanner;

// A battle pet: a summoned pet (from the pet pool, bought with meat) that chases the nearest
// monster and fights with its basic attack and active skill, or one of the two support pets,
// which stands still and only casts its skill at half the rate. Its passive acts at the summon
// (DoubleAttack: on basic attacks).
class Pet : public engine::Component {
public:
    static constexpr float kSupportScanRange = 15.0f;
    static constexpr float kSummonScanRange = 30.0f;
    static constexpr float kHealScanRange = 100.0f;

    Pet() = default;
    Pet(const Pet&) = default;

    engine::Vector2 vecInput{};
    engine::SpriteRenderer* spriter = nullptr;  // on the child "Body"
    PlayerScanner* playerScanner = nullptr;
    engine::Rigidbody2D* rigid = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::Animator* anim = nullptr;
    ChangeBody* changeBody = nullptr;
    engine::GameObject* particleHeal = nullptr;
    engine::GameObject* particleSkillCharge = nullptr;
    engine::GameObject* particleSummonEffect = nullptr;
    engine::BoxCollider2D* colAttackBox = nullptr;  // on the child "AttackBox"
    engine::Vector2 vecAttackBoxPos{};
    bool bIsAttacking = false;
    engine::NavMeshAgent* agent = nullptr;
    engine::GameObject* objectTarget = nullptr;
    float fCurSkillCoolDown = 0.0f;
    std::optional<PetStat> petStat;  // empty until the first SetPet
    bool bIsHit = false;
    bool bIsInvincibility = false;
    bool bIsSuportPet = false;
    engine::Vector2 vectorZero{};

    // Makes this body the pet of pet-table index nIndex; bIsSuport for the two support pets.
    void SetPet(int nIndex, bool bIsSuport);
    // One monster strike on the pet.
    void Hit(float fDamage, float fCriPer, PropertyType eProperty);
    void Heal(int nValue, bool bIsPotion);
    void Dead();
    [[nodiscard]] float CheckProperty(PropertyType eProperty) const;
    void FaceTarget(engine::Transform* trasnformTarget);
    void UsePassiveSkill();

    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDisable() override;

private:
    void InitData();
    void UpdateState();
    void Action();
    void ChaseObject();
    void EndPassive();
    [[nodiscard]] float SkillDamage() const;
    engine::Routine CoAttack();
    engine::Routine CoUseSkill();
    engine::Routine CoApplyPassiveSkill();
    engine::Routine CoHit();
    engine::Routine CoDead();

    engine::Vector3 vecTargetPos_{};
    // The running timed passive: its effect object and exactly what it added, so that it is taken
    // back however the effect ends (its time out, the pet's death, the body leaving the field).
    engine::GameObject* objectSkill_ = nullptr;
    bool bPassiveActive_ = false;
    float fEnhanceAtk_ = 0.0f;
    float fEnhanceSkillDmg_ = 0.0f;
    float fEnhanceAtkSpd_ = 0.0f;
    float fEnhanceMoveSpd_ = 0.0f;
};

// The pet's basic-attack box: hits every monster it touches once per showing.
class PetAttack : public engine::Component {
public:
    PetAttack() = default;
    PetAttack(const PetAttack&) = default;

    float fDamage = 0.0f;
    float fCriPer = 0.0f;
    float fIgDef = 0.0f;
    float fHoldTime = 0.0f;
    PropertyType eProperty = PropertyType::None;

    void SetData(float fDamageIn, float fCriPerIn, float fIgDefIn, PropertyType ePropertyIn);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
