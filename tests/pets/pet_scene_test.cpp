#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "data/RuneDatabase.h"
#include "data/RuneInventory.h"
#include "data/PetDatabase.h"
#include "data/PetInventory.h"

namespace {

// The tables and inventories as components of a scene: created, started and destroyed by the engine.
TEST(PetScene, ComponentsPublishThemselvesAndFallBackWhenDestroyed) {
    engine::Engine eng;
    engine::GameObject* hub = engine::GameObject::Create("Tables");
    auto* pets = hub->AddComponent<PetDatabase>();
    auto* runes = hub->AddComponent<RuneDatabase>();
    auto* petInventory = hub->AddComponent<PetInventory>();
    auto* runeInventory = hub->AddComponent<RuneInventory>();
    runeInventory->runeDatabase = runes;
    EXPECT_EQ(PetDatabase::instance, pets);
    EXPECT_EQ(&PetDatabase::Get(), pets);
    EXPECT_EQ(RuneDatabase::instance, runes);
    EXPECT_EQ(pets->petList.size(), 72u);
    EXPECT_EQ(runes->runeList.size(), 108u);
    EXPECT_EQ(PetInventory::instance, petInventory);

    eng.AdvanceFrames(1);  // Start runs before the first update
    EXPECT_EQ(petInventory->petList.size(), 72u);
    EXPECT_TRUE(runeInventory->AddRune(30014));

    engine::GameObject::Destroy(hub);
    eng.AdvanceFrames(1);
    EXPECT_EQ(PetDatabase::instance, nullptr);
    EXPECT_EQ(PetInventory::instance, nullptr);
    // Code outside a scene still reaches a table.
    EXPECT_EQ(PetDatabase::Get().petList.size(), 72u);
    // A table of its own, on no object (the destroyed one's memory may be reused for it).
    EXPECT_EQ(PetDatabase::Get().gameObject(), nullptr);
    EXPECT_EQ(RuneDatabase::Get().runeList.size(), 108u);
}

}  // namespace
