// The save road and the account checks over the embedded back end: faults on saves and loads,
// a second device, ban and maintenance, the app version, the record kept on the device.
#include "account_fixture.h"

namespace {

class SaveRoad : public AccountScene {
protected:
    // Logged in and at home with a first record saved.
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
        hub->nTutorialTalkIndex = 22;
    }
    // A change of state and its save; true once the back end confirmed a save after it.
    bool SaveLevel(int level, double seconds = 30) {
        hub->nPlayerLevel = level;
        const int saves = pm->SavesConfirmed();
        hub->UpdateData();
        return RunUntil([&] { return pm->SavesConfirmed() > saves && !pm->Pump().Pending() && !pm->Pump().IsInFlight(); },
                        seconds);
    }
    int Faults(const std::string& route) {
        int n = 0;
        for (const auto& f : Op().Faults())
            if (f.spec.route == route) n += f.remaining;
        return n;
    }
};

TEST_F(SaveRoad, PassingErrorsAreRetriedWithTheNewestRecordAndNoRestart) {
    for (int code : {1287, 1199, 1123}) {
        SCOPED_TRACE(code);
        Op().AddFault({"/Client/UpdateUserData", code, 0, false, 2});
        hub->nPlayerLevel = 20;
        hub->UpdateData();
        ASSERT_TRUE(RunUntil([&] { return Faults("/Client/UpdateUserData") == 0; }, 30));
        // A newer state while the retry waits: that one is sent.
        ASSERT_TRUE(SaveLevel(21));
        EXPECT_TRUE(PopUps().empty()) << LastPopUp();
        EXPECT_EQ(quits, 0);
    }
    // The next start finds the newest state.
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 21);
}

TEST_F(SaveRoad, ALostReplyIsRetriedAndAnotherErrorAsksForARestart) {
    Op().AddFault({"/Client/UpdateUserData", 0, 0, true, 1});
    ASSERT_TRUE(SaveLevel(30));
    // The one lost reply told the player about the connection once; the game went on.
    ASSERT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(LastPopUp().rfind("Error Occur :", 0), 0u);
    CloseAllPopUps();
    EXPECT_EQ(quits, 0);

    Op().AddFault({"/Client/UpdateUserData", 1000, 0, false, 1});
    hub->nPlayerLevel = 31;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp().rfind(En("서버 오류. 재접속 해주세요."), 0), 0u);
    CloseAllPopUps();
    EXPECT_EQ(quits, 1);
}

TEST_F(SaveRoad, TheSaveWindowCountsRealTimeAlsoWhenTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    // Thirteen confirmed saves in one fresh window (should it end while they go, fill the next).
    ASSERT_TRUE(RunUntil([&] { return pm->Pump().WindowSecondsLeft() > 12.5; }, 20));
    int level = 40;
    while (pm->Pump().SavesInWindow() < 13) ASSERT_TRUE(SaveLevel(level++));
    const int saves = pm->SavesConfirmed();
    hub->nPlayerLevel = 99;
    hub->UpdateData();
    // The 14th waits behind the veil for the next window, which comes although game time stands.
    ASSERT_TRUE(RunUntil([&] { return pm->Pump().IsWaitingForWindow(); }, 5));
    EXPECT_TRUE(Shown("objectServerLoading"));
    EXPECT_EQ(pm->SavesConfirmed(), saves);
    ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > saves; }, 30))
        << "in flight " << pm->Pump().IsInFlight() << " pending " << pm->Pump().Pending().has_value() << " waiting "
        << pm->Pump().IsWaitingForWindow() << " window " << pm->Pump().WindowSecondsLeft() << " retry "
        << pm->Pump().RetryWaitLeft();
    EXPECT_EQ(pm->Pump().SavesInWindow(), 1) << "it counts in the new window";
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    EXPECT_FALSE(Shown("objectServerLoading"));
    engine::Time::SetTimeScale(1);
}

