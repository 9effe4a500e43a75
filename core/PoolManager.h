#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/InactiveSet.h"

#include "engine/core/Object.h"

// Keeps the objects of a battle for reuse. Each family has an array of templates (set by the
// scene; a template's index is its place in the array) and one list of made objects per
// template. Taking an object hands out the first inactive one of the list, activated, or clones a
// new one from the template under the pool's own object. Giving one back is deactivating it.
// Pools only grow; nothing is destroyed. Templates are kept active (under an inactive holder) so
// that a new object starts active like a reused one.
class PoolManager : public engine::Component {
public:
    using Templates = std::vector<engine::GameObject*>;
    using Pools = std::vector<std::vector<engine::GameObject*>>;

    PoolManager() = default;
    PoolManager(const PoolManager&) = delete;

    // Makes one empty list per template of every family.
    void Awake() override;

    Templates objectPlayerBullets;            // index = PlayerSkillType
    Pools listPlayerBulletPools;
    Templates objectPlayerBulletSubEffects;   // 0 Bullet hit, 1 Lightning, 2 chain-glacier patrol
    Pools listPlayerBulletSubEffectPools;
    Templates objectPets;                     // one template for every species
    Pools listPetPools;
    Templates objectMonsters;                 // one template for every species
    Pools listMonsterPools;
    Templates objectPetSkills;                // index = SkillType
    Pools listSkillPools;
    Templates objectPetAllSkills;             // index = PassiveSkillType
    Pools listAllSkillPools;
    Templates objectBullets;                  // boss bullets
    Pools listBulletPools;
    Templates objectBossMonsters;
    Pools listBossMonster;

    // The index must lie inside the family's templates; outside it the request is logged and
    // answered with null.
    engine::GameObject* GetPlayerSkill(int index);
    engine::GameObject* GetPlayerSkillSubEffect(int index);
    engine::GameObject* GetPet(int index);
    engine::GameObject* GetMonster();
    engine::GameObject* GetPetSkill(int index);
    engine::GameObject* GetPetAllSkill(int index);
    engine::GameObject* GetBullet(int index);
    engine::GameObject* GetBossMonster(int index);

    // Deactivates every monster, boss monster, battle pet, hero skill object, hero sub-effect and
    // pet passive-skill object; pet active skills and boss bullets are left as they are.
    void HideAll();

private:
    engine::GameObject* Take(const Templates& templates, Pools& pools, int index, const char* family);

    // The switched-off objects of each list, by family and template index, so that taking one
    // does not visit every object in use.
    std::map<const Pools*, std::vector<std::unique_ptr<engine::InactiveSet>>> free_;
};
