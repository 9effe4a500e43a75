/*
 * Drives the game client against a real server and checks what the caller sees: results, error
 * numbers and the state left in the database. Calls are asynchronous; Await and the fixture's
 * helpers turn each one into an outcome that holds either a result or an error. OverBoth tests run
 * once with the server in the same process and once over HTTP, OverHttp tests need a real
 * connection, and the last test builds its own service. Where a test needs the server's side, an
 * Operator works on the same database file, and the fixture's clock moves time forward.
 */
#include <httplib.h>

#include "client_fixture.h"
#include "server/Operator.h"

using namespace clienttest;

namespace {

// Adds nothing to the fixture; a separate type gives these tests their own set of transports.
class OverBoth : public ClientTest {};

}  // namespace

// Each OverBoth test is run for both values, so an expectation here must hold whichever way the
// call travels.
INSTANTIATE_TEST_SUITE_P(Transports, OverBoth, ::testing::Values(Via::InProcess, Via::Http), ViaName);

TEST_P(OverBoth, SignUpKeepsTheSessionAndForgettingItEndsIt) {
    auto c = NewClient();
    EXPECT_FALSE(c->IsClientLoggedIn());
    auto up = SignUp(*c, "me@example.com", "meuser", "secret1", "MeMe");
    ASSERT_TRUE(up.Ok()) << up.error->GenerateErrorReport();
    EXPECT_TRUE(c->IsClientLoggedIn());
    // The client's own copy of the session must match what the reply said, since later requests
    // are built from it.
    EXPECT_EQ(c->PlayFabId(), up.result->PlayFabId);
    EXPECT_EQ(c->Entity().Id, up.result->EntityToken.Entity.Id);
    EXPECT_EQ(up.result->Username, "meuser");

    auto profile = Await<GetPlayerProfileResult>(
        [&](auto ok, auto err) { c->GetPlayerProfile(GetPlayerProfileRequest{c->PlayFabId(), true}, ok, err); });
    ASSERT_TRUE(profile.Ok());
    EXPECT_EQ(profile.result->PlayerProfile->DisplayName, std::optional<std::string>("MeMe"));

    // Once the credentials are gone, a call still answers through its error callback, with the
    // same number, name and HTTP status on both transports.
    c->ForgetAllCredentials();
    EXPECT_FALSE(c->IsClientLoggedIn());
    auto time = Await<GetTimeResult>([&](auto ok, auto err) { c->GetTime(ok, err); });
    EXPECT_EQ(time.Code(), 1074);
    EXPECT_EQ(time.error->error, "NotAuthenticated");
    EXPECT_EQ(time.error->httpStatus, 401);
}

TEST_P(OverBoth, EachSignUpAndLoginErrorArrivesWithItsNumberAndName) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "taken@example.com", "takenuser", "secret1", "Taken").Ok());
    struct Case {
        const char* email;
        const char* user;
        const char* password;
        const char* display;
        int code;
        const char* name;
    };
    const Case cases[] = {
        {"new@example.com", "newuser", "12345", "Newbie", 1000, "InvalidParams"},
        {"taken@example.com", "newuser", "secret1", "Newbie", 1006, "EmailAddressNotAvailable"},
        {"new@example.com", "takenuser", "secret1", "Newbie", 1009, "UsernameNotAvailable"},
        {"new@example.com", "newuser", "secret1", "Taken", 1058, "NameNotAvailable"},
    };
    for (const auto& k : cases) {
        auto o = SignUp(*c, k.email, k.user, k.password, std::string(k.display));
        // An assertion, not an expectation, because the lines below read the error and there is
        // none if the sign-up went through.
        ASSERT_TRUE(o.error.has_value()) << k.code;
        EXPECT_EQ(o.error->errorCode, k.code);
        EXPECT_EQ(o.error->error, k.name);
        EXPECT_FALSE(o.error->errorMessage.empty());
    }
    auto shortPw = SignUp(*c, "new@example.com", "newuser", "12345");
    // The details are keyed by the field at fault, so a form can mark the right input.
    EXPECT_TRUE(shortPw.error->errorDetails.contains("Password"));

    // An unknown address and a wrong password have different numbers.
    EXPECT_EQ(LogIn(*c, "nobody@example.com", "secret1").Code(), 1001);
    EXPECT_EQ(LogIn(*c, "taken@example.com", "wrong-one").Code(), 1142);
    // The account and password are right here; only the title differs, and that alone refuses the
    // login.
    auto other = NewClient("OTHERTITLE");
    EXPECT_EQ(LogIn(*other, "taken@example.com", "secret1").Code(), 1004);
}