TEST_F(SaveRoad, ASecondDeviceLogsTheFirstOutAtItsNextSave) {
    Op().SetDeviceBinding(kEmail, "deviceB");
    const int saves = pm->SavesConfirmed();
    hub->nPlayerLevel = 50;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp(), En("중복 로그인이 확인되었습니다.로그아웃합니다."));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(hub->bIsDuplicate);
    // Nothing more is saved, however often it is asked.
    hub->UpdateData();
    Settle();
    EXPECT_EQ(pm->SavesConfirmed(), saves);
    EXPECT_EQ(PopUps().size(), 1u) << "one notice";
    EXPECT_EQ(quits, 0) << "the player reads it first";
    CloseAllPopUps();
    EXPECT_EQ(quits, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(SaveRoad, CheckDuplicateLoginAnswersExactlyOnceOnEveryPath) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool answer;
    };
    const Case cases[] = {
        {"bound to this device", [] {}, true},
        {"bound to another device", [this] { Op().SetDeviceBinding(kEmail, "deviceB"); }, true},
        {"read fails", [this] { Op().AddFault({"/Client/GetUserReadOnlyData", 1123, 0, false, 1}); }, false},
        {"no connection", [this] { hub->bIsConnect = false; }, false},
        {"logged out after loading", [this] { pm->ResetLoginData(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        int answers = 0;
        bool value = !c.answer;
        hub->CheckDuplicateLogin([&](bool ok) {
            ++answers;
            value = ok;
        });
        ASSERT_TRUE(RunUntil([&] { return answers > 0; }, 10));
        Settle(0.5);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(value, c.answer);
        // Back to a bound, connected, logged-in player for the next case.
        hub->bIsConnect = true;
        Op().SetDeviceBinding(kEmail, "deviceA");
        Op().ClearFaults();
        ASSERT_TRUE(RunUntil([&] { return pm->CheckClientLogin(); }, 10));
        CloseAllPopUps();
        hub->bIsDuplicate = false;
        hub->bIsDuplicateNoticeShown = false;
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(SaveRoad, MaintenanceAndAnotherAppVersionEndTheGameAfterTheirNotice) {
    Op().SetTitleData("ServerState", "FALSE");  // only "false" and "False" mean maintenance
    hub->UpdateData();
    Settle();
    EXPECT_TRUE(PopUps().empty());

    Op().SetTitleData("ServerState", "False");
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp(), En("서버 점검 중 입니다.게임을 종료합니다."));
    CloseAllPopUps();
    EXPECT_EQ(quits, 1);

    Op().SetTitleData("ServerState", "True");
    Op().SetTitleData("LatestVersion", "0.9.0");  // older counts too
    Start();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp(), En("앱 버전이 다릅니다. 스토어에서 앱을 업데이트 해주세요."));
    CloseAllPopUps();
    EXPECT_EQ(quits, 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(SaveRoad, ABannedOrClosedAccountIsToldWhyBeforeTheGameEnds) {
    struct Case {
        std::optional<bool> access, ban;
        std::vector<std::string> notices;
    };
    std::string banned = En("계정 이용이 제한되었습니다. 문의 : {0}");
    banned.replace(banned.find("{0}"), 3, engine::Config::GetString("SupportEmail"));
    const Case cases[] = {
        {false, false, {En("데이터 업데이트로 인해 접속이 제한됩니다.")}},
        {true, true, {banned}},
        {false, true, {En("데이터 업데이트로 인해 접속이 제한됩니다."), banned}},
    };
    for (const Case& c : cases) {
        Op().SetAccessFlags(kEmail, c.access, c.ban);
        quits = 0;
        Start();
        ASSERT_TRUE(RunUntil([&] { return PopUps().size() == c.notices.size(); }));
        EXPECT_EQ(PopUps(), c.notices);
        EXPECT_FALSE(hub->bIsFinishLoad) << "the game does not start";
        EXPECT_EQ(hub->ServerLoadingCount(), 0);
        Settle(0.5);
        EXPECT_EQ(quits, 0) << "not before the player has read it";
        CloseAllPopUps();
        EXPECT_EQ(quits, 1);
    }
}

TEST_F(SaveRoad, ALoadThatFailsIsRetriedThenTold) {
    Op().AddFault({"/Client/GetUserData", 1123, 0, false, 2});
    hub->nPlayerLevel = 9;
    ASSERT_TRUE(SaveLevel(9));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 40));
    EXPECT_EQ(hub->nPlayerLevel, 9);

    Op().AddFault({"/Client/GetUserData", 1123, 0, false, 10});
    Start();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }, 60));
    EXPECT_EQ(LastPopUp().rfind(En("서버 오류. 재접속 해주세요."), 0), 0u);
    EXPECT_FALSE(hub->bIsFinishInit);
}

