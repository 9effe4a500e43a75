#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "content/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/effects/InfiniteAutoScroll.h"
#include "pet_screens_fixture.h"

namespace {

using PetDrawTest = PetScreens;

PetRating RatingOf(PetType t) {
    const PetStat* row = PetDatabase::Get().GetPetInfo(t);
    return row ? row->ePetRating : PetRating::Error;
}

int MileageOf(PetRating r) {
    static const std::map<PetRating, int> kMileage{{PetRating::Normal, 1}, {PetRating::Rare, 3},
                                                   {PetRating::Unique, 15}, {PetRating::Legend, 100},
                                                   {PetRating::Epic, 1000}};
    return kMileage.at(r);
}

TEST(PetDrawRolls, TheBandRollChoosesThePool) {
    struct Case {
        int r;
        bool epicDraw;
        PetRating rating;
    };
    const Case cases[] = {
        {0, false, PetRating::Normal},    {2999, false, PetRating::Normal}, {3000, false, PetRating::Rare},
        {8989, false, PetRating::Rare},   {8990, false, PetRating::Unique}, {9789, false, PetRating::Unique},
        {9790, false, PetRating::Legend}, {9989, false, PetRating::Legend}, {9990, false, PetRating::Epic},
        {9999, false, PetRating::Epic},   {0, true, PetRating::Epic},       {5000, true, PetRating::Epic},
    };
    PetDrawUI draw;
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(RatingOf(draw.GetRandomPet(c.epicDraw, c.r)), c.rating) << "r " << c.r << " epic " << c.epicDraw;
}

TEST(PetDrawRolls, PoolsLeaveOutMixedAndDropOnlySpecies) {
    const auto pools = PetDrawUI::BuildDrawPools();
    const size_t sizes[] = {10, 23, 18, 7, 3};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(pools[static_cast<size_t>(r)].size(), sizes[r]) << r;
    EXPECT_EQ(pools[4], (std::vector<PetType>{PetType::Unicorn, PetType::Nightmare, PetType::CursePuppet}));
    for (const auto& pool : pools)
        for (PetType t : pool) {
            EXPECT_NE(t, PetType::Puppet);
            EXPECT_NE(t, PetType::Squid);
        }
}

// Gauge at 195, ten draws: steps 1-5 fill it to 200, step 6 is the epic draw and empties it,
// steps 7-10 bring it to 4. Everything is granted and saved before the reveal, which takes 0.2 s
// a pet before the OK button shows.
TEST_F(PetDrawTest, TenDrawsCrossTheEpicGaugeAndRevealInOrder) {
    hub->nCurPlayerPetDrawCount = 195;
    SetBalance(CurrencyType::Point, 20500);
    const int missionBefore = hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)];
    Press("buttonPetSummon");
    ASSERT_TRUE(Shown("petDrawUI"));
    EXPECT_EQ(TextOf("textDrawCount"), "(195/ 200)");
    Tap("buttonDrawTen");
    EXPECT_TRUE(hub->petDrawUI->bIsDrawing);
    Frame(2);  // the device check, then the charge answer
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(result->bIsActive);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_EQ(hub->nCurPoint, 500);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 4);
    EXPECT_EQ(TextOf("textDrawCount"), "(4/ 200)");
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)], missionBefore + 10);

    // Twenty waits of 0.1 s of game time: never before 2 s (120 frames), and the engine ends a
    // wait at most one frame after its time.
    int frames = 0;
    while (!result->buttonOk->gameObject()->activeSelf() && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 140);
    for (int i = 0; i < 10; ++i) {
        PetSlot* slot = result->petSlots[static_cast<size_t>(i)];
        ASSERT_TRUE(slot->gameObject()->activeSelf()) << i;
        ASSERT_NE(slot->GetPetStat(), nullptr);
        EXPECT_EQ(slot->transform()->localScale().x, 1.0f) << i;
        const PetType t = slot->GetPetStat()->eType;
        EXPECT_TRUE(hub->petDataInfoList[static_cast<size_t>(PetDatabase::Get().GetPetIndex(t))].bIsOpenPet);
        if (i == 5) EXPECT_EQ(RatingOf(t), PetRating::Epic) << "the sixth step is the epic draw";
    }
    // No mileage without surplus copies.
    EXPECT_FALSE(result->objectMileage->activeSelf());
    TapIn(result->gameObject(), "buttonOk");
    Cool();
    EXPECT_FALSE(result->bIsActive);
    TapIn(hub->petDrawUI->gameObject(), "buttonBack");
    EXPECT_FALSE(Shown("petDrawUI"));
}

TEST_F(PetDrawTest, AFullGaugeMakesTheNextDrawEpic) {
    hub->nCurPlayerPetDrawCount = 200;
    SetBalance(CurrencyType::Point, 2200);
    Press("buttonPetSummon");
    Press("buttonDrawOne");
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(result->bIsActive);
    EXPECT_EQ(RatingOf(result->petSlots[0]->GetPetStat()->eType), PetRating::Epic);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 0);
    EXPECT_EQ(TextOf("textDrawCount"), "(0/ 200)");
    EXPECT_EQ(hub->nCurPoint, 0);
}

