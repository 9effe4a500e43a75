/*
 * Drives the per-player data, cloud function, title data, clock and statistics routes through the
 * test service and checks the answers. A fresh player `me` is registered before a test body runs,
 * and its session ticket signs the calls unless another is passed. Where an answer alone proves
 * too little, a `server::Operator` opened on the same database file reads what was stored, or
 * plants mails, title data and clock shifts for the running service to pick up. Time comes from
 * the fixture's clock, so rate windows end when a test advances it, with no waiting.
 */
#include "server_fixture.h"
#include "server/Operator.h"

using namespace servertest;

namespace {

class DataTest : public ServiceTest {
protected:
    Player me;
    void SetUp() override {
        ServiceTest::SetUp();
        me = Register("me@example.com");
    }
    // Returns the whole answer and asserts nothing, so that a test can expect a refusal as easily
    // as a success. A null `who` means `me`.
    Answer Write(const json& body, const Player* who = nullptr) {
        return Call("/Client/UpdateUserData", body, (who ? *who : me).ticket);
    }
    // Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failed
    // read it therefore still returns whatever `Data()` gives, and the checks that follow in the
    // test may fail as well.
    json Read(const json& body = json::object(), const Player* who = nullptr) {
        auto a = Call("/Client/GetUserData", body, (who ? *who : me).ticket);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.Data();
    }
};

}  // namespace

// The version counts accepted writes, not keys: it goes 0, 1, 2, 3 here although the second write
// touches two keys.
TEST_F(DataTest, WritesMergePerKeyNullDeletesAndTheVersionCounts) {
    EXPECT_EQ(Read()["DataVersion"], 0);
    auto w1 = Write(json{{"Data", {{"A", "1"}, {"B", "2"}}}});
    ASSERT_EQ(w1.status, 200) << w1.body.dump();
    EXPECT_EQ(w1.Data()["DataVersion"], 1);
    // Three effects in one request: the null removes B, C is added, and A, which is not named,
    // keeps its value. The permission applies to the keys written by this request, so C becomes
    // Public while A stays Private, the default.
    auto w2 = Write(json{{"Data", {{"B", nullptr}, {"C", "3"}}}, {"Permission", "Public"}});
    EXPECT_EQ(w2.Data()["DataVersion"], 2);
    json d = Read();
    EXPECT_EQ(d["DataVersion"], 2);
    EXPECT_EQ(d["Data"]["A"]["Value"], "1");
    EXPECT_EQ(d["Data"]["A"]["Permission"], "Private");
    EXPECT_FALSE(d["Data"].contains("B"));
    EXPECT_EQ(d["Data"]["C"]["Value"], "3");
    EXPECT_EQ(d["Data"]["C"]["Permission"], "Public");
    // The equality holds because the test does not move the clock between the write and this line.
    EXPECT_EQ(d["Data"]["C"]["LastUpdated"], server::FormatIsoTime(clock->NowMs()));

    // A request that only removes keys is a write too and raises the version from 2 to 3.
    EXPECT_EQ(Write(json{{"KeysToRemove", {"A"}}}).Data()["DataVersion"], 3);
    EXPECT_FALSE(Read()["Data"].contains("A"));
    // Keys are trimmed; a key filter returns only the keys asked for that exist.
    Write(json{{"Data", {{"  Padded ", "x"}}}});
    // "  Padded " was stored under its trimmed name, C is left from the second write, and Missing
    // is left out without an error, which makes two entries.
    json some = Read(json{{"Keys", {"Padded", "C", "Missing"}}});
    EXPECT_EQ(some["Data"].size(), 2u);
    EXPECT_EQ(some["Data"]["Padded"]["Value"], "x");
}

TEST_F(DataTest, AnotherPlayerSeesOnlyPublicKeys) {
    Write(json{{"Data", {{"PlayerData", "{}"}}}, {"Permission", "Public"}});
    // No permission is given, so Secret falls back to Private even though the write before it was
    // Public.
    Write(json{{"Data", {{"Secret", "mine"}}}});
    auto other = Register("other@example.com");
    // `me` is the player being read and `other` the one asking: the body names the target, the
    // ticket names the caller.
    json d = Read(json{{"PlayFabId", me.id}}, &other);
    EXPECT_TRUE(d["Data"].contains("PlayerData"));
    EXPECT_FALSE(d["Data"].contains("Secret"));
    // An id that belongs to no player is an error, unlike a hidden key, which is just absent from
    // the answer.
    EXPECT_EQ(Call("/Client/GetUserData", json{{"PlayFabId", "FFFFFFFFFFFFFFFF"}}, other.ticket).ErrorCode(), 1001);
}

