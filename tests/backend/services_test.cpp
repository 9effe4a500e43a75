// The small services beside the record: ranking, the cloud log, the immediate save, server time.
#include "account_fixture.h"

namespace {

class Services : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
    }
};

TEST_F(Services, RankingAndTheCloudLogReachTheOperator) {
    hub->nPlayerMaxStage = 17;
    pm->SetRanking();
    pm->AddLog("epic pet drawn: 55");
    // Both requests are answered later, so the wait needs both lists to be non-empty; that also
    // makes the two reads at index 0 below valid.
    ASSERT_TRUE(RunUntil([&] { return !Op().Statistics("MaxStage").empty() && !Op().CloudLog().empty(); }));
    EXPECT_EQ(Op().Statistics("MaxStage")[0].value, 17);
    EXPECT_EQ(Op().CloudLog()[0].text, "epic pet drawn: 55");
}

TEST_F(Services, TheImmediateSaveSendsAtOnceAndTheTimeFollowsTheServer) {
    hub->nPlayerLevel = 12;
    // Taken before the request: earlier saves may already be confirmed, so a count above this one
    // is what proves that this save went through.
    const int saves = pm->SavesConfirmed();
    hub->UpdateDataImmediately();
    ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > saves; }));
    // The server's clock, shifted by the operator, is the game's time.
    Op().ShiftClock(3600);
    std::optional<engine::DateTime> time;
    pm->GetServerTime([&](engine::DateTime t) { time = t; });
    ASSERT_TRUE(RunUntil([&] { return time.has_value(); }));
    // The fixture's clock does not carry the operator's shift, so the 3600 seconds are added here
    // as 3,600,000 ms. A difference of up to 2000 ms is allowed for the time the answer takes.
    const int64_t expected = clock->NowMs() + 3600 * 1000;
    EXPECT_LE(std::llabs(time->ToUnixMilliseconds() - expected), 2000);
    EXPECT_EQ(pm->timeCurTime, *time);
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 12);
}

}  // namespace

namespace {

TEST_F(Services, AnotherPlayersDataIsReadOrTheFailureIsTold) {
    pm->GetOtherUserData(hub->strMasterId);
    EXPECT_FALSE(pm->bIsFinishGetOtherUserData);
    ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishGetOtherUserData; }));
    EXPECT_TRUE(PopUps().empty()) << LastPopUp();
    EXPECT_EQ(hub->ServerLoadingCount(), 0);

    pm->GetPvPUserData("NOSUCHPLAYER0000");
    // The flag has to turn true after a failed read as well, or a caller waiting on it would never
    // go on; the failure shows in the pop-up, not in the flag.
    ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishGetOtherUserData; }));
    EXPECT_EQ(LastPopUp(), En("해당 유저의 정보를 불러오지 못했습니다."));
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
}

}  // namespace