TEST_F(SaveRoad, ARecordThatCannotBeReadIsToldAndNeverOverwritten) {
    Op().ClearFaults();
    // The operator's tools may write user data; here the stored record is damaged by hand.
    auto client = SideClient();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(WriteUserData(*client, "PlayerData", "{\"nPlayerLevel\": 3, "));

    Start();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp(), En("저장된 게임 정보를 읽을 수 없습니다. 고객센터에 문의해 주세요."));
    EXPECT_TRUE(pm->IsRecordUnreadable());
    pm->SaveJsonToPlayfabOptimized();
    Settle();
    bool done = false;
    std::string stored;
    client->GetUserData({}, [&](const GetUserDataResult& r) { stored = r.Data.at("PlayerData").Value; done = true; },
                        [&](const PlayFabError&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(stored, "{\"nPlayerLevel\": 3, ");
    CloseAllPopUps();
    EXPECT_EQ(quits, 1);
}

TEST_F(SaveRoad, AnUnconfirmedRecordIsSentAtTheNextLoginWhenTheServerCopyIsUnchanged) {
    const auto kept = scratch.Path() / "unsent-record.json";
    // Saves that the back end keeps refusing for now: the newest is kept on the device.
    Op().AddFault({"/Client/UpdateUserData", 1123, 0, false, 1000});
    hub->nPlayerLevel = 44;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(kept); }));
    Settle(0.5);
    Op().ClearFaults();
    Start();  // the game closed and started again
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 44);
    // The login's first save sends it, and the device forgets it once confirmed.
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(kept); }));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 44);

    // Kept again while entries beside the record change (a mail arrives): the record itself is
    // as it was made on, so the kept one is used.
    Op().AddFault({"/Client/UpdateUserData", 1123, 0, false, 1000});
    hub->nPlayerLevel = 45;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(kept); }));
    Settle(0.5);
    Op().ClearFaults();
    Op().SendMail(kEmail, "Mail_news", R"({"Title":"News","Body":"","Expiration":4102444800000,"Items":[]})");
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 45);
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(kept); }));

    // Kept again, but the server's record itself changes meanwhile: the kept record is dropped.
    Op().AddFault({"/Client/UpdateUserData", 1123, 0, false, 1000});
    hub->nPlayerLevel = 46;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(kept); }));
    Settle(0.5);
    Op().ClearFaults();
    auto client = SideClient();
    ASSERT_NE(client, nullptr);
    UserData other;
    other.nPlayerLevel = 30;
    other.nTutorialTalkIndex = 22;
    ASSERT_TRUE(WriteUserData(*client, "PlayerData", other.ToJson()));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 30);
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(kept); }));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 30);
}

// A save written although its answer was lost, then a newer state kept but never sent: that
// state stands on the written one, so the next login uses it.
TEST_F(SaveRoad, AStateKeptAfterASaveWhoseAnswerWasLostIsUsedAtTheNextLogin) {
    const auto kept = scratch.Path() / "unsent-record.json";
    auto keptLevel = [&] {
        auto u = UnsentRecordStore(kept).Load();
        return u ? UserData::FromJson(u->record).userData.nPlayerLevel : -1;
    };
    Op().AddFault({"/Client/UpdateUserData", 0, 0, true, 1});
    Op().AddFault({"/Client/UpdateUserData", 1123, 0, false, 100000});
    hub->nPlayerLevel = 48;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return pm->Pump().IsInFlight(); }));
    hub->nPlayerLevel = 49;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& f : Op().Faults())
            if (f.spec.drop) return false;
        return keptLevel() == 49;
    }));
    Settle(0.5);
    Start();  // the game closed while the back end still refuses
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    EXPECT_EQ(hub->nPlayerLevel, 49);
    CloseAllPopUps();
    Op().ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(kept); }, 60));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 49);
}

