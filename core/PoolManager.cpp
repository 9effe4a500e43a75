/*
 * Hands out battle objects by family and template index, reusing an inactive one before cloning a
 * new one. The public getters only choose the family; Take does the checking, searching and
 * cloning for all of them. An object comes back to its pool simply by being deactivated, which is
 * also how HideAll returns whole families. The lists keep plain pointers that are used unchecked,
 * so a pooled object must not be destroyed.
 */
#include "core/PoolManager.h"

#include <string>

#include "engine/base/Log.h"

void PoolManager::Awake() {
    auto size = [](const Templates& t, Pools& p) { p.resize(t.size()); };
    size(objectPlayerBullets, listPlayerBulletPools);
    size(objectPlayerBulletSubEffects, listPlayerBulletSubEffectPools);
    size(objectPets, listPetPools);
    size(objectMonsters, listMonsterPools);
    size(objectPetSkills, listSkillPools);
    size(objectPetAllSkills, listAllSkillPools);
    size(objectBullets, listBulletPools);
    size(objectBossMonsters, listBossMonster);
}

engine::GameObject* PoolManager::Take(const Templates& templates, Pools& pools, int index, const char* family) {
    if (pools.size() < templates.size()) pools.resize(templates.size());  // templates added after Awake
    // A null entry in the template array is refused like an index out of range, so callers have to
    // expect null.
    if (index < 0 || index >= static_cast<int>(templates.size()) || !templates[index]) {
        engine::Log::Error(std::string("PoolManager: no ") + family + " template " + std::to_string(index));
        return nullptr;
    }
    auto& list = pools[index];
    // The sets are keyed by the address of the family's Pools member, so a family must always be
    // passed as that same member, not as a copy.
    auto& sets = free_[&pools];
    if (sets.size() < pools.size()) sets.resize(pools.size());
    auto& set = sets[static_cast<size_t>(index)];
    // Made on first use and held by pointer, so that growing the vector moves the pointers and
    // leaves each set at its address.
    if (!set) set = std::make_unique<engine::InactiveSet>();
    // The answer is a position in this list, and a negative one means that every object is in use.
    // With three objects of which only the second is inactive, it is 1.
    if (const int free = set->FirstInactive(list); free >= 0) {
        engine::GameObject* g = list[static_cast<size_t>(free)];
        g->SetActive(true);
        return g;
    }
    engine::GameObject* g = engine::GameObject::Instantiate(templates[index], transform());
    list.push_back(g);
    return g;
}

engine::GameObject* PoolManager::GetPlayerSkill(int index) {
    return Take(objectPlayerBullets, listPlayerBulletPools, index, "hero skill");
}
engine::GameObject* PoolManager::GetPlayerSkillSubEffect(int index) {
    return Take(objectPlayerBulletSubEffects, listPlayerBulletSubEffectPools, index, "hero sub-effect");
}
engine::GameObject* PoolManager::GetPet(int index) { return Take(objectPets, listPetPools, index, "pet"); }
// Monsters of every species share template 0, so the caller has to set up the species on whatever
// object it receives.
engine::GameObject* PoolManager::GetMonster() { return Take(objectMonsters, listMonsterPools, 0, "monster"); }
engine::GameObject* PoolManager::GetPetSkill(int index) {
    return Take(objectPetSkills, listSkillPools, index, "pet skill");
}
engine::GameObject* PoolManager::GetPetAllSkill(int index) {
    return Take(objectPetAllSkills, listAllSkillPools, index, "pet passive skill");
}
engine::GameObject* PoolManager::GetBullet(int index) {
    return Take(objectBullets, listBulletPools, index, "boss bullet");
}
engine::GameObject* PoolManager::GetBossMonster(int index) {
    return Take(objectBossMonsters, listBossMonster, index, "boss monster");
}

void PoolManager::HideAll() {
    for (Pools* pools : {&listMonsterPools, &listBossMonster, &listPetPools, &listPlayerBulletPools,
                         &listPlayerBulletSubEffectPools, &listAllSkillPools})
        for (auto& list : *pools)
            for (engine::GameObject* g : list) g->SetActive(false);
}