TEST_P(OverBoth, AnExpiredLoginIsRefusedUntilTheNextLogin) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    // One second more than 24 hours (86400 seconds), which takes the login past its lifetime.
    clock->AdvanceSeconds(86401);
    EXPECT_EQ(Await<GetTimeResult>([&](auto ok, auto err) { c->GetTime(ok, err); }).Code(), 1074);
    // The inventory call reports the expired login with a number of its own, so a client has to
    // know both.
    EXPECT_EQ(Items(*c).Code(), 1336);
    auto again = LogIn(*c, "me@example.com", "secret1");
    ASSERT_TRUE(again.Ok());
    // Logging in again must find the old account, not make a second one.
    EXPECT_FALSE(again.result->NewlyCreated);
    auto time = Await<GetTimeResult>([&](auto ok, auto err) { c->GetTime(ok, err); });
    ASSERT_TRUE(time.Ok());
    EXPECT_EQ(time.result->TimeUnixMs, clock->NowMs());
    // Integer division cuts the expected time to whole seconds: 1234567 ms becomes 1234000.
    EXPECT_EQ(time.result->Time.ToUnixMilliseconds(), clock->NowMs() / 1000 * 1000);
    EXPECT_TRUE(Items(*c).Ok());
}

TEST_P(OverBoth, UserDataMergesDeletesAndCountsVersions) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    auto empty = ReadData(*c);
    ASSERT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.result->Data.empty());

    UpdateUserDataRequest w1;
    w1.Data = {{"PlayerData", "{\"nLevel\":3}"}, {"Other", "x"}};
    w1.Permission = UserDataPermission::Public;
    // Two keys in one call raise the version by one: it counts writes, not keys.
    EXPECT_EQ(WriteData(*c, w1).result->DataVersion, 1u);
    UpdateUserDataRequest w2;
    // A key with no value is deleted and a key left out is untouched, so PlayerData stays, Other
    // goes and Third arrives, which makes two.
    w2.Data = {{"Other", std::nullopt}, {"Third", "3"}};
    EXPECT_EQ(WriteData(*c, w2).result->DataVersion, 2u);

    auto d = ReadData(*c);
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.result->DataVersion, 2u);
    EXPECT_EQ(d.result->Data.size(), 2u);
    EXPECT_EQ(d.result->Data["PlayerData"].Value, "{\"nLevel\":3}");
    EXPECT_EQ(d.result->Data["PlayerData"].Permission, UserDataPermission::Public);
    // This write named no permission, and the Public of the first write does not carry over to a
    // new key.
    EXPECT_EQ(d.result->Data["Third"].Permission, UserDataPermission::Private);
    EXPECT_EQ(d.result->Data["Third"].LastUpdated.ToUnixMilliseconds(), clock->NowMs() / 1000 * 1000);

    UpdateUserDataRequest w3;
    w3.KeysToRemove = {"Third"};
    EXPECT_EQ(WriteData(*c, w3).result->DataVersion, 3u);
    GetUserDataRequest some;
    some.Keys = std::vector<std::string>{"Third", "PlayerData"};
    // Third has just been removed; a requested key that does not exist is left out of the reply
    // instead of failing it.
    EXPECT_EQ(ReadData(*c, some).result->Data.size(), 1u);
}

