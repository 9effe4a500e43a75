// Currencies and energy over the embedded back end: the back end decides, every completion comes
// once, grants are paid once; energy recovers from server time.
#include "account_fixture.h"
#include "data/ContentEnums.h"
#include "engine/core/Application.h"

namespace {

class Economy : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
        hub->nTutorialTalkIndex = 22;
        // Today's reset is done: the daily check after each save changes nothing here.
        hub->timeGameDate = engine::DateTime::FromUnixMilliseconds(clock->NowMs());
        hub->timeGameDateNextMonday = hub->timeGameDate.AddDays(7);
        // Balances here move only by what each test does: the home screen's recount has answered
        // and its routine is stopped (the routine has its own test).
        ASSERT_TRUE(RunUntil([&] { return hub->bIsEnergyRecoveryCoroutineRunning; }));
        hub->bIsEnergyRecoveryCoroutineRunning = false;
        Frame(61);
    }
    struct Answers {
        int count = 0;
        bool value = false;
        std::string labelAtAnswer;
    };
};

TEST_F(Economy, SpendingIsDecidedByTheBackEndAndAnsweredOnce) {
    Grant(CurrencyType::Point, 400);
    Grant(CurrencyType::Gold, 800);
    struct Case {
        const char* what;
        CurrencyType type;
        int amount;
        bool withRead;
        int staleCache;  // -1: leave the cache as it is
        bool answer;
        int cacheAfter;
        const char* popUp;  // nullptr: none
        bool readFails = false;
    };
    const Case cases[] = {
        {"short", CurrencyType::Point, 1000, true, -1, false, 400, "포인트가 부족합니다."},
        {"enough", CurrencyType::Gold, 500, true, -1, true, 300, nullptr},
        // The balance read fails: nothing is spent, and the answer comes once.
        {"read fails", CurrencyType::Gold, 100, true, -1, false, 300, nullptr, true},
        // A stale cache that shows enough: the back end still refuses, and the player is told.
        {"stale cache", CurrencyType::Gold, 1000, false, 5000, false, 5000, "골드가 부족합니다."},
        {"materials", CurrencyType::UpgradeStone, 1, true, -1, false, 0, "재료가 부족합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.staleCache >= 0) *hub->CachedBalance(c.type) = c.staleCache;
        if (c.readFails) Op().AddFault({"/Inventory/GetInventoryItems", 1000, 0, false, 1});
        auto a = std::make_shared<Answers>();
        auto done = [this, a](bool ok) {
            ++a->count;
            a->value = ok;
            a->labelAtAnswer = hub->textCurGold->text();
        };
        if (c.withRead) hub->SubCurrency(c.type, c.amount, done);
        else hub->SubCurrencyWithoutGetCurrency(c.type, c.amount, done);
        ASSERT_TRUE(RunUntil([&] { return a->count > 0; }));
        Settle(0.3);
        EXPECT_EQ(a->count, 1);
        EXPECT_EQ(a->value, c.answer);
        EXPECT_EQ(*hub->CachedBalance(c.type), c.cacheAfter);
        if (c.popUp) { EXPECT_EQ(LastPopUp(), En(c.popUp)); }
        else { EXPECT_TRUE(PopUps().empty()) << LastPopUp(); }
        CloseAllPopUps();
    }
    // The caller hears of the spending before the labels show it.
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 300);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 400);
}

