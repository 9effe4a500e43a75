// The summon deck and the support pets, chosen with the pet picker on the stage information
// screen of a logged-in player: the two decks never share a pet, every change is saved, and the
// next start of the game finds both decks again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "apps/game/Scenes.h"
#include "backend/account_fixture.h"
#include "battle/Player.h"
#include "core/BackButtonManager.h"
#include "battle/SelectPetUI.h"
#include "battle/StageInfoUI.h"
#include "battle/SuportPetSettingUI.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/PetDatabase.h"
#include "pets/PetSlot.h"

namespace {

// Each test starts with a signed-up player, four opened pets and the stage information window on
// show. The tests then tap the windows' own buttons through TapObject() and compare the pet
// numbers in the hub and the player with what the cards show. The three window pointers are taken
// once, in SetUp().
class PetDeck : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        hub->nTutorialTalkIndex = 22;
        // These four are the pets the tests expect the picker to offer; a pet number is its index
        // in the pet table and in the picker's petSlots.
        for (size_t i : {0u, 1u, 2u, 12u}) hub->petDataInfoList[i].bIsOpenPet = true;
        // One entry per deck slot, -1 for an empty one: pets 0 and 1 are in the deck, 2 and 12 are
        // free.
        hub->nSelectSummonPetListIndex = {0, 1, -1, -1, -1};
        Cool();
        engine::ScriptResult r = engine::ScriptRunner::RunText(R"(
tap objectStageSelectButton
until stageScene active 2
wait 0.5
tap buttonStageInfo
until stageInfoUI active 2
wait 0.5
)");
        // A fatal failure in SetUp() keeps the test body from running, so the tests use the window
        // pointers without checking them.
        ASSERT_TRUE(r.passed) << r.FailureMessage();
        info = hub->stageInfoUI;
        picker = info->selectPetUI;
        support = info->suportPetSettingUI;
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(support, nullptr);
    }
    void TapObject(engine::Component* c) {
        // A failed ASSERT leaves only this helper: the tap is skipped, but the calling test runs
        // on.
        ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name << " is not shown";
        TapAt(c->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        Cool();
    }
    // The pet-table indices the open picker lists, in the order shown.
    std::vector<int> Listed() const {
        // The order comes from the children of the contents, the number from the slot's place in
        // petSlots. If the first active child is petSlots[12], the list starts with 12. Inactive
        // slots are left out.
        std::vector<int> out;
        for (engine::Transform* t : picker->transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<PetSlot>(); slot && t->gameObject()->activeSelf())
                out.push_back(static_cast<int>(std::find(picker->petSlots.begin(), picker->petSlots.end(), slot) -
                                               picker->petSlots.begin()));
        return out;
    }
    // Here i is a deck slot, not a pet number.
    bool DeckPictureShown(int i) const { return info->petSlotDeckPet[static_cast<size_t>(i)]->gameObject()->activeSelf(); }

    StageInfoUI* info = nullptr;
    SelectPetUI* picker = nullptr;
    SuportPetSettingUI* support = nullptr;
};

}  // namespace

TEST_F(PetDeck, ASupportPetLeavesTheSummonDeckAndIsHiddenFromThePicker) {
    TapObject(info->buttonSuportPetSetting);
    ASSERT_TRUE(support->IsShown());
    TapObject(support->buttonsDeckSlot[0]);
    ASSERT_TRUE(picker->IsShown());
    // Pet 12 is rated above the others; within a rating the higher table index comes first.
    EXPECT_EQ(Listed(), (std::vector<int>{12, 2, 1, 0}));
    // Pet 1 sits in summon slot 1. Choosing it for support slot 0 turns the summon deck from {0,
    // 1, ...} into {0, -1, ...}: the gap stays and no pet moves up.
    TapObject(picker->petSlots[1]);
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{1, -1}));
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{0, -1, -1, -1, -1}));
    EXPECT_FALSE(DeckPictureShown(1)) << "the summon deck shows the gap at once";
    EXPECT_TRUE(support->petSlotDeckPet[0]->gameObject()->activeSelf());
    EXPECT_TRUE(support->buttonSuportPetRelease[0]->gameObject()->activeSelf());
    EXPECT_FALSE(support->buttonSuportPetRelease[1]->gameObject()->activeSelf());

    // The support pet is not offered for the other support slot, nor for the summon deck.
    TapObject(support->buttonsDeckSlot[1]);
    // Pet 0 is still listed although it is in the summon deck; only the support pet 1 has gone.
    EXPECT_EQ(Listed(), (std::vector<int>{12, 2, 0}));
    TapObject(picker->buttonCancel);
    EXPECT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{1, -1}));
    TapObject(support->buttonClose);
    EXPECT_FALSE(support->IsShown());

    // A deck pet chosen for another deck slot moves there.
    TapObject(info->buttonsDeckSlot[3]);
    EXPECT_EQ(Listed(), (std::vector<int>{12, 2, 0}));
    TapObject(picker->petSlots[0]);
    // Pet 0 leaves -1 behind in slot 0, so it never fills two slots.
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{-1, -1, -1, 0, -1}));
    EXPECT_FALSE(DeckPictureShown(0));
    EXPECT_TRUE(DeckPictureShown(3));
}