TEST_P(OverBoth, ReadOnlyDataAndMailAreNotTheClientsToWrite) {
    auto c = NewClient();
    auto me = SignUp(*c, "me@example.com", "meuser", "secret1");
    ASSERT_TRUE(me.Ok());
    UpdateUserReadOnlyDataRequest lift;
    lift.PlayFabId = c->PlayFabId();
    lift.Data = {{"PlayerBan", "False"}};
    auto refused = Await<UpdateUserDataResult>([&](auto ok, auto err) { c->UpdateUserReadOnlyData(lift, ok, err); });
    // The client is logged in and names its own account, and is still refused, because it does not
    // hold the secret.
    EXPECT_EQ(refused.Code(), 1089);

    UpdateUserDataRequest mail;
    // The value is a well-formed mail with a large reward; the key's prefix alone gets it refused.
    mail.Data = {{"Mail_gift", R"({"Items":[{"ItemId":"90000","Amount":999999}],"Expiration":9999999999999})"}};
    auto minted = WriteData(*c, mail);
    EXPECT_EQ(minted.Code(), 1000);
    EXPECT_NE(minted.error->errorMessage.find("Mail_"), std::string::npos);

    // The operator writes to the database file directly, past the rule that has just refused the
    // client.
    server::Operator op(DbFile());
    op.SendMail(c->PlayFabId(), "Mail_gift", R"({"Title":"Gift","Expiration":5,"Items":[]})");
    auto read = ReadData(*c);
    ASSERT_EQ(read.result->Data.count("Mail_gift"), 1u);
    UpdateUserDataRequest del;
    // Deleting is the one change to a mail key that a client may make; this is how it clears a
    // mail.
    del.Data = {{"Mail_gift", std::nullopt}};
    EXPECT_TRUE(WriteData(*c, del).Ok());
    EXPECT_TRUE(op.Mails(c->PlayFabId()).empty());

    // An operator tool that holds the secret may write read-only data.
    auto tool = NewClient(kTitle, kSecret);
    lift.Data = {{"PlayerBan", "True"}};
    auto allowed = Await<UpdateUserDataResult>([&](auto ok, auto err) { tool->UpdateUserReadOnlyData(lift, ok, err); });
    ASSERT_TRUE(allowed.Ok()) << allowed.error->GenerateErrorReport();
    auto ro = Await<GetUserDataResult>([&](auto ok, auto err) { c->GetUserReadOnlyData({}, ok, err); });
    EXPECT_EQ(ro.result->Data["PlayerBan"].Value, "True");
    // The tool's write merges: PlayerAccess, which this test does not set, is still there beside
    // PlayerBan.
    EXPECT_EQ(ro.result->Data["PlayerAccess"].Value, "True");
}

TEST_P(OverBoth, CurrenciesAddSubtractAndARefusedOverdraftChangesNothing) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    auto fresh = Items(*c);
    ASSERT_TRUE(fresh.Ok());
    // A player who has never held anything gets a reply without an item list, which the client
    // keeps apart from an empty list.
    EXPECT_FALSE(fresh.result->HasItemList);

    ASSERT_TRUE(Add(*c, 50, kEnergy).Ok());
    ASSERT_TRUE(Add(*c, 120).Ok());
    ASSERT_TRUE(Subtract(*c, 20).Ok());
    EXPECT_EQ(Balance(*c, kGold), 100);
    // The balance is 120 - 20 = 100, so 101 is the smallest amount that must fail.
    auto over = Subtract(*c, 101);
    EXPECT_EQ(over.Code(), 1059);
    EXPECT_EQ(over.error->error, "InsufficientFunds");
    EXPECT_EQ(Balance(*c, kGold), 100);
    // The refusal must leave the other currency alone as well.
    EXPECT_EQ(Balance(*c, kEnergy), 50);
    EXPECT_EQ(Add(*c, 1, "0000-not-in-catalog").Code(), 1047);

    // More stacks than a page holds: the client follows the continuation token.
    for (int i = 0; i < 5; ++i) {
        AddInventoryItemsRequest r;
        r.Item = {kGold, "stack" + std::to_string(i)};
        r.Amount = 1;
        ASSERT_TRUE(Await<InventoryChangeResponse>([&](auto ok, auto err) { c->AddInventoryItems(r, ok, err); }).Ok());
    }
    auto paged = Items(*c, 2);
    ASSERT_TRUE(paged.Ok());
    // Five new stacks, the first gold stack and the energy make 7. At 2 a page that takes four
    // pages, so a lost or repeated row at a page border would change the count.
    EXPECT_EQ(paged.result->Items.size(), 7u);
}