// The refusals run against a player without data, so one version check after the loop covers them
// all: a single accepted case would lift the version above 0.
TEST_F(DataTest, KeysThatAreInvalidOrTooManyAreRefusedWithNothingWritten) {
    struct Case {
        json body;
        int code;
    };
    // Eleven keys are one over the limit, and the ten built below are exactly on it.
    json eleven = json::object();
    for (int i = 0; i < 11; ++i) eleven["K" + std::to_string(i)] = "v";
    json ten = json::object();
    for (int i = 0; i < 10; ++i) ten["K" + std::to_string(i)] = "v";
    // Each body breaks one rule. Writes and removals share the key limit: one written key plus ten
    // removed makes eleven, hence 1147 again. A key of 101 characters gives 1145 and a value of
    // 300001 gives 1146. The rest are malformed and give 1000: a key starting with "!", a key that
    // is empty once trimmed, a number as value, data that is not an object, and an unknown
    // permission.
    std::vector<Case> cases = {
        {json{{"Data", eleven}}, 1147},
        {json{{"Data", {{"A", "v"}}}, {"KeysToRemove", json::array({"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10"})}}, 1147},
        {json{{"Data", {{std::string(101, 'k'), "v"}}}}, 1145},
        {json{{"Data", {{"Big", std::string(300001, 'v')}}}}, 1146},
        {json{{"Data", {{"!bang", "v"}}}}, 1000},
        {json{{"Data", {{"   ", "v"}}}}, 1000},
        {json{{"Data", {{"Num", 5}}}}, 1000},
        {json{{"Data", "text"}}, 1000},
        {json{{"Data", {{"A", "v"}}}, {"Permission", "Everyone"}}, 1000},
    };
    for (const auto& c : cases) {
        auto a = Write(c.body);
        // The failure text is cut to 200 characters, since one of the bodies holds a value of
        // 300001.
        EXPECT_EQ(a.ErrorCode(), c.code) << c.body.dump().substr(0, 200);
        EXPECT_FALSE(a.body.value("errorMessage", "").empty());
    }
    EXPECT_EQ(Read()["DataVersion"], 0);
    EXPECT_TRUE(Read()["Data"].empty());
    // At the limits themselves the write goes through.
    EXPECT_EQ(Write(json{{"Data", ten}}).status, 200);
    // Key length and value size are tested at their limits together, in a write of their own.
    EXPECT_EQ(Write(json{{"Data", {{std::string(100, 'k'), std::string(300000, 'v')}}}}).status, 200);
}

TEST_F(DataTest, ARequestRefusedHalfwayChangesNothing) {
    // The second key is over its write rate, so the whole write is refused, the first key too.
    Restart([this] {
        // The options are copied and changed before the restart. `me` was registered earlier, and
        // its ticket still works on the restarted service.
        auto o = Options();
        o.limits.keyWritesPerWindow = 1;
        return o;
    }());
    ASSERT_EQ(Write(json{{"Data", {{"B", "old"}}}}).status, 200);
    ASSERT_EQ(Write(json{{"Data", {{"A", "old"}}}}).status, 200);
    // Sixteen seconds end the windows opened by both first writes. The next write then uses up B's
    // single allowance and leaves A's free, so A alone would pass below and only B can cause the
    // refusal.
    clock->AdvanceSeconds(16);
    ASSERT_EQ(Write(json{{"Data", {{"B", "newer"}}}}).status, 200);
    // A comes first and is within its rate, so a service that stored keys one by one would leave
    // "new" in A before failing on B.
    auto refused = Write(json{{"Data", {{"A", "new"}, {"B", "new"}}}});
    EXPECT_EQ(refused.ErrorCode(), 1287);
    json d = Read();
    EXPECT_EQ(d["Data"]["A"]["Value"], "old");
    EXPECT_EQ(d["Data"]["B"]["Value"], "newer");
    // Three writes were accepted, and the refused one does not count.
    EXPECT_EQ(d["DataVersion"], 3);
}

