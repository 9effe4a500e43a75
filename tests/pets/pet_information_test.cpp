/*
 * Exercises the pet information window: level-ups, awakening, new growth rates, stepping between
 * pets, closing and the skill bubbles. Tests based on PetScreens compare what the window does from
 * the hub's own data; those based on PetServerScreens spend a currency, so they wait for the back
 * end before comparing the pet, the hub's balance and the server's. A level-up is paid first and
 * given afterwards, and bIsLevelUpTry and IsLevelUpWaiting() mark the time between. Refusals are
 * checked by the message shown and by every value staying as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/game/Scenes.h"
#include "pet_screens_fixture.h"
#include "pet_server_fixture.h"

namespace {

using PetInformationTest = PetScreens;
using PetServerInformationTest = PetServerScreens;

// Entry of row 2 in the pet table, PinkPig. It is a reference into the hub, so each call reads the
// present state and a write through it changes the pet itself.
PetDataInfo& Starting(GameManager* hub) { return hub->petDataInfoList[2]; }

// The experience line and the multi-level buttons at the edges of the cost table and the cap.
TEST_F(PetInformationTest, NeededExperienceAndMultiLevelButtonsFollowLevelAndBalance) {
    struct Case {
        int level;
        int petExp;
        // Text for the cost of the next level; the colour tag appears when the balance falls
        // short, as with 9 of 10.
        const char* needExp;
        bool five, ten;
    };
    // The multi-level buttons need both the summed cost and room below the cap of 200. At level 1
    // a balance of 819 lacks one point for ten levels at 820. At 195 five levels just reach 200
    // while ten would give 205; at 196 even five would give 201.
    const Case cases[] = {
        {1, 9, "<color=red>10</color>", false, false},
        {1, 200, "10", true, false},  // 10 + 25 + 40 + 55 + 70 = 200; ten levels cost 820
        {1, 819, "10", true, false},
        {1, 820, "10", true, true},
        {195, 10000000, "23290", true, false},
        {196, 10000000, "23410", false, false},
        {200, 10000000, "24885", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", pet exp " + std::to_string(c.petExp));
        Own(2, c.level);
        SetCachedBalance(CurrencyType::PetExp, c.petExp);
        OpenInfo(2);
        ASSERT_TRUE(Shown("petInformationUI"));
        PetInformationUI* ui = hub->petInformationUI;
        EXPECT_EQ(ui->textNeedExp->text(), c.needExp);
        EXPECT_EQ(ui->textPetLevel->text(), std::to_string(c.level));
        EXPECT_EQ(ui->buttonLevelUp_Five->gameObject()->activeSelf(), c.five);
        EXPECT_EQ(ui->buttonLevelUp_Ten->gameObject()->activeSelf(), c.ten);
        // The single button stays visible even at level 200, where a tap answers with the
        // maximum-level message.
        EXPECT_TRUE(ui->buttonLevelUp->gameObject()->activeSelf());
        // The first back closes the information window, the second the list beneath it.
        Back();
        Back();
        Cool();
    }
}

TEST_F(PetServerInformationTest, OneLevelUpSpendsTheLevelsCostOnceTheBackEndAnswers) {
    Own(2, 10);
    GiveOnServer(CurrencyType::PetExp, 500);
    OpenInfo(2);
    PetInformationUI* ui = hub->petInformationUI;
    Tap("buttonLevelUp");
    EXPECT_TRUE(ui->bIsLevelUpTry) << "waits for the spend";
    // The level must not move before the spend is answered, or a refused charge would leave a free
    // level.
    EXPECT_EQ(Starting(hub).nLevel, 10);
    ASSERT_TRUE(RunUntil([&] { return !ui->bIsLevelUpTry; }));
    EXPECT_EQ(Starting(hub).nLevel, 11);
    EXPECT_EQ(hub->nCurPetExp, 500 - 190);  // level 10 costs 190
    EXPECT_EQ(ui->textPetLevel->text(), "11");
    EXPECT_EQ(ui->textPetExp->text(), "310");
    EXPECT_TRUE(ui->particleLevelUp->isPlaying());
    EXPECT_EQ(hub->petListUI->petSlotList[2]->textPetLevel->text(), "Lv11") << "the list is redrawn";
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), 500 - 190);
}

// Refusals: what the player is told, and that nothing changes.
TEST_F(PetServerInformationTest, LevelUpRefusalsLeaveThePetAsItWas) {
    struct Case {
        int level;
        int petExp;
        int levels;           // 1: the level-up button; 5: five levels asked for in code
        const char* message;  // null: silent
    };
    const Case cases[] = {
        {1, 9, 1, "펫 경험치가 부족합니다."},
        // Five levels cost 200: refused on the cached balance, nothing is asked of the back end.
        {1, 199, 5, nullptr},
        {200, 1000000, 1, "이미 최대 레벨입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "five levels");
        Own(2, c.level);
        GiveOnServer(CurrencyType::PetExp, c.petExp);
        OpenInfo(2);
        if (c.levels == 1) {
            Tap("buttonLevelUp");
        } else {
            // At 199 points the five-level button is hidden, so the request goes straight to
            // MultiUpgrade to reach its own check of the balance.
            ASSERT_FALSE(Shown("buttonLevelUp_Five"));
            hub->petInformationUI->MultiUpgrade(c.levels);
        }
        ASSERT_TRUE(RunUntil([&] { return !hub->petInformationUI->IsLevelUpWaiting(); }));
        // Gives a late pop-up or level time to appear; without it the silent case could pass too
        // early.
        Settle(0.3);
        if (c.message) { EXPECT_EQ(PopUpSentence(), L(c.message)); }
        else { EXPECT_EQ(OpenPopUp(), nullptr) << PopUpSentence(); }
        EXPECT_EQ(Starting(hub).nLevel, c.level);
        EXPECT_EQ(hub->nCurPetExp, c.petExp);
        EXPECT_FALSE(hub->petInformationUI->bIsLevelUpTry);
        EXPECT_EQ(ServerBalance(CurrencyType::PetExp), c.petExp);
        if (c.message) Ok();
        Back();
        Back();
        Cool();
    }
}

TEST_F(PetServerInformationTest, FiveLevelsAtLevel195ReachTheCapAndNoFurther) {
    Own(2, 195);
    GiveOnServer(CurrencyType::PetExp, 10000000);
    OpenInfo(2);
    Tap("buttonLevelUp_Five");
    ASSERT_TRUE(RunUntil([&] { return Starting(hub).nLevel != 195; }));
    EXPECT_EQ(Starting(hub).nLevel, 200);
    long long cost = 0;
    // Entry i holds the cost of leaving level i + 1, so 194 to 198 are the costs of levels 195 to
    // 199, the last step ending at 200.
    for (int i = 194; i <= 198; ++i) cost += hub->nNeedExpPet[static_cast<size_t>(i)];
    EXPECT_EQ(hub->nCurPetExp, 10000000 - cost);
    EXPECT_FALSE(Shown("buttonLevelUp_Five"));
    EXPECT_FALSE(Shown("buttonLevelUp_Ten"));
    // Ten levels asked for in code at 195 are refused before the table would be read past its end.
    WaitUntilQuiet();
    Cool();
    Own(2, 195);
    // The window is filled again because Own changed the pet behind it.
    hub->petInformationUI->SetData(2);
    hub->petInformationUI->MultiUpgrade(10);
    // No wait has begun, so the refusal comes before any spend is under way. Ten levels from 195
    // would need entries 194 to 203.
    EXPECT_FALSE(hub->petInformationUI->IsLevelUpWaiting());
    Settle(0.3);
    EXPECT_EQ(Starting(hub).nLevel, 195);
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), 10000000 - cost);
}

// A level-up pressed while another one waits for its spend is refused, so two answers cannot
// carry the pet past the cap.
TEST_F(PetServerInformationTest, ALevelUpWaitingForItsSpendHoldsBackTheNext) {
    Own(2, 199);
    GiveOnServer(CurrencyType::PetExp, 10000000);
    OpenInfo(2);
    PetInformationUI* ui = hub->petInformationUI;
    Tap("buttonLevelUp");
    ASSERT_TRUE(ui->IsLevelUpWaiting());
    // Level 199 is drawn until the answer comes; the five-level button is hidden there anyway,
    // so ask for it in code at a level where it would be allowed.
    Starting(hub).nLevel = 195;
    // With the touch guard cleared, what is left to refuse the call is the level-up still waiting:
    // level 195 and the balance would both allow five more.
    hub->fTouchCoolDown = 0;
    ui->MultiUpgrade(5);
    ASSERT_TRUE(RunUntil([&] { return !ui->IsLevelUpWaiting(); }));
    Settle(0.3);
    // The answer adds one level to the present one, 195 + 1 = 196. The price is still that of
    // level 199, entry 198, fixed when the button was pressed.
    EXPECT_EQ(Starting(hub).nLevel, 196) << "only the one level was paid and given";
    EXPECT_EQ(hub->nCurPetExp, 10000000 - hub->nNeedExpPet[198]);
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), 10000000 - hub->nNeedExpPet[198]);
}

// The levels paid for go to the pet that was shown when the button was pressed, also when the
// player steps to another pet before the back end answers.
TEST_F(PetServerInformationTest, PaidLevelsGoToThePetTheyWerePaidFor) {
    // With only pets 2 and 3 owned, one step left from 2 is sure to land on 3.
    OwnNothing();
    Own(2, 1);
    Own(3, 1);
    // 200 is exactly the price of levels 1 to 5, so the balance ends at 0 with pet 2 at level 6.
    GiveOnServer(CurrencyType::PetExp, 200);
    OpenInfo(2);
    Tap("buttonLevelUp_Five");
    hub->petInformationUI->PushLeft();  // no touch guard on stepping
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 3);
    ASSERT_TRUE(RunUntil([&] { return !hub->petInformationUI->IsLevelUpWaiting(); }));
    EXPECT_EQ(hub->petDataInfoList[2].nLevel, 6);
    EXPECT_EQ(hub->petDataInfoList[3].nLevel, 1);
    EXPECT_EQ(hub->nCurPetExp, 0);
    EXPECT_EQ(hub->petInformationUI->textPetLevel->text(), "1") << "the pet now shown is drawn";
    EXPECT_EQ(ServerBalance(CurrencyType::PetExp), 0);
}

TEST_F(PetInformationTest, AwakeningUsesADuplicateAndLightsTheNextStar) {
    // Level 5, five awakenings, one duplicate. The first five awakenings light the yellow stars;
    // from the sixth on, awakening n lights red star n - 6, here index 0.
    Own(2, 5, 5, 1);
    OpenInfo(2);
    PetInformationUI* ui = hub->petInformationUI;
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(Active(ui->objectStarList[static_cast<size_t>(k)]));
    Press("buttonAwake");
    EXPECT_EQ(PopUpSentence(), L("펫의 초월을 진행하시겠습니까? 추가 보유한 펫을 1 소모합니다."));
    Yes();
    EXPECT_EQ(Starting(hub).nAwakeCount, 6);
    EXPECT_EQ(Starting(hub).nDuplicateCount, 0);
    EXPECT_TRUE(Active(ui->objectRedStarList[0]));
    EXPECT_FALSE(Active(ui->objectRedStarList[1]));
    // The dust plays where the first yellow star stands (the first red star's place).
    const engine::Vector3 at = ui->particleStarDust->transform()->position();
    const engine::Vector3 star = ui->objectStarList[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, star.x);
    EXPECT_FLOAT_EQ(at.y, star.y);
    EXPECT_EQ(ui->textPetDuplicateCount->text(), L("펫 추가 보유 수 : ") + "0");
    EXPECT_EQ(hub->petListUI->petSlotList[2]->objectRedStars[0]->activeSelf(), true) << "the list is redrawn";
}

TEST_F(PetInformationTest, AwakeningRefusals) {
    struct Case {
        int awake, duplicates;
        bool answerNo;
        const char* message;  // null: nothing is asked or said
        int awakeAfter, duplicatesAfter;
    };
    // In order: without a duplicate there is no question at all; ten awakenings are the limit even
    // with duplicates left; answering No keeps both counts.
    const Case cases[] = {
        {0, 0, false, nullptr, 0, 0},
        {10, 3, false, "최대 초월 상태입니다.", 10, 3},
        {2, 1, true, "펫의 초월을 진행하시겠습니까? 추가 보유한 펫을 1 소모합니다.", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("awake " + std::to_string(c.awake) + " duplicates " + std::to_string(c.duplicates));
        Own(2, 1, c.awake, c.duplicates);
        OpenInfo(2);
        Press("buttonAwake");
        if (!c.message) {
            EXPECT_EQ(OpenPopUp(), nullptr);
        } else {
            EXPECT_EQ(PopUpSentence(), L(c.message));
            if (c.answerNo) No();
            else Ok();
        }
        EXPECT_EQ(Starting(hub).nAwakeCount, c.awakeAfter);
        EXPECT_EQ(Starting(hub).nDuplicateCount, c.duplicatesAfter);
        Back();
        Back();
        Cool();
    }
}

TEST_F(PetServerInformationTest, ReRollChangesOnlyTheGrowthRatesForFiveHundredPoints) {
    PetDataInfo& pet = Own(2, 30, 3, 2);
    pet.nRuneId[0] = 30014;
    // A copy by value to compare with later, while pet refers to the hub's live data and sees the
    // new rates.
    const PetDataInfo before = pet;
    GiveOnServer(CurrencyType::Point, 700);
    OpenInfo(2);
    Press("buttonResetStat");
    EXPECT_EQ(PopUpSentence(), L("비용을 지불하고 펫의 스탯을 재설정 하시겠습니까?"));
    PopUpUI* question = OpenPopUp();
    EXPECT_EQ(question->textValue->text(), "500");
    // Yes, and no more frames than the back end needs: the effect is seen while it plays.
    TapIn(question->gameObject(), "objectYesOrNoButton/buttonYes");
    ASSERT_TRUE(RunUntil([&] { return hub->nCurPoint != 700; }));
    EXPECT_EQ(hub->nCurPoint, 200);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 200);
    // Fails only if all three rates kept their value, since a single rate may roll the same number
    // again.
    EXPECT_FALSE(pet.fStrGrowthRate == before.fStrGrowthRate && pet.fDexGrowthRate == before.fDexGrowthRate &&
                 pet.fIntGrowthRate == before.fIntGrowthRate);
    EXPECT_EQ(pet.nLevel, 30);
    EXPECT_EQ(pet.nAwakeCount, 3);
    EXPECT_EQ(pet.nDuplicateCount, 2);
    EXPECT_EQ(pet.nRuneId, before.nRuneId);
    // The grade badges follow the new rates.
    PetStat s = PetDatabase::Get().petList[2].ShallowCopy();
    // The pet's values go into a copy of the row; filling the row itself would change the shared
    // table for the tests that follow.
    s.SetPetStat(pet);
    const int str = static_cast<int>(s.GetPetRank(PetStatGrowthRate::Str));
    // Exactly one of the 14 badges is lit, the one whose position equals the rank.
    for (int g = 0; g < 14; ++g) EXPECT_EQ(Active(hub->petInformationUI->objectRateRankListSTR[static_cast<size_t>(g)]), g == str);
    EXPECT_TRUE(hub->petInformationUI->particleResetStat->isPlaying());

    // Short of points: the shortage pop-up, nothing changes.
    const PetDataInfo kept = pet;
    // One point below the price. The balance is set to 499, not added to the 200 left over.
    GiveOnServer(CurrencyType::Point, 499);
    Press("buttonResetStat");
    Yes();
    ASSERT_TRUE(RunUntil([&] { return OpenPopUp() != nullptr; }));
    EXPECT_EQ(PopUpSentence(), L("포인트가 부족합니다."));
    EXPECT_EQ(hub->nCurPoint, 499);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 499);
    EXPECT_EQ(pet.fStrGrowthRate, kept.fStrGrowthRate);
    EXPECT_EQ(pet.fDexGrowthRate, kept.fDexGrowthRate);
    EXPECT_EQ(pet.fIntGrowthRate, kept.fIntGrowthRate);
}

TEST_F(PetInformationTest, LeftAndRightStepThroughOwnedPetsOnly) {
    OwnNothing();
    // Left goes to the next higher owned index and right to the next lower one, both wrapping
    // round: from 40 left gives 3, then right gives 40 and after that 7. Pets not owned are
    // skipped.
    for (int i : {3, 7, 40}) Own(i);
    OpenInfo(40);
    ASSERT_EQ(hub->petInformationUI->nCurIndex, 40);
    Press("buttonLeft");
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 3);
    EXPECT_EQ(hub->petInformationUI->textPetName->text(), PetDatabase::Get().petList[3].DisplayName());
    Press("buttonRight");
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 40);
    Press("buttonRight");
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 7);
    // One owned pet: the step comes back to it.
    OwnNothing();
    Own(7);
    Press("buttonLeft");
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 7);
}

TEST_F(PetInformationTest, ATapOnTheBackgroundClosesTheWindowAndOnThePanelNot) {
    OpenInfo(2);
    const engine::Vector2 middle = CenterOf(Find("objectPanel"));
    TapAt(middle);
    EXPECT_TRUE(Shown("petInformationUI"));
    // The panel reaches 1000 to each side of its middle, so 1100 lies 100 beyond its edge.
    TapAt({middle.x - 1100, middle.y});  // the backdrop beside the panel (2000 wide)
    EXPECT_FALSE(Shown("petInformationUI"));
    EXPECT_TRUE(Shown("petListUI"));
}

TEST_F(PetInformationTest, SkillButtonsShowTheSpeciesSkillsAndTheirBubbleWhileHeld) {
    OpenInfo(2);
    PetInformationUI* ui = hub->petInformationUI;
    const PetStat& row = PetDatabase::Get().petList[2];
    // A button shows only if the species has the skill behind it: button 0 for petSkillData,
    // button 1 for petPassiveSkillData.
    EXPECT_EQ(ui->petSkillButtons[0]->gameObject()->activeSelf(), row.petSkillData->eSkillType != SkillType::None);
    EXPECT_EQ(ui->petSkillButtons[1]->gameObject()->activeSelf(),
              row.petPassiveSkillData->eSkillType != PassiveSkillType::None);
    ASSERT_TRUE(ui->petSkillButtons[0]->gameObject()->activeSelf());
    PetSkillButton* b = ui->petSkillButtons[0];
    EXPECT_FALSE(b->objectDescriptionPanel->activeSelf());
    // The events pushed below carry window coordinates, while CenterOf gives a point on the
    // canvas.
    const engine::Vector2 w = engine::EventSystem::Current().CanvasToWindow(CenterOf(b->gameObject()));
    engine::InputEvent down{};
    down.type = engine::InputEventType::PointerDown;
    down.position = w;
    // A press without a release keeps the button held, and the frame run after it lets the event
    // take effect before the bubble is checked.
    engine::Input::Push(down);
    Frame();
    EXPECT_TRUE(b->objectDescriptionPanel->activeSelf());
    EXPECT_EQ(b->textDesc->text(), row.petSkillData->strSkillDescription);
    engine::InputEvent up = down;
    up.type = engine::InputEventType::PointerUp;
    engine::Input::Push(up);
    Frame();
    EXPECT_FALSE(b->objectDescriptionPanel->activeSelf());
}

}  // namespace