// Sends calls from two sessions without waiting between them. The totals are fixed by arithmetic,
// so they hold in whatever order the server takes the calls.
TEST_P(OverBoth, TwoClientsOfOneAccountAtOnce) {
    auto a = NewClient();
    auto b = NewClient();
    ASSERT_TRUE(SignUp(*a, "me@example.com", "meuser", "secret1").Ok());
    ASSERT_TRUE(LogIn(*b, "me@example.com", "secret1").Ok());
    ASSERT_TRUE(Add(*a, 100).Ok());

    int answers = 0, spent = 0, refused = 0, written = 0, failed = 0;
    for (int i = 0; i < 20; ++i) {
        for (BackendClient* c : {a.get(), b.get()}) {
            SubtractInventoryItemsRequest s;
            s.Item.Id = kGold;
            s.Amount = 3;
            // Not awaited, so that many calls are open at once; the callbacks only count, and they
            // use locals that live until the pump below has seen every answer.
            c->SubtractInventoryItems(
                s, [&](const auto&) { ++answers, ++spent; },
                [&](const PlayFabError& e) { ++answers, (e.errorCode == 1059 ? ++refused : ++failed); });
            UpdateUserDataRequest w;
            // Every write has a key of its own, such as K0a and K0b, so no write can hide the loss
            // of another.
            w.Data = {{"K" + std::to_string(i) + (c == a.get() ? "a" : "b"), std::to_string(i)}};
            c->UpdateUserData(w, [&](const auto&) { ++answers, ++written; }, [&](const PlayFabError&) { ++answers, ++failed; });
        }
    }
    // 20 rounds of 2 clients with 2 calls each make 80 answers.
    ASSERT_TRUE(PumpUntil([&] { return answers == 80; }));
    EXPECT_EQ(failed, 0);
    // 100 gold pays for 33 subtractions of 3, which is 99. The other 7 of the 40 are refused and 1
    // gold is left; any other split would mean that two calls had used the same balance.
    EXPECT_EQ(spent, 33);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(written, 40);
    EXPECT_EQ(Balance(*a, kGold), 1);
    auto d = ReadData(*b);
    EXPECT_EQ(d.result->Data.size(), 40u);
    // 40 writes give version 40 only if no two of them counted from the same number.
    EXPECT_EQ(d.result->DataVersion, 40u);
}

TEST_P(OverBoth, AwkwardTextTravelsUnchangedInEveryField) {
    // Mixes what each layer treats as special: SQL quotes and comments, LIKE wildcards, JSON
    // quotes and backslashes, a tab, and characters of two or more bytes. It serves as key and as
    // value, so both paths are tested.
    const std::string odd = "Robert'); DROP TABLE players;-- \"q\" \\ \t한글 日本語 😀 %_ {\"json\":[1]}";
    const std::string email = "o'neil\";DROP_TABLE_x;--@한국.example.com";
    const std::string password = "pw'\"; --한글😀";
    const std::string display = "'; DROP--한글😀\"";
    auto c = NewClient();
    auto up = SignUp(*c, email, "u'\";--한", password, display);
    ASSERT_TRUE(up.Ok()) << up.error->GenerateErrorReport();
    EXPECT_EQ(up.result->Username, "u'\";--한");
    // Logging in with the same email and password shows that both are matched as they were sent.
    ASSERT_TRUE(LogIn(*c, email, password).Ok());
    auto profile = Await<GetPlayerProfileResult>(
        [&](auto ok, auto err) { c->GetPlayerProfile(GetPlayerProfileRequest{c->PlayFabId(), true}, ok, err); });
    EXPECT_EQ(profile.result->PlayerProfile->DisplayName.value_or(""), display);
    const std::string renamed = "새 이름 \"'%";
    auto rename = Await<UpdateUserTitleDisplayNameResult>([&](auto ok, auto err) {
        c->UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest{renamed}, ok, err);
    });
    EXPECT_EQ(rename.result->DisplayName, renamed);

    UpdateUserDataRequest w;
    w.Data = {{odd, odd}};
    ASSERT_TRUE(WriteData(*c, w).Ok());
    EXPECT_EQ(ReadData(*c).result->Data[odd].Value, odd);

    server::Operator op(DbFile());
    op.SetTitleData(odd, odd);
    auto title = Await<GetTitleDataResult>([&](auto ok, auto err) { c->GetTitleData({}, ok, err); });
    EXPECT_EQ(title.result->Data[odd], odd);

    ExecuteCloudScriptRequest log;
    log.FunctionName = "AddLog";
    log.FunctionParameter = {{"text", odd}};
    log.GeneratePlayStreamEvent = true;
    auto logged = Await<ExecuteCloudScriptResult>([&](auto ok, auto err) { c->ExecuteCloudScript(log, ok, err); });
    ASSERT_TRUE(logged.Ok());
    EXPECT_FALSE(logged.result->Error.has_value());
    // Read from the database on the operator's side, so the text is checked where it is stored and
    // not just as echoed in a reply.
    EXPECT_EQ(op.CloudLog(c->PlayFabId()).at(0).text, odd);

    UpdatePlayerStatisticsRequest stats;
    stats.Statistics = {{odd, 42, std::nullopt}};
    ASSERT_TRUE(Await<UpdatePlayerStatisticsResult>([&](auto ok, auto err) { c->UpdatePlayerStatistics(stats, ok, err); })
                    .Ok());
    EXPECT_EQ(op.Statistics(odd).at(0).value, 42);
}

