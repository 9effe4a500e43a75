/*
 * Drives the hub's growth rules: experience and level-ups, pets, the draw counter, item grants and
 * rolled ratings. Each test gets a newly built scene from HubScene, usually writes the hub's
 * public fields to set up a situation, calls one of its methods, then compares the fields and, for
 * level-ups, the texts on screen. Because fields are set directly, tests can start next to a limit
 * instead of playing up to it.
 */
#include <set>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "core/PlayerLevelUp.h"
#include "engine/text/Random.h"
#include "data/Inventory.h"
#include "hub_fixture.h"
#include "data/PetDatabase.h"

namespace {

using GrowthTest = HubScene;

// The curve of the design: at most one level a call; the rest of the experience waits.
TEST_F(GrowthTest, ExperienceRaisesAtMostOneLevelAPassAndPaysEachLevelOnce) {
    hub->AddPlayerExp(100);
    EXPECT_EQ(hub->nPlayerLevel, 2);
    EXPECT_EQ(hub->nCurPlayerExp, 90) << "need 10 at level 1";
    EXPECT_TRUE(Shown("playerLevelUp"));
    EXPECT_EQ(TextOf("playerLevelUp/textPlayerLevel"), "2");
    EXPECT_EQ(hub->nCurEnergy, 50);
    EXPECT_EQ(hub->nCurPoint, 3000);
    EXPECT_EQ(TextOf("textCurPoint"), "3,000");

    // Adding 0 gains nothing but runs another pass over the waiting experience: 90 - 25 = 65.
    hub->AddPlayerExp(0);
    EXPECT_EQ(hub->nPlayerLevel, 3);
    EXPECT_EQ(hub->nCurPlayerExp, 65) << "need 25 at level 2";
    EXPECT_EQ(hub->nCurEnergy, 100) << "the second level-up pays again";
    EXPECT_EQ(hub->nCurPoint, 6000);

    hub->AddPlayerExp(0);  // 65 >= 40: one more level, then 25 left
    EXPECT_EQ(hub->nPlayerLevel, 4);
    EXPECT_EQ(hub->nCurPlayerExp, 25);
    hub->AddPlayerExp(0);  // 25 < 55: nothing
    EXPECT_EQ(hub->nPlayerLevel, 4);
    // Three level-ups at 3000 points each; the call that raised no level paid nothing.
    EXPECT_EQ(hub->nCurPoint, 9000);

    // OK closes the window; the rewards are not paid again.
    Frame();
    Tap("playerLevelUp/buttonOK");
    EXPECT_FALSE(Shown("playerLevelUp"));
    EXPECT_EQ(hub->nCurPoint, 9000);
}

TEST_F(GrowthTest, LevelUpsOpenTheNextSkillAtItsLevel) {
    hub->nPlayerLevel = 4;
    hub->nCurPlayerExp = 0;
    ASSERT_FALSE(hub->bIsOpenSkill[3]);
    // 55 is exactly the need at level 4, so reaching the need is enough to level up.
    hub->AddPlayerExp(55);
    EXPECT_EQ(hub->nPlayerLevel, 5);
    EXPECT_TRUE(hub->bIsOpenSkill[3]) << "Lightning opens at level 5";
    EXPECT_FALSE(hub->bIsOpenSkill[4]);
    hub->AddPlayerExp(70);  // level 6: skill 4 needs 7
    EXPECT_FALSE(hub->bIsOpenSkill[4]);

    hub->nPlayerLevel = 99;
    hub->nCurPlayerExp = 0;
    // The table is indexed by level - 1, so entry 98 is the cost of leaving level 99.
    hub->AddPlayerExp(hub->nNeedExpPlayer[98]);
    EXPECT_EQ(hub->nPlayerLevel, 100);
    // Read after the level-up to 100 has paid, so the check below sees only what the call at the
    // cap adds.
    const int points = hub->nCurPoint;
    hub->AddPlayerExp(1000000);
    EXPECT_EQ(hub->nPlayerLevel, 100);
    EXPECT_EQ(hub->nCurPlayerExp, 0) << "no experience is gained at the cap";
    EXPECT_EQ(hub->nCurPoint, points);
}

// A daily dungeon's result multiplies the counts the slots show, not what the level-up pays.
TEST_F(GrowthTest, LevelUpInADailyDungeonPaysTheBareRewards) {
    hub->bIsDailyDungeon = true;
    hub->nCurSelectDailyStage = 1;
    // The chosen level is stored per daily stage, so it must be set at the index selected above.
    // Level 3 makes the slots show 50 * 3 = 150 and 3000 * 3 = 9000.
    hub->nDailyDungeonCurSelectLevel[1] = 3;
    hub->AddPlayerExp(10);
    EXPECT_EQ(TextOf("playerLevelUp/transformItemList/itemSlot_0/textItemCount"), "150");
    EXPECT_EQ(TextOf("playerLevelUp/transformItemList/itemSlot_1/textItemCount"), "9000");
    EXPECT_EQ(hub->nCurEnergy, 50);
    EXPECT_EQ(hub->nCurPoint, 3000);
}

// Gives the first row with the rating, or -1 if the table has none; callers must check before
// indexing with it.
int IndexOfRating(PetRating rating) {
    const auto& rows = PetDatabase::Get().petList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ePetRating == rating) return static_cast<int>(i);
    return -1;
}

