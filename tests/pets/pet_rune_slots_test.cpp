#include <gtest/gtest.h>

#include <string>

#include "apps/game/Scenes.h"
#include "equipment/PetRuneSlots.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventoryUI.h"
#include "engine/text/Format.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/RuneSlot.h"
#include "pet_screens_fixture.h"

namespace {

using PetRuneSlotsTest = PetScreens;

// The pet window shows its pet's six rune slots with their unlock levels; a slot opens the rune
// window, and a rune put in from there changes the pet and the stats the window shows.
TEST_F(PetRuneSlotsTest, SlotsOpenTheRuneWindowAndARunePutInChangesTheStats) {
    PetDataInfo& pet = Own(2, 29);
    OpenInfo(2);
    PetInformationUI* ui = hub->petInformationUI;
    ASSERT_NE(ui->petRuneSlots, nullptr);
    ASSERT_EQ(ui->runeInventoryUI, ui->petRuneSlots->runeInventoryUI);
    const char* const levels[6] = {"Lv5", "Lv10", "Lv15", "Lv30", "Lv45", "Lv60"};
    for (int i = 0; i < 6; ++i) {
        RuneSlot* slot = ui->petRuneSlots->runeSlots[static_cast<size_t>(i)];
        EXPECT_EQ(slot->objectRuneLevelLimit->activeSelf(), i >= 3) << i;
        EXPECT_EQ(slot->textRuneLevelLimit->text(), levels[i]);
    }

    // A Unique rune of STR (rating 3, kind 11) into the first slot.
    const int rune = 3 * 10000 + 11;
    ASSERT_TRUE(hub->runeinventory->AddRune(rune));
    const std::string strBefore = ui->textStatValue[0]->text();
    TapAt(CenterOf(ui->petRuneSlots->runeSlots[0]->buttonRune->gameObject()));
    Cool();
    ASSERT_TRUE(ui->runeInventoryUI->IsShown());
    TapAt(CenterOf(ui->runeInventoryUI->buttonEquip->gameObject()));
    Cool();
    EXPECT_EQ(pet.nRuneId[0], rune);
    EXPECT_TRUE(hub->runeinventory->runeList.empty());
    PetStat s = PetDatabase::Get().petList[2].ShallowCopy();
    s.SetPetStat(pet);
    EXPECT_EQ(ui->textStatValue[0]->text(), engine::ToStringF(s.fStr, 1)) << "the stats are drawn with the rune";
    EXPECT_NE(ui->textStatValue[0]->text(), strBefore);
    EXPECT_TRUE(ui->petRuneSlots->runeSlots[0]->runeInventorySlot->gameObject()->activeSelf());
}

}  // namespace