TEST_P(OverBoth, AnOversizedBodyIsRefusedAndTheClientCarriesOn) {
    StopServer();
    StartServer();  // with the default limit of 1 MiB
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    UpdateUserDataRequest big;
    // 1100000 bytes is over 1 MiB (1048576), so the body as a whole is refused with HTTP status
    // 413 before the limit on a single value matters.
    big.Data = {{"PlayerData", std::string(1100000, 'x')}};
    auto refused = WriteData(*c, big);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->httpStatus, 413);
    EXPECT_EQ(refused.error->errorCode, 1000);
    UpdateUserDataRequest tooLongValue;
    // This body fits; the value is one character over the limit, and the next write, with exactly
    // 300000, passes. The pair pins the border and shows that the client still works after both
    // refusals.
    tooLongValue.Data = {{"PlayerData", std::string(300001, 'x')}};
    EXPECT_EQ(WriteData(*c, tooLongValue).Code(), 1146);
    UpdateUserDataRequest fits;
    fits.Data = {{"PlayerData", std::string(300000, 'x')}};
    EXPECT_TRUE(WriteData(*c, fits).Ok());
    EXPECT_EQ(ReadData(*c).result->Data["PlayerData"].Value.size(), 300000u);
}

TEST_P(OverBoth, OperatorFaultsReachTheClient) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    server::Operator op(DbFile());

    // The fault is used up by one call, so the same write goes through when it is sent again.
    op.AddFault({"/Client/UpdateUserData", 1287, 0, false, 1});
    UpdateUserDataRequest w;
    w.Data = {{"PlayerData", "one"}};
    auto throttled = WriteData(*c, w);
    EXPECT_EQ(throttled.Code(), 1287);
    EXPECT_EQ(throttled.error->error, "DataUpdateRateExceeded");
    EXPECT_TRUE(WriteData(*c, w).Ok());

    // The star matches any path; GetTime stands for them all here.
    op.AddFault({"*", 1199, 0, false, 1});
    auto burst = Await<GetTimeResult>([&](auto ok, auto err) { c->GetTime(ok, err); });
    EXPECT_EQ(burst.Code(), 1199);
    EXPECT_EQ(burst.error->httpStatus, 429);
    // The client must pass on the wait the server asks for, so that a caller knows when to try
    // again.
    EXPECT_EQ(burst.error->retryAfterSeconds, 1);

    // A lost reply is an error to the caller, though the server carried the write out.
    op.AddFault({"/Client/UpdateUserData", 0, 0, true, 1});
    w.Data = {{"PlayerData", "two"}};
    auto lost = WriteData(*c, w);
    EXPECT_EQ(lost.Code(), static_cast<int>(BackendLocalError::ConnectionError));
    EXPECT_EQ(lost.error->error, "ConnectionError");
    EXPECT_EQ(ReadData(*c).result->Data["PlayerData"].Value, "two");

    // A reply held past the client's time limit arrives as a time-out, not never.
    auto impatient = NewClient(kTitle, "", 300);
    ASSERT_TRUE(LogIn(*impatient, "me@example.com", "secret1").Ok());
    op.AddFault({"/Client/GetTime", 0, 900, false, 1});
    auto slow = Await<GetTimeResult>([&](auto ok, auto err) { impatient->GetTime(ok, err); });
    EXPECT_EQ(slow.Code(), static_cast<int>(BackendLocalError::ConnectionError));
    // A call that timed out must not spoil the ones after it.
    EXPECT_TRUE(Await<GetTimeResult>([&](auto ok, auto err) { impatient->GetTime(ok, err); }).Ok());
}

