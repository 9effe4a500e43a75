// Taming the boss on the battle scene's taming window: the roll decides a normal taming, the pet
// is granted before anything of it is shown, and the window closes itself 7 s after a press.
#include <gtest/gtest.h>

#include "battle_scene_fixture.h"
#include "engine/text/Random.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/PetDatabase.h"
#include "pets/PetTamingUI.h"

namespace {

// The first species of the table with the given rating.
int RowOfRating(PetRating r) {
    // The index returned serves both petList and the hub's petDataInfoList. It is -1 when no
    // species has the rating, so callers assert row >= 0 before using it as an unsigned index.
    const auto& rows = PetDatabase::Get().petList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ePetRating == r) return static_cast<int>(i);
    return -1;
}

// Members are initialised in the order they are declared, so the scene must come before the hub
// reference and the window pointer taken from it.
struct Taming : ::testing::Test {
    BattleScene s;
    GameManager& hub = *s.hub;
    PetTamingUI* ui = hub.petTamingUI;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ui
        // without checking it again.
        ASSERT_NE(ui, nullptr);
        hub.nTutorialTalkIndex = 22;
        s.engine->Advance(0.5);  // the scene's touch guard
    }
    bool Owned(int row) const { return hub.petDataInfoList[static_cast<size_t>(row)].bIsOpenPet; }
    PetType TypeOf(int row) const { return PetDatabase::Get().petList[static_cast<size_t>(row)].eType; }
};

}  // namespace

TEST_F(Taming, TheLabelsShowThePercentAndThePriceOfTheRating) {
    struct Case {
        PetRating rating;
        const char* percent;
        const char* price;
    };
    const Case cases[] = {{PetRating::Normal, "(50%)", "500"},
                          {PetRating::Rare, "(35%)", "3,500"},
                          {PetRating::Epic, "(1%)", "350,000"}};
    for (const Case& c : cases) {
        const int row = RowOfRating(c.rating);
        ASSERT_GE(row, 0);
        ui->Show(TypeOf(row), true);
        const std::string label = ui->textNormalTamingPercent->text();
        // Searches for the percentage because the label may hold other text around it, while the
        // price must match in full, thousands separators included.
        EXPECT_NE(label.find(c.percent), std::string::npos) << label;
        EXPECT_EQ(ui->textAdvencedTamingPrice->text(), c.price);
    }
}

TEST_F(Taming, TheRollDecidesAndASuccessIsGrantedBeforeItIsShown) {
    const int row = RowOfRating(PetRating::Normal);
    ASSERT_GE(row, 0);
    int wins = 0, losses = 0;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Each seed gets its own scene, so ownership, timers and a closed window from one round
        // don't reach the next.
        BattleScene fresh(seed);
        GameManager& h = *fresh.hub;
        h.nTutorialTalkIndex = 22;
        fresh.engine->Advance(0.5);
        // Draws the roll once to learn the outcome, then sets the same state again so that the
        // window draws the same number. This holds only while the window takes no other random
        // number before its own roll.
        engine::Random::InitState(seed * 7919);
        const int roll = engine::Random::Range(0, 101);
        engine::Random::InitState(seed * 7919);
        // At 50% a roll of 49 wins and a roll of 50 loses.
        const bool won = roll < 50;
        (won ? wins : losses) += 1;
        // Cleared before the press, so that the flag read afterwards shows what this taming did
        // and the mileage check starts from a pet not yet owned.
        h.petDataInfoList[static_cast<size_t>(row)].bIsOpenPet = false;
        PetTamingUI* t = h.petTamingUI;
        t->Show(TypeOf(row), true);
        t->buttonNormalTaming->onClick.Invoke();
        t->buttonNormalTaming->onClick.Invoke();  // a second press starts nothing
        // Read before any time has passed: the grant happens within the press itself, while the
        // panel is checked 5.05 s later.
        EXPECT_EQ(h.petDataInfoList[static_cast<size_t>(row)].bIsOpenPet, won) << "roll " << roll;
        EXPECT_FALSE(t->buttonNormalTaming->gameObject()->activeSelf());
        fresh.engine->Advance(5.05);
        EXPECT_EQ(t->objectGetPanel->activeSelf(), won) << "roll " << roll;
        EXPECT_FALSE(t->objectMileage->activeInHierarchy()) << "nothing was owned before: no mileage";
        // The time now stands at 5.05 + 1.9 = 6.95 s with the window still open. The next 0.1 s
        // brings it to 7.05 s, past the closing time.
        fresh.engine->Advance(1.9);
        EXPECT_TRUE(t->gameObject()->activeSelf()) << "roll " << roll;
        fresh.engine->Advance(0.1);
        EXPECT_FALSE(t->gameObject()->activeSelf()) << "7 s after the press, roll " << roll;
    }
    // Makes sure that the six seeds covered both outcomes. If the random generator changes, other
    // seeds may be needed.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST_F(Taming, AtTheTutorialsTamingStepOnlyTheFreeAdvancedTamingWorks) {
    const int row = RowOfRating(PetRating::Epic);
    ASSERT_GE(row, 0);
    // Replaces the value from SetUp with the tutorial's taming step before the window is shown.
    hub.nTutorialTalkIndex = 2;
    const int points = hub.nCurPoint;
    ui->Show(TypeOf(row), true);
    ui->buttonNormalTaming->onClick.Invoke();
    EXPECT_FALSE(ui->bIsTaming);
    EXPECT_FALSE(Owned(row));
    s.engine->Advance(0.5);
    ui->buttonAdvencedTaming->onClick.Invoke();
    EXPECT_TRUE(Owned(row));
    // The points must not change, although the advanced taming of an Epic pet is priced at 350,000
    // outside this step.
    EXPECT_EQ(hub.nCurPoint, points);
    s.engine->Advance(7.05);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
}

TEST_F(Taming, ANoToThePointQuestionBringsBothButtonsBackAndNormalTamingStillWorks) {
    const int row = RowOfRating(PetRating::Rare);
    ASSERT_GE(row, 0);
    int asked = 0;
    std::string icon;
    // Records the question and accepts nothing, which stands for the player's no. The price
    // arrives as a plain number, so 3500 is expected here and not the label's 3,500.
    hub.popUpHandler = [&](bool, const std::string&, int value, const std::string& i) {
        ++asked;
        icon = i + " " + std::to_string(value);
    };
    ui->Show(TypeOf(row), true);
    ui->buttonAdvencedTaming->onClick.Invoke();
    s.engine->AdvanceFrames(2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(icon, "Point 3500");
    EXPECT_FALSE(ui->bIsTaming);
    EXPECT_TRUE(ui->buttonNormalTaming->gameObject()->activeSelf());
    EXPECT_TRUE(ui->buttonAdvencedTaming->gameObject()->activeSelf());
    EXPECT_FALSE(Owned(row));
    s.engine->Advance(0.5);
    ui->buttonNormalTaming->onClick.Invoke();
    // A declined question must leave bIsTaming false, or this press would be ignored like a second
    // press during a taming.
    EXPECT_TRUE(ui->bIsTaming);
}
