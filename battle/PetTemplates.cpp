#include "battle/PetTemplates.h"

#include <memory>
#include <string>

#include "battle/Battlefield.h"
#include "battle/ChangeBody.h"
#include "battle/FieldParts.h"
#include "battle/Pet.h"
#include "battle/PetSkillShape.h"
#include "battle/PlayerScanner.h"
#include "battle/Skill.h"
#include "core/PoolManager.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/SpriteResolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "data/PetEnums.h"
#include "data/PetPassiveSkillData.h"

namespace battlefield {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kRushLife = 2.0f;   // a rush or bullet-fire passive flies this long

engine::BoxCollider2D* AddTriggerBox(GameObject* g, Vector2 size) {
    auto* c = g->AddComponent<engine::BoxCollider2D>();
    c->isTrigger = true;
    c->size = size;
    return c;
}

// The pet's effects are bursts of dots over its body. A burst (summon, heal) plays when its object
// is switched on and switches it off when it has faded; a looping one (the skill charge) runs
// until its owner switches it off.
struct Burst {
    engine::Color colour;
    int count;
    float lifetime, speed, size;
    bool loop;
};

GameObject* Particle(GameObject* pet, const char* name, Vector3 at, const Burst& b) {
    GameObject* g = Make(name, pet->transform(), at, false);
    auto* p = g->AddComponent<engine::ParticleSystem>();
    p->sortingOrder = 12;
    p->startColor = b.colour;
    p->burstCount = b.count;
    p->startLifetime = b.lifetime;
    p->startSpeed = b.speed;
    p->startSize = b.size;
    p->loop = b.loop;
    p->playOnAwake = true;
    p->deactivateWhenDone = !b.loop;
    return g;
}

Pet* PetBody(const std::string& name, engine::Transform* parent, Vector3 at, bool active) {
    GameObject* g = Make(name, parent, at, active);
    g->tag = "Pet";
    g->layer = kLayerPlayer;
    AddFloatingBody(g);
    AddTriggerBox(g, {0.8f, 0.8f});
    auto* scanner = g->AddComponent<PlayerScanner>();
    scanner->targetLayer = 1 << kLayerMonster;
    scanner->targetPlayerLayer = 1 << kLayerPlayer;
    g->AddComponent<engine::NavMeshAgent>();
    g->AddComponent<engine::Animator>()->SetController(CreatureController());
    auto* pet = g->AddComponent<Pet>();

    GameObject* body = Make("Body", g->transform(), {0, 0, 0});
    pet->spriter = AddSprite(body, "", 10);
    body->AddComponent<engine::SpriteLibrary>();
    body->AddComponent<engine::SpriteResolver>();
    pet->changeBody = body->AddComponent<ChangeBody>();

    GameObject* box = Make("AttackBox", g->transform(), {0, 0, 0});
    box->layer = kLayerPlayerSkill;  // meets monster bodies only
    pet->colAttackBox = AddTriggerBox(box, {1.0f, 1.0f});
    box->AddComponent<PetAttack>();
    box->SetActive(false);

    pet->particleHeal = Particle(g, "particleHeal", {0, 0.5f, 0}, {{0.4f, 1.0f, 0.45f, 1}, 14, 0.6f, 1.2f, 0.12f, false});
    pet->particleSkillCharge =
        Particle(g, "particleSkillCharge", {0, 0.5f, 0}, {{1.0f, 0.75f, 0.25f, 1}, 10, 0.35f, 0.9f, 0.1f, true});
    pet->particleSummonEffect =
        Particle(g, "particleSummonEffect", {0, 0, 0}, {{0.75f, 0.9f, 1.0f, 1}, 28, 0.7f, 2.8f, 0.16f, false});
    return pet;
}

// A cast skill: a hit area at the target that plays once; its clip switches the box on once per
// hit the kind deals (a pure heal never switches it on).
GameObject* SkillTemplate(engine::Transform* holder, int type) {
    const SkillType eType = static_cast<SkillType>(type);
    GameObject* g = Make("PetSkill_" + std::to_string(type), holder, {0, 0, 0});
    g->layer = kLayerPlayerSkill;
    g->tag = "PetSkill";
    AddSprite(g, "PetSkill/" + std::to_string(type), 101);
    AddTriggerBox(g, GetPetSkillShape(eType).size)->SetEnabled(false);
    g->AddComponent<engine::Animator>()->SetController(PetSkillController(eType));
    g->AddComponent<Skill>();
    g->AddComponent<SkillEffect>();
    return g;
}

GameObject* PassiveTemplate(engine::Transform* holder, PassiveSkillType type) {
    const std::string name = PetPassiveSkillData::strSkillNameEng[static_cast<size_t>(type)];
    GameObject* g = Make("PetPassive_" + name, holder, {0, 0, 0});
    g->layer = kLayerEffect;
    AddSprite(g, "PetPassive/" + name, 11);
    if (type == PassiveSkillType::RushAttack || type == PassiveSkillType::BulletFire) {
        // Flies right from the hero along the field and hits what it meets on its way.
        g->layer = kLayerPlayerSkill;
        g->tag = "PetSkill";
        AddFloatingBody(g);
        AddTriggerBox(g, {1.0f, 1.0f});
        g->AddComponent<engine::Animator>()->SetController(OneShotController(kRushLife));
        g->AddComponent<Skill>();
        g->AddComponent<SkillEffect>();
    }
    return g;
}

}  // namespace

void AddPetTemplates(PoolManager& pool, engine::Transform* holder) {
    pool.objectPets.push_back(PetBody("Pet", holder, {0, 0, 0}, true)->gameObject());
    for (int t = 0; t < kSkillTypeCount; ++t) pool.objectPetSkills.push_back(SkillTemplate(holder, t));
    for (int t = 0; t < kPassiveSkillTypeCount; ++t)
        pool.objectPetAllSkills.push_back(PassiveTemplate(holder, static_cast<PassiveSkillType>(t)));
}

Pet* MakeSupportPet(engine::Transform* parent, float x, float y, int index) {
    return PetBody("petSuport_" + std::to_string(index), parent, {x, y, 0}, false);
}

}  // namespace battlefield
