/*
 * Drives the pet draw from its roll bands up to the whole screen with a test back end. The roll
 * tests call PetDrawUI alone; the screen tests press the buttons and follow one path: device
 * check, charge on the server, grant of pets, gauge and mission count, then the reveal in
 * PetDrawResult until its OK button shows. bIsDrawing marks a draw in progress and bIsActive an
 * open result, and the tests wait on these two because the answers arrive some frames later.
 * Balances are compared both in the hub's cache and on the server.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/effects/InfiniteAutoScroll.h"
#include "pet_screens_fixture.h"
#include "pet_server_fixture.h"

namespace {

using PetDrawTest = PetScreens;
using PetServerDrawTest = PetServerScreens;

// Gives PetRating::Error for a type without a row, so a bad draw shows up as a failed comparison
// and not as a null access.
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
    // First and last roll of each band: Normal 0-2999, Rare 3000-8989, Unique 8990-9789, Legend
    // 9790-9989, Epic 9990-9999. Rolls spread evenly over 0-9999 would give 30, 59.9, 8, 2 and 0.1
    // percent. With epicDraw set the band no longer matters, as 0 and 5000 both give Epic.
    const Case cases[] = {
        {0, false, PetRating::Normal},    {2999, false, PetRating::Normal}, {3000, false, PetRating::Rare},
        {8989, false, PetRating::Rare},   {8990, false, PetRating::Unique}, {9789, false, PetRating::Unique},
        {9790, false, PetRating::Legend}, {9989, false, PetRating::Legend}, {9990, false, PetRating::Epic},
        {9999, false, PetRating::Epic},   {0, true, PetRating::Epic},       {5000, true, PetRating::Epic},
    };
    PetDrawUI draw;
    // The roll fixes the rating but not the species, so each case is drawn twenty times to try
    // several members of the pool.
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(RatingOf(draw.GetRandomPet(c.epicDraw, c.r)), c.rating) << "r " << c.r << " epic " << c.epicDraw;
}

TEST(PetDrawRolls, PoolsLeaveOutMixedAndDropOnlySpecies) {
    const auto pools = PetDrawUI::BuildDrawPools();
    // Pool sizes in rating order, Normal to Epic. The first four equal the candidate counts of
    // GetRandomPetTypeWihtoutMix. Epic differs: gacha-only species such as Nightmare may be drawn
    // here, and of its four rows only the mixed Puppet is missing.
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
// steps 7-10 bring it to 4. Nothing is granted before the back end has taken the points; then
// everything is granted before the reveal, which takes 0.2 s a pet before the OK button shows,
// and saved: the game started again finds the pets and the gauge.
TEST_F(PetServerDrawTest, TenDrawsCrossTheEpicGaugeAndRevealInOrder) {
    hub->nCurPlayerPetDrawCount = 195;
    GiveOnServer(CurrencyType::Point, 20500);
    const int missionBefore = hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)];
    Press("buttonPetSummon");
    ASSERT_TRUE(Shown("petDrawUI"));
    EXPECT_EQ(TextOf("textDrawCount"), "(195/ 200)");
    Tap("buttonDrawTen");
    EXPECT_TRUE(hub->petDrawUI->bIsDrawing);
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    // Counts the checks at which the points were still uncharged although the gauge had moved or
    // the result was open. Looking only at the end state would not show a grant that ran ahead of
    // the charge.
    int grantedBeforeCharge = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (hub->nCurPoint == 20500 && (hub->nCurPlayerPetDrawCount != 195 || result->bIsActive)) ++grantedBeforeCharge;
        return result->bIsActive;
    }));
    EXPECT_EQ(grantedBeforeCharge, 0);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    EXPECT_EQ(hub->nCurPoint, 500);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 4);
    EXPECT_EQ(TextOf("textDrawCount"), "(4/ 200)");
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)], missionBefore + 10);

    // Twenty waits of 0.1 s of game time: never before 2 s (120 frames), and the engine ends a
    // wait at most one frame after its time.
    int frames = 0;
    // The limit of 400 frames ends the loop if the button never shows; the upper bound below then
    // fails.
    while (!result->buttonOk->gameObject()->activeSelf() && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 120);
    // 120 frames plus at most one late frame for each of the twenty waits.
    EXPECT_LE(frames, 140);
    std::vector<PetType> drawn;
    for (int i = 0; i < 10; ++i) {
        PetSlot* slot = result->petSlots[static_cast<size_t>(i)];
        ASSERT_TRUE(slot->gameObject()->activeSelf()) << i;
        ASSERT_NE(slot->GetPetStat(), nullptr);
        EXPECT_EQ(slot->transform()->localScale().x, 1.0f) << i;
        const PetType t = slot->GetPetStat()->eType;
        drawn.push_back(t);
        // petDataInfoList runs parallel to petList, so the entry is found by row position and not
        // by the PetType value.
        EXPECT_TRUE(hub->petDataInfoList[static_cast<size_t>(PetDatabase::Get().GetPetIndex(t))].bIsOpenPet);
        if (i == 5) { EXPECT_EQ(RatingOf(t), PetRating::Epic) << "the sixth step is the epic draw"; }
    }
    // No mileage without surplus copies.
    EXPECT_FALSE(result->objectMileage->activeSelf());
    TapIn(result->gameObject(), "buttonOk");
    Cool();
    EXPECT_FALSE(result->bIsActive);
    TapIn(hub->petDrawUI->gameObject(), "buttonBack");
    EXPECT_FALSE(Shown("petDrawUI"));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 500);

    // The restart reads what was saved, so the saves have to be through first; otherwise older
    // pets or an older gauge could come back.
    ASSERT_TRUE(SavesDone());
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 4);
    for (PetType t : drawn)
        EXPECT_TRUE(hub->petDataInfoList[static_cast<size_t>(PetDatabase::Get().GetPetIndex(t))].bIsOpenPet)
            << static_cast<int>(t);
}

TEST_F(PetServerDrawTest, AFullGaugeMakesTheNextDrawEpic) {
    // At 200 the very next draw is the epic one. It empties the gauge and is not counted itself,
    // so the gauge ends at 0 and not at 1. The 2200 points given are exactly the price of one
    // draw.
    hub->nCurPlayerPetDrawCount = 200;
    GiveOnServer(CurrencyType::Point, 2200);
    Press("buttonPetSummon");
    Tap("buttonDrawOne");
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    EXPECT_EQ(RatingOf(result->petSlots[0]->GetPetStat()->eType), PetRating::Epic);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 0);
    EXPECT_EQ(TextOf("textDrawCount"), "(0/ 200)");
    EXPECT_EQ(hub->nCurPoint, 0);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 0);
}

// Draws that end with nothing spent: short of points, a refused charge, results still shown,
// another device.
TEST_F(PetServerDrawTest, DrawsThatEndWithNothingSpent) {
    // A gauge of 37 shows a wrong step (38) as well as a wrong reset (0). The 2199 points are one
    // short of the price of 2200.
    hub->nCurPlayerPetDrawCount = 37;
    GiveOnServer(CurrencyType::Point, 2199);
    Press("buttonPetSummon");
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));
    EXPECT_EQ(PopUpSentence(), L("포인트가 부족합니다."));
    Ok();
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_EQ(hub->nCurPoint, 2199);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 2199);
    EXPECT_EQ(TextOf("textDrawCount"), "(37/ 200)");

    // The back end refuses the charge: nothing is granted.
    GiveOnServer(CurrencyType::Point, 50000);
    // The fault hits the call that takes the points. Pets and gauge follow only once that call
    // succeeds, so the gauge stays at 37 and no result opens. The paid draw further down goes
    // through again.
    Op().AddFault({"/Inventory/SubtractInventoryItems", 1000, 0, false, 1});
    Cool();
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));
    // bIsDrawing is already false here; the extra time lets a late grant show itself before the
    // checks that nothing changed.
    Settle(0.3);
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 37);
    // Exactly 50000 after an earlier 2199: GiveOnServer sets a balance and does not add to it.
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 50000);
    CloseAllPopUps();

    WaitUntilQuiet();
    Cool();
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return hub->petDrawUI->petDrawResult->bIsActive; }));
    EXPECT_EQ(hub->nCurPoint, 50000 - 2200);
    // The result window covers the buttons; a draw asked for meanwhile does nothing.
    Cool();
    hub->petDrawUI->PushDraw(false);
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));
    Settle(0.3);
    EXPECT_EQ(hub->nCurPoint, 50000 - 2200);
    // 37 + 1: only the paid draw counted, not the one asked for behind the result window.
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 38);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 50000 - 2200);
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(RunUntil([&] { return result->buttonOk->gameObject()->activeSelf(); }));
    TapIn(result->gameObject(), "buttonOk");
    Cool();
    ASSERT_FALSE(result->bIsActive);

    // Another device owns the account now: the hub says so, and nothing is spent or granted.
    WaitUntilQuiet();
    // The device is checked before the charge, so the changed binding ends the draw with the gauge
    // still at 38 and 47800 points left. The binding is put back before the last balance is read.
    Op().SetDeviceBinding(kEmail, "deviceB");
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));
    Settle(0.3);
    EXPECT_EQ(LastPopUp(), En("중복 로그인이 확인되었습니다.로그아웃합니다."));
    EXPECT_FALSE(result->bIsActive);
    EXPECT_EQ(hub->nCurPoint, 50000 - 2200);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 38);
    Op().SetDeviceBinding(kEmail, "deviceA");
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 50000 - 2200);
}

TEST_F(PetServerDrawTest, TheWindowStaysOpenWhileADrawWaits) {
    Press("buttonPetSummon");
    // The device check answers late, so the back key comes while the draw waits.
    Op().AddFault({"/Client/GetUserReadOnlyData", 0, 300, false, 1});
    // No points are given in this test, so the draw ends on the shortage message, but only after
    // the device check has answered. Until then bIsDrawing holds the window open against the back
    // key; afterwards the same key closes it.
    Tap("buttonDrawOne");
    Back();
    EXPECT_TRUE(Shown("petDrawUI"));
    EXPECT_TRUE(hub->petDrawUI->bIsDrawing);
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));
    EXPECT_TRUE(Shown("petDrawUI"));
    EXPECT_EQ(PopUpSentence(), L("포인트가 부족합니다."));
    Ok();
    Back();
    EXPECT_FALSE(Shown("petDrawUI"));
}

TEST_F(PetServerDrawTest, TheTutorialsFreeDrawGivesOneTailAndSpendsNothing) {
    const int oneTail = PetDatabase::Get().GetPetIndex(PetType::OneTail);
    ASSERT_EQ(oneTail, 4);
    // At step 14 of the tutorial a single draw is free. The 100 points could not pay for one at
    // 2200, and the gauge and the mission count stay as they are: the free draw counts for
    // neither.
    hub->nTutorialTalkIndex = 14;
    hub->nCurPlayerPetDrawCount = 12;
    GiveOnServer(CurrencyType::Point, 100);
    const int missionBefore = hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)];
    Press("buttonPetSummon");
    Tap("buttonDrawOne");
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    EXPECT_EQ(result->petSlots[0]->GetPetStat()->eType, PetType::OneTail);
    EXPECT_FALSE(result->petSlots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(hub->petDataInfoList[4].bIsOpenPet);
    EXPECT_EQ(hub->nCurPlayerPetDrawCount, 12);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<size_t>(MissionType::PetDraw_1)], missionBefore);
    EXPECT_FALSE(hub->petDrawUI->bIsDrawing);
    ASSERT_TRUE(RunUntil([&] { return result->buttonOk->gameObject()->activeSelf(); }));
    EXPECT_TRUE(hub->tutorialManager->IsShowing()) << "the reveal ends with the step's talk";
    EXPECT_EQ(hub->nCurPoint, 100);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 100);
}

// The tutorial's step moves on with the free draw's grant: the back key during the reveal (which
// cuts the step's talk) leaves no second free draw, and a ten-draw at that step is paid.
TEST_F(PetServerDrawTest, TheTutorialsFreeDrawIsFreeOnceWhateverClosesItsResult) {
    hub->nTutorialTalkIndex = 14;
    // The ten-draw takes 20000 and leaves 2200, the free draw takes nothing, and the last draw
    // brings the balance to 0. A second free draw would leave 2200 on the server, and the wait for
    // 0 would fail.
    GiveOnServer(CurrencyType::Point, PetDrawUI::kPriceOne + PetDrawUI::kPriceTen);
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    Press("buttonPetSummon");
    Tap("buttonDrawTen");
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), PetDrawUI::kPriceOne) << "a ten-draw is never the free one";
    EXPECT_EQ(hub->nTutorialTalkIndex, 14);
    ASSERT_TRUE(RunUntil([&] { return result->buttonOk->gameObject()->activeSelf(); }));
    EXPECT_FALSE(hub->tutorialManager->IsShowing());
    Back();
    ASSERT_FALSE(result->bIsActive);

    Cool();
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    // The step is already 15 when the result opens, before the reveal has ended. If it moved only
    // at the end, closing the reveal early would keep step 14 and its free draw.
    EXPECT_EQ(hub->nTutorialTalkIndex, 15);
    Back();  // during the reveal
    ASSERT_FALSE(result->bIsActive);
    EXPECT_FALSE(hub->tutorialManager->IsShowing());
    ASSERT_TRUE(RunUntil([&] { return !hub->petDrawUI->bIsDrawing; }));

    Cool();
    Tap("buttonDrawOne");
    ASSERT_TRUE(RunUntil([&] { return ServerBalance(CurrencyType::Point) == 0; })) << "the next single draw is paid";
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    EXPECT_EQ(hub->nTutorialTalkIndex, 15);
}

TEST_F(PetServerDrawTest, ASurplusCopyShowsTheMileageOfItsRating) {
    Own(4, 1, 5, 5);  // OneTail with awakenings and duplicates at 10
    // The tutorial's free draw gives OneTail for certain, which makes the surplus copy predictable
    // without fixing a random roll.
    hub->nTutorialTalkIndex = 14;
    hub->nAddedMileage = 77;  // left from an earlier grant: cleared before this one
    const int mileageBefore = ServerBalance(CurrencyType::Mileage);
    Press("buttonPetSummon");
    Tap("buttonDrawOne");
    PetDrawResult* result = hub->petDrawUI->petDrawResult;
    ASSERT_TRUE(RunUntil([&] { return result->bIsActive; }));
    const int m = MileageOf(PetDatabase::Get().petList[4].ePetRating);
    ASSERT_TRUE(RunUntil([&] { return result->buttonOk->gameObject()->activeSelf(); }));  // the reveal's end
    ASSERT_TRUE(result->objectMileage->activeSelf());
    EXPECT_EQ(result->textAddedMileage->text(), std::to_string(m));
    // OneTail is Normal, so m is 1. Had the old 77 been kept, this would read 78.
    EXPECT_EQ(hub->nAddedMileage, m);
    // The pet is full at 5 awakenings + 5 duplicates = 10, so the new copy turns into mileage and
    // the count stays at 5.
    EXPECT_EQ(hub->petDataInfoList[4].nDuplicateCount, 5);
    EXPECT_EQ(result->petSlots[0]->GetPetStat()->eType, PetType::OneTail);
    ASSERT_TRUE(RunUntil([&] { return hub->nCurMileage == mileageBefore + m; }));
    EXPECT_EQ(ServerBalance(CurrencyType::Mileage), mileageBefore + m);
}

TEST_F(PetDrawTest, AnEmptyResultDoesNotOpenAndTheShowcaseHoldsLegendThenEpicRows) {
    hub->petDrawUI->petDrawResult->Show({});
    EXPECT_FALSE(hub->petDrawUI->petDrawResult->bIsActive);
    EXPECT_FALSE(Shown("petDrawResult"));

    // Built from the table, Legend rows first and then Epic, each in table order: 10 + 4 = 14.
    // Flags play no part here, so Puppet stands in the showcase although the draw pools leave it
    // out.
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