TEST_F(DataTest, OneKeyWrittenTooOftenIsThrottledUntilItsWindowEnds) {
    // Fifteen writes of one key fit in a window, and the sixteenth is refused.
    for (int i = 0; i < 15; ++i) ASSERT_EQ(Write(json{{"Data", {{"PlayerData", std::to_string(i)}}}}).status, 200);
    EXPECT_EQ(Write(json{{"Data", {{"PlayerData", "x"}}}}).ErrorCode(), 1287);
    // The rate is kept per key, so another key of the same player is still writable.
    EXPECT_EQ(Write(json{{"Data", {{"Other", "x"}}}}).status, 200);
    // Exactly fifteen seconds are enough; the clock need not go past the end of the window.
    clock->AdvanceSeconds(15);
    EXPECT_EQ(Write(json{{"Data", {{"PlayerData", "y"}}}}).status, 200);
    EXPECT_EQ(Read()["Data"]["PlayerData"]["Value"], "y");
}

TEST_F(DataTest, MailKeysAreTheOperatorsToWriteAndTheClientsToDelete) {
    // The leading space shows that the prefix is checked after trimming; otherwise " Mail_1" would
    // slip through and be stored as Mail_1. The bare prefix is refused as well.
    for (const char* key : {"Mail_1", " Mail_1", "Mail_"}) {
        auto a = Write(json{{"Data", {{key, "{}"}}}});
        EXPECT_EQ(a.ErrorCode(), 1000) << key;
        EXPECT_NE(a.body.value("errorMessage", "").find("Mail_"), std::string::npos);
    }
    // Not a mail: the prefix is exactly "Mail_".
    EXPECT_EQ(Write(json{{"Data", {{"MailBox", "x"}, {"mail_lower", "y"}}}}).status, 200);

    // Works on the service's database file while the service runs, so the mails show up in the
    // client's next read.
    server::Operator op(DbFile());
    op.SendMail(me.id, "Mail_a", R"({"Title":"Hi","Body":"b","Expiration":1,"Items":[{"ItemId":"90000","Amount":5}]})");
    // Addressed by e-mail in another letter case, where the mail before it went by player id.
    op.SendMail("ME@example.com", "Mail_b", R"({"Title":"Two","Expiration":2})");
    json d = Read();
    // A mail is stored as JSON text inside a string value, so it has to be parsed a second time.
    EXPECT_EQ(json::parse(d["Data"]["Mail_a"]["Value"].get<std::string>())["Items"][0]["Amount"], 5);
    // An existing mail is as closed to the client as a new one; otherwise a player could raise the
    // amount from 5 to 500000 before claiming it.
    EXPECT_EQ(Write(json{{"Data", {{"Mail_a", "{\"Items\":[{\"ItemId\":\"90000\",\"Amount\":500000}]}"}}}}).ErrorCode(),
              1000);
    // Both ways of deleting must work on mails: a null value here, `KeysToRemove` on the next
    // line.
    EXPECT_EQ(Write(json{{"Data", {{"Mail_a", nullptr}}}}).status, 200);
    EXPECT_EQ(Write(json{{"KeysToRemove", {"Mail_b"}}}).status, 200);
    EXPECT_TRUE(op.Mails(me.id).empty());
}

TEST_F(DataTest, ReadOnlyDataIsWrittenOnlyWithTheSecretKey) {
    json body{{"PlayFabId", me.id}, {"Data", {{"PlayerBan", "False"}, {"PlayerAccess", "True"}}}};
    EXPECT_EQ(Call("/Server/UpdateUserReadOnlyData", body, me.ticket).ErrorCode(), 1089);
    // The last three arguments of `Call` are the session ticket, the entity token and the secret
    // key. A wrong key gives the same code as none, even beside a valid ticket.
    EXPECT_EQ(Call("/Server/UpdateUserReadOnlyData", body, me.ticket, "", "wrong").ErrorCode(), 1089);
    auto ok = Call("/Server/UpdateUserReadOnlyData", json{{"PlayFabId", me.id}, {"Data", {{"PlayerBan", "True"}}}}, "",
                   "", kSecret);
    ASSERT_EQ(ok.status, 200) << ok.body.dump();
    auto ro = Call("/Client/GetUserReadOnlyData", json::object(), me.ticket);
    EXPECT_EQ(ro.Data()["Data"]["PlayerBan"]["Value"], "True");
    // One write has been accepted so far, yet the version is 2, unlike user data, where the first
    // accepted write gives 1.
    EXPECT_EQ(ro.Data()["DataVersion"], 2);
    // With the right key an unknown player gives 1001, not the 1089 of a refused caller.
    EXPECT_EQ(Call("/Server/UpdateUserReadOnlyData", json{{"PlayFabId", "0"}, {"Data", {{"X", "y"}}}}, "", "", kSecret)
                  .ErrorCode(),
              1001);
    // The client's own write goes to its user data; read-only data stays as it was.
    Write(json{{"Data", {{"PlayerBan", "False"}}}});
    // The same key name exists in both stores, and the client's "False" must not hide or replace
    // the "True" set with the secret key.
    EXPECT_EQ(Call("/Client/GetUserReadOnlyData", json::object(), me.ticket).Data()["Data"]["PlayerBan"]["Value"], "True");
}

