#pragma once
#include <string>

#include "data/CoreEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class BoxCollider2D;
class Animator;
class NavMeshAgent;
}  // namespace engine

class ChangeBody;
class PlayerScanner;
class MonsterAttack;
class SpriteAnimation;
class Player;

// An enemy of a stage. One species-neutral template of the monster pool serves every species:
// SetData gives it the looks and element of a pet species (or of a daily-dungeon boss), its
// level's stats and its experience. Each physics step of a running stage it walks left to the
// shield, turns to a battle pet within reach, and strikes what it reaches with its timed hit box.
class Monster : public engine::Component {
public:
    enum class MonsterState { Idel = 0, Running = 1, Attack = 2, Dead = 3 };

    static constexpr float kTargetRadius = 2.0f;   // a pet this close is chased
    static constexpr float kReachDistance = 0.8f;  // strikes from this close
    static constexpr float kHitSoundCoolDown = 0.1f;

    Monster() = default;
    Monster(const Monster&) = default;

    MonsterState eMonsterState = MonsterState::Idel;
    engine::Vector2 vecInput{};
    engine::SpriteRenderer* spriter = nullptr;  // on the child "Body"
    ChangeBody* changeBody = nullptr;
    engine::Rigidbody2D* rigid = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::Animator* anim = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    PlayerScanner* playerScanner = nullptr;
    engine::BoxCollider2D* colAttackBox = nullptr;  // on the child "AttackBox"
    engine::Vector2 vecAttackBoxPos{0.6f, 0.0f};
    bool bIsChase = false;
    bool bIsAttacking = false;
    engine::GameObject* objectTarget = nullptr;
    engine::GameObject* objectWall = nullptr;  // the hero's shield
    SpriteAnimation* spriteAnimation = nullptr;
    PropertyType eMonsterProperty = PropertyType::None;
    int nLevel = 0;
    int nCurHp = 0;
    int nHealth = 0;
    float fAtk = 0.0f;
    float fDef = 0.0f;
    float fMoveSpd = 0.0f;  // world units per second
    // Not set by SetData: every monster keeps the template's values.
    float fCriPer = 5.0f;   // per cent
    float fExp = 0.0f;
    PetType eMonsterType = PetType::BrownBear;
    bool bIsBoss = false;
    float fHitSoundCoolDownToPlayer = kHitSoundCoolDown;
    engine::Vector2 vectorZero{0, 0};
    engine::Vector2 vectorBox{0, 0};
    engine::Vector2 vecInputLEFT{-1, 0};
    bool bIsStun = false;
    bool bIsFreezing = false;
    engine::GameObject* objectElectric = nullptr;
    engine::GameObject* objectBurn = nullptr;
    engine::GameObject* objectFreezing = nullptr;
    Player* player = nullptr;

    // Sets up a monster just taken from the pool. In a daily dungeon a boss's eType holds a
    // BossMonsterType value. A species without a pet-table row gets a look of its own name and no
    // element, so that it fights like any other.
    void SetData(PetType eType, int nLevel, float fExp, bool bIsBoss);
    void SetScale(float fSize);
    void Init();

    // One hit: critical roll, element, defence (fIgDef percent of it ignored), at least 1.
    void Hit(float fSkillDamage, float fCriper, PropertyType eProperty, float fIgDef);
    void AddDebuff(DebuffType eType, float fTime, float fDamage);
    void AddKnockBack(float fPower);
    float CheckProperty(PropertyType eProperty) const;
    void Dead();

    void HitSound(PetType eType);
    void AttackSound(PetType eType);
    void DeadSound(PetType eType);

    void Start() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Chase();
    void FaceTo(const engine::Vector3& target);
    bool IsMirrored() const;
    engine::Routine CoAttack();
    engine::Routine CoHit();
    engine::Routine CoDebuff(DebuffType eType, float fTime, float fDamage);
    engine::Routine CoKnockBack(float fPower);
    engine::Routine CoDead();
};
