/*
 * Runs PetInventory against the full pet table: its starting list, room checks, adding, removing
 * and sorting. The fixture wakes a GameManager first, diverts its pop-ups into a list, and then
 * takes the inventory through Awake and Start, so a test can tell a refusal with a message from a
 * silent one. Sorting is two steps: eSortType is set, then Sort reorders petList in place. The
 * last test needs no fixture, as it asks the comparison behind the orders directly about two
 * hand-made records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/PetDatabase.h"
#include "data/PetInventory.h"

namespace {

class PetInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub.Awake();
        // Checks the other arguments on every call, so a pop-up with a different flag, value or
        // icon fails whichever test raised it; the tests themselves compare only the texts.
        hub.popUpHandler = [this](bool ok, const std::string& text, int value, const std::string& icon) {
            popUps.push_back(text);
            EXPECT_TRUE(ok);
            EXPECT_EQ(value, 0);
            EXPECT_EQ(icon, "");
        };
        inventory.Awake();
        inventory.Start();
    }

    // Declared before the inventory, so it is built first and destroyed last.
    GameManager hub;
    PetInventory inventory;
    std::vector<std::string> popUps;
};

TEST_F(PetInventoryTest, StartsWithALevelOneCopyOfEveryRow) {
    EXPECT_EQ(PetInventory::instance, &inventory);
    EXPECT_EQ(inventory.eSortType, PetSortType::GetTimeSort);
    ASSERT_EQ(inventory.petList.size(), 72u);
    EXPECT_EQ(inventory.petList.front()->eType, PetType::GreenFrog);
    EXPECT_EQ(inventory.petList.back()->eType, PetType::CursePuppet);
    const PetStat* row = PetDatabase::Get().GetPetInfo(PetType::GreenFrog);
    EXPECT_NE(inventory.petList.front().get(), row);  // a copy, not the row
    for (const auto& pet : inventory.petList) EXPECT_EQ(pet->nLevel, 1);
}

TEST_F(PetInventoryTest, SlotCountAndRoom) {
    // The slot count starts at 1 while the list already holds 72 pets, so there is no room even
    // for one more.
    EXPECT_FALSE(inventory.CheckInventory(1));
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0], engine::L("펫 인벤토리가 부족합니다.펫 인벤토리를 늘려주세요."));
    EXPECT_EQ(inventory.GetPetData(0), inventory.petList[0].get());
    EXPECT_EQ(inventory.GetPetData(1), nullptr);  // past the slot count
    EXPECT_EQ(inventory.GetPetData(-1), nullptr);

    std::vector<int> raised;
    inventory.onSlotCountChange.push_back([&](int v) { raised.push_back(v); });
    inventory.SetSlotCnt(100);
    EXPECT_EQ(raised, std::vector<int>{100});
    EXPECT_EQ(inventory.SlotCnt(), 100);
    // 72 pets + 28 = 100 just fits the new slot count; 72 + 29 = 101 does not. Only the refusal
    // raises a pop-up, which makes two with the one above.
    EXPECT_TRUE(inventory.CheckInventory(28));
    EXPECT_FALSE(inventory.CheckInventory(29));
    EXPECT_EQ(popUps.size(), 2u);
    EXPECT_EQ(inventory.GetPetData(71), inventory.petList[71].get());
    EXPECT_EQ(inventory.GetPetData(72), nullptr);  // past the list
}

TEST_F(PetInventoryTest, AddAndRemove) {
    // Adding by type does not look at the slot count: it succeeds with 72 pets over a single slot.
    // Callers that care about room ask CheckInventory first.
    EXPECT_TRUE(inventory.AddPet(PetType::Panda, 7));
    EXPECT_EQ(inventory.petList.back()->eType, PetType::Panda);
    EXPECT_EQ(inventory.petList.back()->nLevel, 7);
    EXPECT_EQ(PetDatabase::Get().GetPetInfo(PetType::Panda)->nLevel, 1);

    {
        engine::LogCapture log;
        // Witch is a valid species with no row in the table, so there is nothing to copy: the call
        // logs, returns false and leaves the list at 72 + Panda = 73.
        EXPECT_FALSE(inventory.AddPet(PetType::Witch, 1));
        EXPECT_TRUE(log.Contains("펫 데이터 베이스에서 해당 타입 값을 찾을 수 없습니다"));
    }
    EXPECT_EQ(inventory.petList.size(), 73u);

    auto own = std::make_shared<PetStat>(PetDatabase::Get().GetPetInfo(PetType::Bird)->ShallowCopy());
    inventory.AddPet(own);
    EXPECT_EQ(inventory.petList.back(), own);  // the record itself

    inventory.petList[0]->bIsLock = true;
    EXPECT_FALSE(inventory.SubPet(0));
    EXPECT_EQ(inventory.petList[0]->eType, PetType::GreenFrog);
    // Removal closes the gap: the pets behind index 1 move down one place, so indices held from
    // before no longer name the same pet.
    EXPECT_TRUE(inventory.SubPet(1));
    EXPECT_EQ(inventory.petList[1]->eType, PetType::PinkPig);
    EXPECT_FALSE(inventory.SubPet(500));
    EXPECT_FALSE(inventory.SubPet(-1));
}

TEST_F(PetInventoryTest, TypeOrderIsAscendingSpecies) {
    inventory.eSortType = PetSortType::PetTypeSort;
    inventory.Sort();
    EXPECT_EQ(inventory.petList.front()->eType, PetType::BrownBear);
    // Strict comparison works because no species occurs twice in the starting list.
    for (size_t i = 1; i < inventory.petList.size(); ++i)
        EXPECT_LT(inventory.petList[i - 1]->eType, inventory.petList[i]->eType);
}

// 37 and 72 share no factor, so (i * 37) % 72 gives each of 0 to 71 once: i = 1 gives 37 and a
// rate of 0.685, i = 2 gives 2 and 0.51. The rates are distinct and start out of order.
TEST_F(PetInventoryTest, OrdersAndGrowthTieBreaks) {
    // Equal keys: ascending orders put lower growth first, descending ones higher growth first.
    for (size_t i = 0; i < inventory.petList.size(); ++i)
        inventory.petList[i]->fTotalGrowthRate = 0.5f + 0.005f * static_cast<float>((i * 37) % 72);

    inventory.eSortType = PetSortType::PowerAscSort;  // every fight power is 0
    inventory.Sort();
    for (size_t i = 1; i < inventory.petList.size(); ++i)
        EXPECT_LE(inventory.petList[i - 1]->fTotalGrowthRate, inventory.petList[i]->fTotalGrowthRate);

    inventory.eSortType = PetSortType::PowerDesSort;
    inventory.Sort();
    for (size_t i = 1; i < inventory.petList.size(); ++i)
        EXPECT_GE(inventory.petList[i - 1]->fTotalGrowthRate, inventory.petList[i]->fTotalGrowthRate);

    inventory.eSortType = PetSortType::RatingDesSort;
    inventory.Sort();
    EXPECT_EQ(inventory.petList.front()->ePetRating, PetRating::Epic);
    for (size_t i = 1; i < inventory.petList.size(); ++i) {
        const PetStat& a = *inventory.petList[i - 1];
        const PetStat& b = *inventory.petList[i];
        EXPECT_GE(a.ePetRating, b.ePetRating);
        // Growth may rise again where the rating drops, so it is compared only inside one rating.
        if (a.ePetRating == b.ePetRating) {
            EXPECT_GE(a.fTotalGrowthRate, b.fTotalGrowthRate);
        }
    }
}

TEST(PetInventoryOrder, BelongsAfterByTable) {
    PetStat a = PetDatabase::Get().GetPetInfo(PetType::PinkPig)->ShallowCopy();
    PetStat b = a.ShallowCopy();
    a.nLevel = 5;
    b.nLevel = 3;
    // True means the first record has to stand behind the second: level 5 goes after level 3 when
    // ascending.
    EXPECT_TRUE(PetInventory::BelongsAfter(a, b, PetSortType::LevelAscSort));
    EXPECT_FALSE(PetInventory::BelongsAfter(a, b, PetSortType::LevelDesSort));
    a.ePetRank = PetStatRank::SSPlus;
    b.ePetRank = PetStatRank::E;
    EXPECT_TRUE(PetInventory::BelongsAfter(a, b, PetSortType::GrowthAscSort));  // worst grade first
    EXPECT_FALSE(PetInventory::BelongsAfter(a, b, PetSortType::GrowthDesSort));
    a.SetPetGetTime(engine::DateTime(2024, 5, 2));
    b.SetPetGetTime(engine::DateTime(2024, 5, 1));
    EXPECT_TRUE(PetInventory::BelongsAfter(a, b, PetSortType::GetTimeSort));
    b.SetPetGetTime(engine::DateTime(2024, 5, 2));
    a.fTotalGrowthRate = 0.6f;
    b.fTotalGrowthRate = 0.7f;
    EXPECT_TRUE(PetInventory::BelongsAfter(a, b, PetSortType::GetTimeSort));  // equal time: higher growth first
    // Asked the other way round, the answer must flip; if both were true, the two records would
    // have no settled order.
    EXPECT_FALSE(PetInventory::BelongsAfter(b, a, PetSortType::GetTimeSort));
}

}  // namespace