// Draws that end with nothing spent: short of points, another device, results still shown.
TEST_F(PetDrawTest, DrawsThatEndWithNothingSpent) {
    hub->nCurPlayerPetDrawCount = 37;
    SetBalance(CurrencyType::Point, 2199);
    Press("buttonPetSummon");
    Press("buttonDrawOne");
    EXPECT_EQ(PopUpSentence(), L("포인트가 부족합니다."));
    Ok();
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_EQ(hub->nCurPoint, 2199);
    EXPECT_EQ(TextOf("textDrawCount"), "(37/ 200)");

    SetBalance(CurrencyType::Point, 50000);
    hub->strServerDeviceId = "another-device";
    Press("buttonDrawOne");
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_EQ(hub->nCurPoint, 50000);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 37);

    hub->strServerDeviceId.clear();
    Press("buttonDrawOne");
    ASSERT_TRUE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_EQ(hub->nCurPoint, 50000 - 2200);
    // The result window covers the buttons; a draw asked for meanwhile does nothing.
    hub->petDrawUI->PushDraw(false);
    Frame(3);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_EQ(hub->nCurPoint, 50000 - 2200);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 38);
}

TEST_F(PetDrawTest, TheWindowStaysOpenWhileADrawWaits) {
    Press("buttonPetSummon");
    Tap("buttonDrawOne");
    Back();  // the device check answers in this frame; the charge is still on its way
    EXPECT_TRUE(Shown("petDrawUI"));
    EXPECT_TRUE(hub->petDrawUI->bIsDrawing);
    Cool();
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    Ok();  // not enough points
    Back();
    EXPECT_FALSE(Shown("petDrawUI"));
}

TEST_F(PetDrawTest, TheTutorialsFreeDrawGivesOneTailAndSpendsNothing) {
    const int oneTail = PetDatabase::Get().GetPetIndex(PetType::OneTail);
    ASSERT_EQ(oneTail, 4);
    hub->nTutorialTalkIndex = 14;
    hub->nCurPlayerPetDrawCount = 12;
    SetBalance(CurrencyType::Point, 100);
    const int missionBefore = hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)];
    Press("buttonPetSummon");
    Press("buttonDrawOne");
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(result->bIsActive);
    EXPECT_EQ(result->petSlots[0]->GetPetStat()->eType, PetType::OneTail);
    EXPECT_FALSE(result->petSlots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(hub->petDataInfoList[4].bIsOpenPet);
    EXPECT_EQ(hub->nCurPoint, 100);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 12);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)], missionBefore);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_TRUE(hub->tutorialManager->IsShowing()) << "the reveal ends with the step's talk";
}

TEST_F(PetDrawTest, ASurplusCopyShowsTheMileageOfItsRating) {
    Own(4, 1, 5, 5);  // OneTail with awakenings and duplicates at 10
    hub->nTutorialTalkIndex = 14;
    hub->nAddedMileage = 77;  // left from an earlier grant: cleared before this one
    const int mileageBefore = hub->nCurMileage;
    Press("buttonPetSummon");
    Press("buttonDrawOne");
    const int m = MileageOf(PetDatabase::Get().petList[4].ePetRating);
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(result->objectMileage->activeSelf());
    EXPECT_EQ(result->textAddedMileage->text(), std::to_string(m));
    EXPECT_EQ(hub->nAddedMileage, m);
    EXPECT_EQ(hub->nCurMileage, mileageBefore + m);
    EXPECT_EQ(hub->petDataInfoList[4].nDuplicateCount, 5);
    EXPECT_EQ(result->petSlots[0]->GetPetStat()->eType, PetType::OneTail);
}

TEST_F(PetDrawTest, AnEmptyResultDoesNotOpenAndTheShowcaseHoldsLegendThenEpicRows) {
    hub->petDrawUI->petDrawResult->Show({});
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_FALSE(Shown("petDrawResult"));

    std::vector<const PetStat*> expected;
    for (PetRating r : {PetRating::Legend, PetRating::Epic})
        for (const PetStat& row : PetDatabase::Get().petList)
            if (row.ePetRating == r) expected.push_back(&row);
    ASSERT_EQ(expected.size(), 14u);
    PetDrawUI* draw = hub->petDrawUI;
    ASSERT_EQ(draw->petSlotsDisplay.size(), 14u);
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(draw->petSlotsDisplay[i]->GetPetStat(), nullptr);
        EXPECT_EQ(draw->petSlotsDisplay[i]->GetPetStat()->eType, expected[i]->eType) << i;
    }
    // The endless strip scrolls exactly the cards shown, none of the spare ones destroyed.
    ASSERT_NE(draw->InfiniteAutoScroll, nullptr);
    EXPECT_EQ(draw->InfiniteAutoScroll->Items().size(), 14u);
    Press("buttonPetSummon");
    Frame(120);
    EXPECT_EQ(draw->InfiniteAutoScroll->Items().size(), 14u);
}

}  // namespace
