// The taming window with a logged-in player over the embedded back end: what a taming grants is
// saved on the server, advanced taming takes exactly its price there, and a payment that is
// refused, fails or never answers grants nothing and hands the choice back.
#include <gtest/gtest.h>

#include "engine/text/Random.h"
#include "pet_server_fixture.h"
#include "pets/PetTamingUI.h"

namespace {

class PetTamingServerTest : public PetServerScreens {
protected:
    void SetUp() override {
        PetServerScreens::SetUp();
        hub->nTutorialTalkIndex = 22;
        ui = hub->petTamingUI;
        ASSERT_NE(ui, nullptr);
    }
    // The first species of a rating that the new player does not own.
    static PetType Unowned(const GameManager& g, PetRating r) {
        const auto& rows = PetDatabase::Get().petList;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].ePetRating == r && !g.petDataInfoList[i].bIsOpenPet) return rows[i].eType;
        return PetType::Error;
    }
    bool Owns(PetType t) const {
        const int row = PetDatabase::Get().GetPetIndex(t);
        return row >= 0 && hub->petDataInfoList[static_cast<size_t>(row)].bIsOpenPet;
    }
    // The window on a species, as the clear routine opens it.
    void Offer(PetType t) {
        ui->Show(t, true);
        Frame();
        Cool();
    }
    bool Choosing() const {
        return ui->buttonNormalTaming->gameObject()->activeSelf() && ui->buttonAdvencedTaming->gameObject()->activeSelf() &&
               !ui->bIsTaming;
    }
    // Plays the attempt to its end: the window closes itself 7 s after the attempt began.
    void WaitUntilClosed() { ASSERT_TRUE(RunUntil([&] { return !ui->gameObject()->activeSelf(); }, 9)); }
    // The game started again on this device: what the server holds comes back.
    void Restart() {
        ASSERT_TRUE(SavesDone());
        Start();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        ui = hub->petTamingUI;
    }
    PetTamingUI* ui = nullptr;
};

// A seed of the game's random stream whose next taming roll (0..100) satisfies `want`.
uint64_t SeedWhoseRoll(bool (*want)(int)) {
    for (uint64_t seed = 1; seed < 1000; ++seed) {
        engine::Random::InitState(seed);
        if (want(engine::Random::Range(0, 101))) return seed;
    }
    return 0;
}

}  // namespace

TEST_F(PetTamingServerTest, ANormalTamingThatSucceedsIsSavedAndOneThatFailsGrantsNothing) {
    const PetType won = Unowned(*hub, PetRating::Normal);
    ASSERT_NE(won, PetType::Error);
    // Normal species: rolls 0..49 succeed, 50..100 fail.
    const uint64_t hit = SeedWhoseRoll([](int r) { return r < 50; });
    const uint64_t miss = SeedWhoseRoll([](int r) { return r >= 50; });
    ASSERT_NE(hit, 0u);
    ASSERT_NE(miss, 0u);
    const int points = hub->nCurPoint;

    Offer(won);
    EXPECT_NE(ui->textNormalTamingPercent->text().find("(50%)"), std::string::npos) << ui->textNormalTamingPercent->text();
    engine::Random::InitState(hit);
    Tap("buttonNormalTaming");
    // Granted at the press, before the effect has shown anything.
    EXPECT_TRUE(Owns(won));
    EXPECT_FALSE(ui->objectSuccessText->activeSelf());
    EXPECT_TRUE(ui->particleTaming->gameObject()->activeSelf());
    WaitUntilClosed();
    EXPECT_EQ(hub->nCurPoint, points);

    const PetType lost = Unowned(*hub, PetRating::Normal);
    ASSERT_NE(lost, PetType::Error);
    Offer(lost);
    engine::Random::InitState(miss);
    Tap("buttonNormalTaming");
    EXPECT_FALSE(Owns(lost));
    ASSERT_TRUE(RunUntil([&] { return ui->objectFailedText->activeSelf(); }, 4));
    EXPECT_FALSE(ui->objectSuccessText->activeSelf());
    WaitUntilClosed();
    EXPECT_FALSE(Owns(lost));

    Restart();
    EXPECT_TRUE(Owns(won));
    EXPECT_FALSE(Owns(lost));
    EXPECT_EQ(ServerBalance(CurrencyType::Point), points);
}