TEST_F(SaveRoad, TheRecordIsOnTheDeviceBeforeItIsSent) {
    const auto kept = scratch.Path() / "unsent-record.json";
    ASSERT_FALSE(std::filesystem::exists(kept));
    // The answer is held, so the record is on its way while the test looks.
    Op().AddFault({"/Client/UpdateUserData", 0, 3000, false, 1});
    hub->nPlayerLevel = 47;
    const int saves = pm->SavesConfirmed();
    pm->SaveJsonToPlayfabOptimized();
    ASSERT_TRUE(pm->Pump().IsInFlight());
    auto unsent = UnsentRecordStore(kept).Load();
    ASSERT_TRUE(unsent.has_value()) << "sent before it was kept";
    EXPECT_EQ(UserData::FromJson(unsent->record).userData.nPlayerLevel, 47);
    ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > saves; }));
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST_F(SaveRoad, AnotherPlayerReadsNeitherTheRecordNorTheMail) {
    Op().SendMail(kEmail, "Mail_gift", R"({"Title":"Gift","Body":"","Expiration":4102444800000,"Items":[]})");
    ASSERT_TRUE(SaveLevel(12));
    auto call = [&](const std::string& route, const nlohmann::json& body, const std::string& ticket) {
        server::Headers h{{"Content-Type", "application/json"}};
        if (!ticket.empty()) h["X-Authorization"] = ticket;
        return nlohmann::json::parse(service->Handle(route, h, body.dump()).body);
    };
    auto other = call("/Client/RegisterPlayFabUser",
                      {{"TitleId", engine::Config::GetString("TitleId")},
                       {"Email", "nosy@example.com"},
                       {"Username", "nosy1"},
                       {"Password", "secret123"}},
                      "");
    const std::string ticket = other["data"].value("SessionTicket", "");
    ASSERT_FALSE(ticket.empty()) << other.dump();
    auto seen = call("/Client/GetUserData", {{"PlayFabId", hub->strMasterId}}, ticket);
    ASSERT_EQ(seen.value("code", 0), 200) << seen.dump();
    // The record holds the device id.
    EXPECT_TRUE(seen["data"]["Data"].empty()) << seen.dump();

    // The owner still reads both.
    auto client = SideClient();
    ASSERT_NE(client, nullptr);
    std::optional<GetUserDataResult> mine;
    client->GetUserData({}, [&](const GetUserDataResult& r) { mine = r; }, [&](const PlayFabError&) {});
    ASSERT_TRUE(RunUntil([&] { return mine.has_value(); }));
    ASSERT_TRUE(mine->Data.count("PlayerData"));
    EXPECT_NE(mine->Data.at("PlayerData").Value.find("\"nPlayerLevel\":12"), std::string::npos);
    EXPECT_EQ(mine->Data.at("PlayerData").Permission, UserDataPermission::Private);
    ASSERT_TRUE(mine->Data.count("Mail_gift"));
    EXPECT_EQ(mine->Data.at("Mail_gift").Permission, UserDataPermission::Private);
}

TEST_F(SaveRoad, ALostReplyOfASaveThatWentThroughLosesNothing) {
    // The write happened, only its answer was lost: the next start has it from the server.
    Op().AddFault({"/Client/UpdateUserData", 0, 0, true, 1000});
    hub->nPlayerLevel = 46;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return Faults("/Client/UpdateUserData") < 1000; }));
    Settle(0.5);
    Op().ClearFaults();
    CloseAllPopUps();
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 46);
}

}  // namespace

namespace {

TEST_F(AccountScene, AnAccessReadSlowerThanASecondIsWaitedFor) {
    Start();
    SignUpAndEnter();
    Op().AddFault({"/Client/GetUserReadOnlyData", 0, 1500, false, 1});
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 30)) << LastPopUp();
}

TEST_F(AccountScene, OnlyTheEntryNamedPlayerDataIsTheRecord) {
    Start();
    SignUp();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    CloseAllPopUps();
    // Another entry whose name holds the word is no record of this game.
    auto client = SideClient();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(WriteUserData(*client, "OldPlayerData", R"({"nPlayerLevel": 30})"));
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 1);
}

}  // namespace