TEST_F(DataTest, WithoutASecretKeyTheServerRoutesAreClosed) {
    Restart([this] {
        auto o = Options();
        o.secretKey.clear();
        return o;
    }());
    // Sends the key that the other tests use with success; with none configured it is refused like
    // a wrong one.
    auto a = Call("/Server/UpdateUserReadOnlyData", json{{"PlayFabId", me.id}, {"Data", {{"PlayerBan", "False"}}}},
                  "", "", kSecret);
    EXPECT_EQ(a.ErrorCode(), 1089);
    EXPECT_EQ(a.status, 401);
}

TEST_F(DataTest, CloudFunctions) {
    auto log = Call("/Client/ExecuteCloudScript",
                    json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", "epic pet 7"}}},
                         {"GeneratePlayStreamEvent", true}},
                    me.ticket);
    ASSERT_EQ(log.status, 200);
    // A failing function is reported in an `Error` field inside the data, so success has to be
    // read from its absence.
    EXPECT_FALSE(log.Data().contains("Error"));
    EXPECT_EQ(log.Data()["FunctionName"], "AddLog");
    // The parameter is called "txt" instead of "text", so the function runs without the text it
    // needs.
    auto bad = Call("/Client/ExecuteCloudScript", json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"txt", 1}}}},
                    me.ticket);
    EXPECT_EQ(bad.Data()["Error"]["Error"], "JavascriptException");
    // An unknown function is refused as a request, with an error code of its own instead of an
    // `Error` field in the data.
    EXPECT_EQ(Call("/Client/ExecuteCloudScript", json{{"FunctionName", "GrantGold"}}, me.ticket).ErrorCode(), 1136);
    EXPECT_EQ(Call("/Client/ExecuteCloudScript",
                   json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", std::string(20000, 'x')}}}}, me.ticket)
                  .ErrorCode(),
              1208);

    auto other = Register("other@example.com");
    // The parameters name another player's id, but the ticket is `me`'s. The binding must follow
    // the ticket, or any player could bind a device to someone else's account.
    auto bind = Call("/Client/ExecuteCloudScript",
                     json{{"FunctionName", "BindDevice"},
                          {"FunctionParameter", {{"DeviceId", "dev-1"}, {"PlayFabId", other.id}, {"PlayerBan", "False"}}}},
                     me.ticket);
    ASSERT_EQ(bind.status, 200);
    server::Operator op(DbFile());
    auto mine = op.ReadOnlyData(me.id);
    EXPECT_EQ(mine["DeviceID"], "dev-1");
    EXPECT_EQ(mine["PlayerBan"], "False");
    EXPECT_EQ(op.ReadOnlyData(other.id).count("DeviceID"), 0u);
    auto logs = op.CloudLog();
    // `AddLog` was called three times, but the call without text and the one with 20000 characters
    // left no entry.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].text, "epic pet 7");
    EXPECT_EQ(logs[0].playFabId, me.id);
}