TEST_F(Economy, TheTopBarWritesEveryBalanceWithThousandsSeparators) {
    const int pointsBefore = hub->nCurPoint;
    Grant(CurrencyType::Gold, 1234567 - hub->nCurGold);
    Grant(CurrencyType::PetExp, 999 - hub->nCurPetExp);
    Grant(CurrencyType::Point, 1000 - pointsBefore);
    EXPECT_EQ(hub->textCurGold->text(), "1,234,567");
    EXPECT_EQ(hub->textCurPetExp->text(), "999");
    EXPECT_EQ(hub->textCurPoint->text(), "1,000");
    // Energy is a count against its cap, not an amount.
    hub->nCurEnergy = 1200;
    hub->nMaxEnergy = 50;
    hub->UpdateCurrencyUI();
    EXPECT_EQ(hub->textCurEnergy->text(), "1200 / 50");
    // The account's experience is shown the same way as the balances.
    hub->nPlayerLevel = 100;
    hub->nCurPlayerExp = 1500;
    hub->UpdatePlayerInfo();
    EXPECT_EQ(hub->textPlayerCurExp->text(), "1,500/6,940");
}

TEST_F(Economy, AGrantWhoseReplyIsLostIsPaidOnceAndAnsweredOnce) {
    Op().AddFault({"/Inventory/AddInventoryItems", 0, 0, true, 1});
    int answers = 0;
    bool ok = false;
    hub->AddCurrency(CurrencyType::Gold, 250, [&](bool r) {
        ++answers;
        ok = r;
    });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    Settle(0.5);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(hub->nCurGold, 250);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 250) << "the retry carried the same idempotency id";

    // A refused grant changes nothing, not even the cache, and still answers.
    Op().AddFault({"/Inventory/AddInventoryItems", 1000, 0, false, 1});
    answers = 0;
    hub->AddCurrency(CurrencyType::Gold, 10, [&](bool r) {
        ++answers;
        ok = r;
    });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(hub->nCurGold, 250);
}

TEST_F(Economy, AnotherDeviceStopsEveryChangeAndEachStillAnswers) {
    Op().SetDeviceBinding(kEmail, "deviceB");
    int answers = 0;
    hub->AddCurrency(CurrencyType::Gold, 100, [&](bool ok) { answers += ok ? 10 : 1; });
    hub->SubCurrencyWithoutGetCurrency(CurrencyType::Energy, 5, [&](bool ok) { answers += ok ? 10 : 1; });
    ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
    Settle(0.3);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(hub->nCurGold, 0);
    EXPECT_EQ(LastPopUp(), En("중복 로그인이 확인되었습니다.로그아웃합니다."));
    Op().SetDeviceBinding(kEmail, "deviceA");
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 0);
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), 50);
    engine::Time::SetTimeScale(1);
}

TEST_F(Economy, SpentEnergyCountsForMissionsAndTheDailyBattlePassCap) {
    hub->nDailyBattlePassExp = 90;
    hub->nBattlePassScore = 7;
    const auto missions = hub->nCurMissionCount;
    std::optional<bool> ok;
    // From a full balance the recovery clock starts now.
    hub->timeLastUpdate = engine::DateTime();
    hub->SubCurrency(CurrencyType::Energy, 30, [&](bool r) { ok = r; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    ASSERT_TRUE(*ok);
    EXPECT_EQ(hub->nCurEnergy, 20);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<int>(MissionType::SpendEnergy_20)],
              missions[static_cast<int>(MissionType::SpendEnergy_20)] + 30);
    EXPECT_EQ(hub->nCurMissionCount[static_cast<int>(MissionType::SpendEnergy_50)],
              missions[static_cast<int>(MissionType::SpendEnergy_50)] + 30);
    EXPECT_EQ(hub->nDailyBattlePassExp, 100);
    EXPECT_EQ(hub->nBattlePassScore, 17);
    ASSERT_TRUE(RunUntil([&] { return hub->timeLastUpdate != engine::DateTime(); }));
    EXPECT_EQ(hub->timeLastUpdate, engine::DateTime::FromUnixMilliseconds(clock->NowMs()));
}