// The summon deck shows each pet on the pet screens' card, with what a summon costs; a tap on a
// card still goes to its deck button.
TEST_F(PetDeck, TheSummonDeckShowsEachPetOnThePetCardWithItsSummonCost) {
    hub->petDataInfoList[1].nLevel = 7;
    // The level was written straight into the hub, so the cards are set again before they are
    // read.
    info->SetDeckData();
    const PetStat& row = PetDatabase::Get().petList[1];
    PetSlot* card = info->petSlotDeckPet[1];
    ASSERT_TRUE(card->gameObject()->activeSelf());
    ASSERT_NE(card->GetPetStat(), nullptr);
    EXPECT_EQ(card->GetPetStat()->eType, row.eType);
    EXPECT_EQ(card->textPetLevel->text(), "Lv7");
    EXPECT_EQ(card->textPetName->text(), row.DisplayName());
    ASSERT_NE(card->textNeedMeatCount, nullptr);
    EXPECT_EQ(card->textNeedMeatCount->text(), std::to_string(row.nSummonCost));
    EXPECT_EQ(card->textSummonCooldown->text(), engine::ToStringF(row.fSummonCooldown, 1) + "s");
    EXPECT_EQ(card->imagePetImage->sprite, row.spritePet);
    for (int i : {2, 3, 4}) EXPECT_FALSE(DeckPictureShown(i)) << i;

    TapObject(info->buttonsDeckSlot[1]);
    EXPECT_TRUE(picker->IsShown());
    EXPECT_EQ(info->nCurSelectDeckIndex, 1);
    EXPECT_TRUE(info->objectSelect->activeSelf());
    // Pet 2 takes the place of pet 1 in slot 1, and the choice also takes the selection mark away.
    TapObject(picker->petSlots[2]);
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{0, 2, -1, -1, -1}));
    EXPECT_EQ(info->petSlotDeckPet[1]->GetPetStat()->eType, PetDatabase::Get().petList[2].eType);
    EXPECT_FALSE(info->objectSelect->activeSelf());
}

TEST_F(PetDeck, PickerClosedWithoutAChoiceByEveryRoadChangesNothing) {
    // One support slot is filled and one empty, so both a lost pet and an added one would show.
    hub->player->nSuportPetIndex = {2, -1};
    const std::vector<int> deck = hub->nSelectSummonPetListIndex;
    struct Road {
        const char* what;
        std::function<void()> close;
    };
    const Road roads[] = {
        {"cancel", [&] { TapObject(picker->buttonCancel); }},
        {"back key", [&] {
             BackButtonManager::Instance()->PressBack();
             Frame();
         }},
        {"closing the information window", [&] { info->Hide(); Frame(); }},
    };
    for (const Road& road : roads) {
        // TapObject() needs a visible button, so the window is shown again if a road has closed
        // it.
        if (!info->IsShown()) hub->ShowStageInfo();
        Cool();
        // Slot 4 is empty: a pet put there by mistake would change the deck.
        TapObject(info->buttonsDeckSlot[4]);
        ASSERT_TRUE(picker->IsShown()) << road.what;
        road.close();
        EXPECT_FALSE(picker->IsShown()) << road.what;
        EXPECT_FALSE(info->bIsSelectDeck) << road.what;
        EXPECT_EQ(hub->nSelectSummonPetListIndex, deck) << road.what;
        EXPECT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{2, -1})) << road.what;
    }
}

TEST_F(PetDeck, EmptyingASupportSlotShowsItEmptyAndBothDecksComeBackAfterARestart) {
    TapObject(info->buttonSuportPetSetting);
    TapObject(support->buttonsDeckSlot[1]);
    // Slot 1 is filled before slot 0, which shows that each choice goes to the slot tapped, not to
    // the first free one.
    TapObject(picker->petSlots[12]);
    TapObject(support->buttonsDeckSlot[0]);
    TapObject(picker->petSlots[2]);
    ASSERT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{2, 12}));
    TapObject(support->buttonSuportPetRelease[0]);
    // Only slot 0 is emptied; pet 12 keeps slot 1.
    EXPECT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{-1, 12}));
    EXPECT_FALSE(support->petSlotDeckPet[0]->gameObject()->activeSelf());
    EXPECT_FALSE(support->buttonSuportPetRelease[0]->gameObject()->activeSelf());
    TapObject(support->buttonClose);
    TapObject(info->buttonsDeckSlot[2]);
    // Pet 2 can be tapped here only because its release put it back in the picker.
    TapObject(picker->petSlots[2]);
    ASSERT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{0, 1, 2, -1, -1}));

    // The saves must be through before the restart, or the new start could read older decks.
    ASSERT_TRUE(SavesDone());
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    // The empty first slot comes back too: pet 12 is still in slot 1.
    EXPECT_EQ(hub->player->nSuportPetIndex, (std::vector<int>{-1, 12}));
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{0, 1, 2, -1, -1}));
}