TEST_P(OverBoth, CloudFunctionsAnswerInTheirOwnWay) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    ExecuteCloudScriptRequest bind;
    bind.FunctionName = "BindDevice";
    bind.FunctionParameter = {{"DeviceId", "phone-1"}};
    auto bound = Await<ExecuteCloudScriptResult>([&](auto ok, auto err) { c->ExecuteCloudScript(bind, ok, err); });
    ASSERT_TRUE(bound.Ok());
    EXPECT_EQ(bound.result->FunctionName, "BindDevice");
    auto ro = Await<GetUserDataResult>([&](auto ok, auto err) { c->GetUserReadOnlyData({}, ok, err); });
    // The cloud function has written read-only data for the caller, which the client may not write
    // directly.
    EXPECT_EQ(ro.result->Data["DeviceID"].Value, "phone-1");

    ExecuteCloudScriptRequest broken;
    broken.FunctionName = "AddLog";
    // A number where the function expects a string. The call itself succeeds and the failure sits
    // in the result's Error, so a caller has to check both.
    broken.FunctionParameter = {{"text", 5}};
    auto threw = Await<ExecuteCloudScriptResult>([&](auto ok, auto err) { c->ExecuteCloudScript(broken, ok, err); });
    ASSERT_TRUE(threw.Ok());
    ASSERT_TRUE(threw.result->Error.has_value());
    EXPECT_EQ(threw.result->Error->Error, "JavascriptException");
    ExecuteCloudScriptRequest unknown;
    unknown.FunctionName = "MintGold";
    // An unknown function name, by contrast, fails the call as a whole.
    EXPECT_EQ(Await<ExecuteCloudScriptResult>([&](auto ok, auto err) { c->ExecuteCloudScript(unknown, ok, err); }).Code(),
              1136);
}

TEST_P(OverBoth, AClientGoneBeforeItsReplyHearsNothing) {
    auto c = NewClient();
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    bool called = false;
    c->GetTime([&](const auto&) { called = true; }, [&](const auto&) { called = true; });
    // Destroyed before the queue is pumped, so the reply can only arrive with its client already
    // gone.
    c.reset();
    // The condition is never true, so this pumps for the full 100 ms and gives a late reply time
    // to show itself.
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
}

// ---- HTTP only ----