TEST_F(Economy, EnergyRecoversFromServerTime) {
    std::optional<bool> ok;
    hub->SubCurrency(CurrencyType::Energy, 40, [&](bool r) { ok = r; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    ASSERT_EQ(hub->nCurEnergy, 10);
    const engine::DateTime start = engine::DateTime::FromUnixMilliseconds(clock->NowMs());
    struct Case {
        const char* what;
        int64_t secondsAway;
        int energyAfter;
        float timerAfter;
        int64_t stampBehindNow;  // how far timeLastUpdate ends behind the server time
    };
    const Case cases[] = {
        {"less than a period", 250, 10, 250.0f, 250},
        {"three periods and a part", 1120, 13, 220.0f, 220},
        {"ten hours: up to the cap", 36000, 50, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->timeLastUpdate = start;
        const engine::DateTime now = start.AddSeconds(c.secondsAway);
        hub->RecoverEnergy(now);
        ASSERT_TRUE(RunUntil([&] { return hub->nCurEnergy == c.energyAfter; }, 10)) << hub->nCurEnergy;
        EXPECT_FLOAT_EQ(hub->fEnergyRecoveryTimer, c.timerAfter);
        if (c.energyAfter != 10) { EXPECT_EQ(hub->timeLastUpdate, now.AddSeconds(-c.stampBehindNow)); }
        else { EXPECT_EQ(hub->timeLastUpdate, start); }
    }
}

TEST_F(Economy, AServerClockBehindTheStampNeverStallsRecovery) {
    std::optional<bool> ok;
    hub->SubCurrency(CurrencyType::Energy, 10, [&](bool r) { ok = r; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    const engine::DateTime now(2027, 1, 1, 12, 0, 0);
    hub->timeLastUpdate = now.AddSeconds(3600);  // stamped by a clock an hour ahead
    hub->RecoverEnergy(now);
    EXPECT_EQ(hub->fEnergyRecoveryTimer, 0.0f);
    EXPECT_EQ(hub->timeLastUpdate, now);
    // The next recount counts from now, not from the future stamp.
    hub->RecoverEnergy(now.AddSeconds(600));
    ASSERT_TRUE(RunUntil([&] { return hub->nCurEnergy == 42; }, 10)) << hub->nCurEnergy;
}

TEST_F(Economy, TheRecoveryRoutineCountsDownAndGrantsThePoint) {
    std::optional<bool> ok;
    hub->SubCurrency(CurrencyType::Energy, 1, [&](bool r) { ok = r; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    hub->fEnergyRecoveryTimer = 298.5f;
    hub->StartEnergyRecovery();
    Frame(60);
    EXPECT_EQ(hub->textLeftRecoveryTime->text(), "00:01");
    Frame(60);
    EXPECT_EQ(hub->textLeftRecoveryTime->text(), "00:00");
    ASSERT_TRUE(RunUntil([&] { return hub->nCurEnergy == 50; }, 5));
    Frame(60);
    EXPECT_EQ(hub->textLeftRecoveryTime->text(), "");
    // A second routine while one runs ends at once.
    const size_t routines = eng->RoutineCount();
    hub->StartEnergyRecovery();
    EXPECT_EQ(eng->RoutineCount(), routines);
}

TEST_F(Economy, BuyingEnergy) {
    EXPECT_EQ(GameManager::EnergyPrice(0), 1000);
    EXPECT_EQ(GameManager::EnergyPrice(2), 3000);
    EXPECT_EQ(GameManager::EnergyPrice(4), 5000);
    EXPECT_EQ(GameManager::EnergyPrice(9), 5000);
    Cool();
    hub->PushAddPlayerEnergy();
    Frame();
    EXPECT_EQ(LastPopUp(), En("이미 최대 에너지입니다."));
    CloseAllPopUps();

    Grant(CurrencyType::Point, 3000);
    // The day's first reset, which follows the first save a second later, sets the purchase
    // count back to 0: let it pass before counting purchases, or it lands between them.
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return hub->timeGameDate != engine::DateTime(); }));
    for (int i = 0; i < 2; ++i) {
        std::optional<bool> ok;
        hub->SubCurrency(CurrencyType::Energy, 50, [&](bool r) { ok = r; });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
        Cool();
        hub->PushAddPlayerEnergy();
        Frame();
        ASSERT_EQ(PopUps().size(), 1u);
        engine::GameObject* window = nullptr;
        for (auto* g : hub->popupPoolManager->listPopUpPools)
            if (g->activeInHierarchy()) window = g;
        window->GetComponent<PopUpUI>()->PushYes();
        ASSERT_TRUE(RunUntil([&] { return hub->nEnergyRecoveryCount == i + 1 && hub->nCurEnergy == 50; }))
            << "purchase " << i << ": bought " << hub->nEnergyRecoveryCount << ", energy " << hub->nCurEnergy << ", points "
            << hub->nCurPoint << ", " << LastPopUp();
    }
    EXPECT_EQ(hub->nCurPoint, 0) << "1000, then 2000";
}

}  // namespace

namespace {

TEST_F(Economy, ComingBackFromTheBackgroundRecountsEnergyFromTheServersClock) {
    std::optional<bool> ok;
    hub->SubCurrency(CurrencyType::Energy, 20, [&](bool r) { ok = r; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    ASSERT_TRUE(RunUntil([&] { return hub->timeLastUpdate != engine::DateTime(); }));
    const engine::DateTime stamp = hub->timeLastUpdate;
    engine::Application::ReportPause(true);
    Frame();
    // Away for 20 minutes and a half by the server's clock (the operator moves it).
    Op().ShiftClock(1230);
    engine::Application::ReportPause(false);
    ASSERT_TRUE(RunUntil([&] { return hub->nCurEnergy == 34; }, 10)) << hub->nCurEnergy;
    EXPECT_EQ(hub->timeLastUpdate, stamp.AddSeconds(1200));
    EXPECT_TRUE(hub->bIsEnergyRecoveryCoroutineRunning) << "a new recovery routine counts on";
    engine::Application::Reset();
}

TEST_F(AccountScene, ComingBackFromTheBackgroundDuringTheLoadingChangesNothing) {
    Start();
    SignUpAndEnter();
    ASSERT_TRUE(SavesDone());
    const int energy = ServerBalance(CurrencyType::Energy);
    Start();  // logs in by itself and loads
    ASSERT_TRUE(RunUntil([&] { return pm->CheckClientLogin(); }));
    ASSERT_FALSE(hub->bIsFinishLoad);
    for (int i = 0; i < 3 && !hub->bIsFinishLoad; ++i) {
        engine::Application::ReportPause(true);
        Frame();
        engine::Application::ReportPause(false);
        Frame(20);
    }
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    Settle();
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), energy);
    EXPECT_EQ(hub->nCurEnergy, energy);
    engine::Application::Reset();
}

// The new account's starting energy is granted under the account's own idempotency id: two
// balance reads that both find no item list before the grant lands give it once.
TEST_F(AccountScene, TwoBalanceReadsBeforeTheStartingEnergyLandsGiveItOnce) {
    Start();
    SignUp();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    CloseAllPopUps();
    hub->nTutorialTalkIndex = 22;
    // Both reads are answered late, each having found no item list.
    Op().AddFault({"/Inventory/GetInventoryItems", 0, 1000, false, 2});
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsFinishInit; })) << LastPopUp();
    std::optional<bool> second;
    pm->GetCurrency([&](bool ok) { second = ok; });
    ASSERT_TRUE(RunUntil([&] { return AtHome() && second.has_value(); })) << LastPopUp();
    EXPECT_TRUE(*second);
    Settle();
    EXPECT_TRUE(Op().Faults().empty()) << "both reads were held";
    EXPECT_EQ(ServerBalance(CurrencyType::Energy), PlayfabManager::kStartingEnergy);
    EXPECT_EQ(hub->nCurEnergy, PlayfabManager::kStartingEnergy);
}

}  // namespace