TEST_F(DataTest, TitleDataTimeAndStatistics) {
    server::Operator op(DbFile());
    op.SetTitleData("LatestVersion", "1.0.1");
    op.SetTitleData("ServerState", "True");
    auto all = Call("/Client/GetTitleData", json::object(), me.ticket);
    EXPECT_EQ(all.Data()["Data"]["LatestVersion"], "1.0.1");
    EXPECT_EQ(all.Data()["Data"].size(), 2u);
    EXPECT_EQ(Call("/Client/GetTitleData", json{{"Keys", {"ServerState"}}}, me.ticket).Data()["Data"].size(), 1u);

    clock->Set(1475247600000);  // 2016-09-30T15:00:00Z
    EXPECT_EQ(Call("/Client/GetTime", json::object(), me.ticket).Data()["Time"], "2016-09-30T15:00:00.000Z");
    op.ShiftClock(3600);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), me.ticket).Data()["Time"], "2016-09-30T16:00:00.000Z");
    // Shifts add up: 3600 - 7200 leaves -3600 seconds, so the time is an hour before 15:00, not
    // two.
    op.ShiftClock(-7200);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), me.ticket).Data()["Time"], "2016-09-30T14:00:00.000Z");
    op.ResetClock();
    // The service itself is asked here, which shows that a reset made through the operator reaches
    // it while it runs.
    EXPECT_EQ(service->NowMs(), 1475247600000);

    auto other = Register("other@example.com", "", "secret1", "Other");
    EXPECT_EQ(Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 12}}}}},
                   me.ticket)
                  .status,
              200);
    Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 30}}}}},
         other.ticket);
    Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 14}}}}},
         me.ticket);
    // The highest value comes first: `other` with 30, then `me` with 14, whose second report
    // replaced the 12.
    auto ranking = op.Statistics("MaxStage");
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].playFabId, other.id);
    EXPECT_EQ(ranking[0].displayName, "Other");
    EXPECT_EQ(ranking[1].value, 14);
    EXPECT_EQ(Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 1.5}}}}},
                   me.ticket)
                  .ErrorCode(),
              1000);
    // Three billion is a whole number but does not fit in a signed 32-bit value, whose maximum is
    // 2147483647.
    EXPECT_EQ(Call("/Client/UpdatePlayerStatistics",
                   json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 3000000000LL}}}}}, me.ticket)
                  .ErrorCode(),
              1000);
}

// Quotes, SQL, control-free odd text and non-ASCII go in and come out byte for byte.
TEST_F(DataTest, AwkwardTextIsStoredAndReturnedUnchanged) {
    // Serves as key, value, log text and statistic name. It neither starts nor ends with a space,
    // as trimming would change it when used as a key.
    const std::string odd = "Robert'); DROP TABLE players;-- \"q\" \\ 한글 日本語 😀 %_ \u00e9";
    const std::string email = "o'brien\";DELETE_FROM_players;--@예시.example.com";
    const std::string display = "'; DROP--한글😀\"";
    auto p = Register(email, "x'--;\"한😀", "pw'\"; --한글", display);
    ASSERT_FALSE(p.ticket.empty());
    // Logging in again proves that the odd password was taken unchanged as well.
    ASSERT_EQ(Login(email, "pw'\"; --한글").status, 200);
    auto profile = Call("/Client/GetPlayerProfile", json{{"ProfileConstraints", {{"ShowDisplayName", true}}}}, p.ticket);
    EXPECT_EQ(profile.Data()["PlayerProfile"]["DisplayName"], display);

    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{odd, odd}}}}, p.ticket).status, 200);
    // Asking for the key by name checks that a lookup matches it exactly, with "%" and "_" as
    // plain characters.
    auto data = Call("/Client/GetUserData", json{{"Keys", {odd}}}, p.ticket);
    EXPECT_EQ(data.Data()["Data"][odd]["Value"], odd);

    server::Operator op(DbFile());
    op.SetTitleData(odd, odd);
    EXPECT_EQ(Call("/Client/GetTitleData", json::object(), p.ticket).Data()["Data"][odd], odd);
    Call("/Client/ExecuteCloudScript", json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", odd}}}}, p.ticket);
    // `at(0)` throws on an empty list, so a lost entry fails the test instead of reading past the
    // end.
    EXPECT_EQ(op.CloudLog(email).at(0).text, odd);
    Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", odd}, {"Value", -5}}}}}, p.ticket);
    EXPECT_EQ(op.Statistics(odd).at(0).value, -5);
    EXPECT_EQ(op.FindPlayer(email).username, "x'--;\"한😀");
    // `me` and `p` are both still there, so none of the SQL inside the texts was executed.
    EXPECT_EQ(op.Players().size(), 2u);
}