TEST_F(PetTamingServerTest, AdvancedTamingTakesExactlyItsPriceOnTheServerAndAlwaysSucceeds) {
    const PetType epic = Unowned(*hub, PetRating::Epic);
    ASSERT_NE(epic, PetType::Error);
    const int price = PetTamingUI::GetTamingPointPrice(epic);
    ASSERT_EQ(price, 350000);
    GiveOnServer(CurrencyType::Point, price + 120);
    Offer(epic);
    EXPECT_EQ(ui->textAdvencedTamingPrice->text(), "350,000");
    Tap("buttonAdvencedTaming");
    EXPECT_EQ(PopUpSentence(), L("포인트를 사용해 고급 포획을 진행 하시겠습니까?"));
    EXPECT_EQ(OpenPopUp()->textValue->text(), "350,000");
    EXPECT_FALSE(Owns(epic));
    Yes();
    ASSERT_TRUE(RunUntil([&] { return Owns(epic); }));
    EXPECT_EQ(hub->nCurPoint, 120);
    ASSERT_TRUE(RunUntil([&] { return ui->objectGetPanel->activeSelf(); }, 6));
    EXPECT_TRUE(ui->objectSuccessText->activeSelf());
    EXPECT_FALSE(ui->objectMileage->activeSelf()) << "a first copy gains no mileage";
    WaitUntilClosed();
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 120);
    Restart();
    EXPECT_TRUE(Owns(epic));
    EXPECT_EQ(hub->nCurPoint, 120);
}

TEST_F(PetTamingServerTest, ARefusedPaymentGrantsNothingAndHandsTheChoiceBack) {
    const PetType rare = Unowned(*hub, PetRating::Rare);
    ASSERT_NE(rare, PetType::Error);
    const int price = PetTamingUI::GetTamingPointPrice(rare);
    ASSERT_EQ(price, 3500);
    struct Case {
        const char* what;
        int balance;
        int refusal;        // an error the back end answers the charge with, 0 for none
        const char* popUp;  // the message shown, if any
    };
    const Case cases[] = {
        {"a short balance", price - 1, 0, "포인트가 부족합니다."},
        {"a refused charge", price + 10, 1000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveOnServer(CurrencyType::Point, c.balance);
        if (c.refusal) Op().AddFault({"/Inventory/SubtractInventoryItems", c.refusal, 0, false, 1});
        Offer(rare);
        Tap("buttonAdvencedTaming");
        Yes();
        ASSERT_TRUE(RunUntil([&] { return !ui->bIsTaming; }, 10));
        if (c.popUp) {
            EXPECT_EQ(PopUpSentence(), L(c.popUp));
        }
        CloseAllPopUps();
        Settle(0.3);
        EXPECT_TRUE(Choosing());
        EXPECT_FALSE(Owns(rare));
        EXPECT_FALSE(ui->particleTaming->gameObject()->activeSelf());
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_EQ(ServerBalance(CurrencyType::Point), c.balance);
        WaitUntilQuiet();
    }
    // The free way is still there.
    Cool();
    Tap("buttonNormalTaming");
    EXPECT_TRUE(ui->bIsTaming);
    WaitUntilClosed();
}

TEST_F(PetTamingServerTest, AChargeWhoseReplyIsLostIsPaidOnceAndGrantsOnce) {
    const PetType rare = Unowned(*hub, PetRating::Rare);
    ASSERT_NE(rare, PetType::Error);
    GiveOnServer(CurrencyType::Point, 3500 + 40);
    Op().AddFault({"/Inventory/SubtractInventoryItems", 0, 0, true, 1});
    Offer(rare);
    Tap("buttonAdvencedTaming");
    Yes();
    // The retry carries the charge's idempotency id: the server takes the price once.
    ASSERT_TRUE(RunUntil([&] { return Owns(rare); }, 20));
    WaitUntilClosed();
    Settle(0.3);
    const int row = PetDatabase::Get().GetPetIndex(rare);
    EXPECT_EQ(hub->petDataInfoList[static_cast<size_t>(row)].nDuplicateCount, 0);
    EXPECT_EQ(hub->nCurPoint, 40);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 40);
}

namespace {

// A free taming succeeds only when the roll is below the species' percentage.
TEST_F(PetTamingServerTest, AFreeTamingSucceedsOnlyBelowItsPercentage) {
    for (PetRating rating : {PetRating::Normal, PetRating::Rare, PetRating::Epic}) {
        const PetType pet = Unowned(*hub, rating);
        ASSERT_NE(pet, PetType::Error);
        const int p = PetTamingUI::GetTamingPercent(pet);
        struct Case {
            int roll;
            bool tamed;
        };
        for (const Case c : {Case{p, false}, Case{100, false}, Case{p - 1, true}}) {
            SCOPED_TRACE("rating " + std::to_string(static_cast<int>(rating)) + ", roll " + std::to_string(c.roll));
            Offer(pet);
            EXPECT_EQ(ui->GetTamingResult(false, c.roll), c.tamed);
            EXPECT_EQ(Owns(pet), c.tamed);
        }
    }
}

}  // namespace