TEST_F(GrowthTest, PetsAreOpenedDuplicatedOrTurnedIntoMileage) {
    // The first four members describe the pet before the grant, the last three what is expected
    // after it; mileage is the gain, not the total.
    struct Case {
        PetRating rating;
        bool open;
        int awake, duplicates;
        bool openAfter;
        int duplicatesAfter;
        int mileage;
    };
    // The rows fit one limit: awakenings plus duplicates stop at 10. With 4 + 5 the copy is kept
    // and makes 10; with 4 + 6 it becomes mileage, at an amount set by the rating.
    const Case cases[] = {
        {PetRating::Legend, false, 0, 0, true, 0, 0},    // new: opened at level 1
        {PetRating::Rare, true, 2, 3, true, 4, 0},       // a duplicate
        {PetRating::Epic, true, 4, 5, true, 6, 0},       // the tenth copy is still a duplicate
        {PetRating::Epic, true, 4, 6, true, 6, 1000},    // the eleventh is mileage
        {PetRating::Normal, true, 10, 0, true, 0, 1},
        {PetRating::Rare, true, 0, 10, true, 10, 3},
        {PetRating::Unique, true, 5, 5, true, 5, 15},
        {PetRating::Legend, true, 9, 1, true, 1, 100},
    };
    for (const Case& c : cases) {
        const int i = IndexOfRating(c.rating);
        ASSERT_GE(i, 0);
        // A reference into the hub's own list, so the checks after AddPet read the updated entry.
        PetDataInfo& e = hub->petDataInfoList[i];
        // Epic appears twice and finds the same row, so what the earlier case left must be
        // cleared.
        e = PetDataInfo();
        e.bIsOpenPet = c.open;
        // Also set for the closed pet, so the check for level 1 proves that opening resets the
        // level, while an open pet must keep 30.
        e.nLevel = 30;
        e.nAwakeCount = c.awake;
        e.nDuplicateCount = c.duplicates;
        hub->nAddedMileage = 0;
        // The total carries over from case to case, so only the difference is compared.
        const int mileage = hub->nCurMileage;
        hub->AddPet(PetDatabase::Get().petList[i].eType);
        EXPECT_EQ(e.bIsOpenPet, c.openAfter) << i;
        EXPECT_EQ(e.nDuplicateCount, c.duplicatesAfter) << i;
        EXPECT_EQ(e.nAwakeCount, c.awake) << i;
        EXPECT_EQ(hub->nAddedMileage, c.mileage) << i;
        EXPECT_EQ(hub->nCurMileage - mileage, c.mileage) << i;
        if (!c.open) {
            EXPECT_EQ(e.nLevel, 1) << "a new pet starts at level 1";
            EXPECT_GT(e.fStrGrowthRate, 0.0f) << "and gets its growth rates";
        } else {
            EXPECT_EQ(e.nLevel, 30);
        }
    }
}

TEST_F(GrowthTest, TheSurePullComesAfterTwoHundredDraws) {
    hub->nCurPlayerPetDrawCount = 195;
    std::vector<bool> sure;
    for (int i = 0; i < 10; ++i) sure.push_back(hub->CheckPetDrawCount());
    // The first five calls bring the count from 195 to 200 and answer false. The sixth is sure and
    // restarts the count, and the four after it leave 4.
    EXPECT_EQ(sure, (std::vector<bool>{false, false, false, false, false, true, false, false, false, false}));
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 4);
}

// A grant answers whether the inventory took it, so a full inventory's item is never shown as won.
TEST_F(GrowthTest, ItemsIntoAFullInventoryAnswerFalse) {
    EXPECT_FALSE(hub->AddEquipItem(10000, ItemRating::Normal, 0)) << "a count of 0 adds nothing";
    EXPECT_TRUE(hub->inventory->itemList.empty());
    EXPECT_TRUE(hub->AddEquipItem(10000, ItemRating::Rare, 5));
    EXPECT_EQ(hub->inventory->itemList.size(), 1u) << "one item, whatever the count";
    EXPECT_FALSE(hub->AddEquipItem(4242, ItemRating::Normal, 1)) << "no such row";
    while (hub->inventory->itemList.size() < 200) ASSERT_TRUE(hub->AddEquipItem(10001, ItemRating::Normal, 1));
    // The inventory now holds 200 items, so even an item with a valid count is refused.
    EXPECT_FALSE(hub->AddEquipItem(10002, ItemRating::Normal, 1));
    EXPECT_FALSE(hub->AddItem(90000, 100));
    EXPECT_EQ(hub->inventory->itemList.size(), 200u);
}

TEST_F(GrowthTest, BoxRatingsBoundTheRolledRating) {
    // A fixed seed makes the rolls repeat from run to run, so the result does not depend on luck.
    engine::Random::InitState(7);
    struct Case {
        ItemRating box;
        ItemRating highest;
    };
    for (const Case& c : {Case{ItemRating::Normal, ItemRating::Normal}, Case{ItemRating::Rare, ItemRating::Rare},
                          Case{ItemRating::Unique, ItemRating::Unique}, Case{ItemRating::Legend, ItemRating::Legend},
                          Case{ItemRating::Epic, ItemRating::Epic}}) {
        std::set<ItemRating> seen;
        for (int i = 0; i < 20000; ++i) seen.insert(hub->GetRandomItemRating(c.box));
        // The set is ordered by enum value, so its last element is the highest rating rolled.
        // Equality checks two things: nothing above the box's rating appears, and that rating
        // itself does come up.
        EXPECT_EQ(*seen.rbegin(), c.highest) << static_cast<int>(c.box);
        EXPECT_TRUE(seen.contains(ItemRating::Normal));
    }
}

}  // namespace