namespace {
// For behaviour that needs a real connection, such as a server that is down or a stranger on its
// port.
class OverHttp : public ClientTest {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Transports, OverHttp, ::testing::Values(Via::Http), ViaName);

TEST_P(OverHttp, AServerStoppedMidSessionGivesErrorsAndAfterARestartAllIsThere) {
    auto c = NewClient(kTitle, "", 1000);
    ASSERT_TRUE(SignUp(*c, "me@example.com", "meuser", "secret1").Ok());
    UpdateUserDataRequest w;
    w.Data = {{"PlayerData", "{\"nLevel\":9}"}};
    ASSERT_TRUE(WriteData(*c, w).Ok());
    ASSERT_TRUE(Add(*c, 77).Ok());

    StopServer();
    auto down = ReadData(*c);
    EXPECT_EQ(down.Code(), static_cast<int>(BackendLocalError::ConnectionError));
    // Status 0 says that no HTTP reply came at all, unlike an error the server sent.
    EXPECT_EQ(down.error->httpStatus, 0);
    EXPECT_FALSE(down.error->errorMessage.empty());
    EXPECT_EQ(Subtract(*c, 1).Code(), static_cast<int>(BackendLocalError::ConnectionError));

    // The same client goes on without a new login, so its session has to outlast the restart along
    // with the data.
    StartServer();
    auto back = ReadData(*c);
    ASSERT_TRUE(back.Ok()) << back.error->GenerateErrorReport();
    EXPECT_EQ(back.result->Data["PlayerData"].Value, "{\"nLevel\":9}");
    // Still 77: the subtraction that failed while the server was down is not sent again later.
    EXPECT_EQ(Balance(*c, kGold), 77);
    EXPECT_TRUE(LogIn(*c, "me@example.com", "secret1").Ok());
}

TEST_P(OverHttp, NoServerAtTheAddressIsAnErrorNotAHang) {
    StopServer();
    auto c = std::make_unique<BackendClient>(std::make_shared<HttpTransport>("127.0.0.1:" + std::to_string(port)),
                                             BackendClientSettings{kTitle, ""});
    auto o = LogIn(*c, "me@example.com", "secret1");
    EXPECT_EQ(o.Code(), static_cast<int>(BackendLocalError::ConnectionError));
    // An address the transport cannot use must also end in an error callback, not in an exception
    // or a wait without end.
    auto bad = std::make_unique<BackendClient>(std::make_shared<HttpTransport>("ftp://127.0.0.1:1"),
                                               BackendClientSettings{kTitle, ""});
    EXPECT_EQ(LogIn(*bad, "me@example.com", "secret1").Code(), static_cast<int>(BackendLocalError::ConnectionError));
}

TEST_P(OverHttp, AReplyThatIsNotTheEnvelopeIsAParseError) {
    // A proxy or another program on the port answers with a page of its own.
    httplib::Server foreign;
    // Answers each POST, whatever its path, with an error page that is not JSON.
    foreign.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 502;
        res.set_content("<html>Bad Gateway</html>", "text/html");
    });
    // Bound before the thread starts, so the port is known here; the loop below waits until the
    // server really accepts connections.
    int foreignPort = foreign.bind_to_any_port("127.0.0.1");
    ASSERT_GT(foreignPort, 0);
    std::thread serving([&] { foreign.listen_after_bind(); });
    while (!foreign.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto c = std::make_unique<BackendClient>(
        std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(foreignPort)),
        BackendClientSettings{kTitle, ""});
    auto o = LogIn(*c, "me@example.com", "secret1");
    EXPECT_EQ(o.Code(), static_cast<int>(BackendLocalError::JsonParseError));
    // The status is put into the message, because the page itself gives the caller nothing to go
    // by.
    EXPECT_NE(o.error->errorMessage.find("502"), std::string::npos);
    // The client goes first, while its server still runs. stop() then makes the listening call
    // return, without which join() would wait for ever.
    c.reset();
    foreign.stop();
    serving.join();
}

// Every call must be answered exactly once even when its transport is destroyed: a missing answer
// leaves a caller waiting, a second one would run its callback twice.
TEST_P(OverBoth, ATransportGoneWithCallsOpenAnswersEachOfThemOnce) {
    auto transport = NewTransport(2000);
    int replies = 0;
    for (int i = 0; i < 20; ++i) {
        // Carries no login, since the kind of answer does not matter here, only the number of
        // answers.
        TransportRequest r{"/Client/GetTime", {{"Content-Type", "application/json"}}, "{}"};
        transport->Send(r, [&](TransportReply) { ++replies; });
    }
    transport.reset();
    PumpUntil([&] { return replies >= 20; }, std::chrono::milliseconds(3000));
    // The pump stops at the twentieth reply; this runs whatever is still queued, so a double
    // answer would push the count above 20.
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(replies, 20);
}

TEST(InProcessLatency, AReplyHeldLongerThanTheTimeLimitIsATimeOut) {
    // Declared first and so destroyed last, after the service and the client that use the database
    // inside it.
    ScratchDir dir;
    server::ServiceOptions o;
    o.databaseFile = dir.Path() / "server.db";
    o.titleId = kTitle;
    auto service = std::make_shared<server::Service>(o);
    InProcessTransportOptions slow;
    // The reply is held for 400 ms against a limit of 50, a wide gap that a slow machine will not
    // close.
    slow.latencyMs = 400;
    slow.timeoutMs = 50;
    BackendClient c(std::make_shared<InProcessTransport>(service, slow), BackendClientSettings{kTitle, ""});
    auto o1 = Await<LoginResult>([&](auto ok, auto err) {
        c.LoginWithEmailAddress(LoginWithEmailAddressRequest{"me@example.com", "secret1"}, ok, err);
    });
    EXPECT_EQ(o1.Code(), static_cast<int>(BackendLocalError::ConnectionError));
    // The message names the limit that was passed, which tells a time-out from other connection
    // errors with the same code.
    EXPECT_NE(o1.error->errorMessage.find("50 ms"), std::string::npos);
}
