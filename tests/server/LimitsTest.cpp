// Hostile bodies and the limits on keys, inventory writes, device bindings and private flags.
#include "server_fixture.h"
#include "server/Db.h"
#include "server/HttpServer.h"
#include "server/Operator.h"
#include "server/ServerConfig.h"

using namespace servertest;

namespace {

// {"X": [[...]]} with the object itself counted: `depth` levels in all.
std::string NestedBody(size_t depth, const std::string& head = "\"X\":") {
    return "{" + head + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

class LimitsTest : public ServiceTest {
protected:
    Player me;
    void SetUp() override {
        ServiceTest::SetUp();
        me = Register("me@example.com");
    }
    server::Headers AuthHeaders() const {
        return {{"Content-Type", "application/json"},
                {"X-Authorization", me.ticket},
                {"X-EntityToken", me.entityToken},
                {"X-SecretKey", kSecret}};
    }
    Answer Grant(const Player& p, int amount) {
        return Call("/Inventory/AddInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", amount}}, "",
                    p.entityToken);
    }
    Answer BindDevice(const std::string& device) {
        return Call("/Client/ExecuteCloudScript",
                    json{{"FunctionName", "BindDevice"}, {"FunctionParameter", {{"DeviceId", device}}}}, me.ticket);
    }
    // Restarts with the limits of a real deployment (the test options raise the inventory one).
    void RestartWithDefaultLimits() {
        auto o = Options();
        o.limits = server::Limits{};
        Restart(o);
    }
};

}  // namespace

TEST_F(LimitsTest, ADeepBodyIsRefusedOnEveryRouteBeforeAnythingWalksIt) {
    for (const auto& route : server::Service::Routes()) {
        auto a = Raw(route, NestedBody(server::kMaxBodyNesting + 1), AuthHeaders());
        EXPECT_EQ(a.status, 400) << route;
        EXPECT_EQ(a.ErrorCode(), 1000) << route;
        EXPECT_NE(a.body.value("errorMessage", "").find("deeper than 64"), std::string::npos) << a.body.dump();
    }
    // The body that overflowed the stack: a cloud-function argument 65,000 arrays deep (131 KB).
    const std::string deep = "{\"FunctionName\":\"AddLog\",\"FunctionParameter\":" + std::string(65000, '[') +
                             std::string(65000, ']') + "}";
    EXPECT_EQ(Raw("/Client/ExecuteCloudScript", deep, AuthHeaders()).ErrorCode(), 1000);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), me.ticket).status, 200);
}

TEST_F(LimitsTest, NestingAtTheLimitPassesAndBracketsInsideStringsDoNotCount) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"64 levels", NestedBody(64), 200},
        {"65 levels", NestedBody(65), 400},
        {"brackets in a string", "{\"X\":\"" + std::string(500, '[') + "\"}", 200},
        {"escaped quote before brackets", "{\"X\":\"\\\"" + std::string(500, '{') + "\"}", 200},
        {"65 levels after a string", "{\"S\":\"]]]]\"," + NestedBody(65).substr(1), 400},
    };
    for (const auto& c : cases) EXPECT_EQ(Raw("/Client/GetTime", c.body, AuthHeaders()).status, c.status) << c.name;
}

TEST_F(LimitsTest, AReadNamesAtMostAHundredKeys) {
    auto keys = [](int n) {
        json k = json::array();
        for (int i = 0; i < n; ++i) k.push_back("K" + std::to_string(i));
        return k;
    };
    for (const char* route : {"/Client/GetUserData", "/Client/GetUserReadOnlyData", "/Client/GetTitleData"}) {
        EXPECT_EQ(Call(route, json{{"Keys", keys(100)}}, me.ticket).status, 200) << route;
        auto over = Call(route, json{{"Keys", keys(101)}}, me.ticket);
        EXPECT_EQ(over.ErrorCode(), 1000) << route;
        EXPECT_TRUE(over.body["errorDetails"].contains("Keys")) << over.body.dump();
    }
}

TEST_F(LimitsTest, InventoryWritesAreThrottledAtThirtyPerNinetySecondsPerPlayer) {
    RestartWithDefaultLimits();
    auto other = Register("other@example.com");
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Grant(me, 1000000).status, 200) << i;
    auto refused = Grant(me, 1000000);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.ErrorCode(), 1199);
    EXPECT_EQ(refused.body["retryAfterSeconds"], 90);
    EXPECT_EQ(refused.reply.retryAfterSeconds, 90);
    // A subtraction is a write too, and the refusal changed nothing.
    EXPECT_EQ(Call("/Inventory/SubtractInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", 1}}, "",
                   me.entityToken)
                  .ErrorCode(),
              1199);
    EXPECT_EQ(Balance(me, kGold), 30000000);
    // Reads are not writes; another player has a window of its own.
    EXPECT_EQ(Grant(other, 5).status, 200);

    clock->AdvanceSeconds(89);
    EXPECT_EQ(Grant(me, 1).body["retryAfterSeconds"], 1);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(Grant(me, 1).status, 200);
    EXPECT_EQ(Balance(me, kGold), 30000001);
}

TEST_F(LimitsTest, BindingADeviceCountsAgainstTheKeysWriteLimit) {
    for (int i = 0; i < 15; ++i) ASSERT_EQ(BindDevice("dev-" + std::to_string(i)).status, 200);
    EXPECT_EQ(BindDevice("dev-15").ErrorCode(), 1287);
    server::Operator op(DbFile());
    EXPECT_EQ(op.ReadOnlyData(me.id)["DeviceID"], "dev-14");
    clock->AdvanceSeconds(15);
    EXPECT_EQ(BindDevice("dev-16").status, 200);
    EXPECT_EQ(op.ReadOnlyData(me.id)["DeviceID"], "dev-16");
}

TEST_F(LimitsTest, TheAccessFlagsAndTheDeviceBindingArePrivate) {
    auto other = Register("other@example.com");
    ASSERT_EQ(BindDevice("my-device").status, 200);
    server::Operator op(DbFile());
    op.SetAccessFlags(me.id, true, false);
    // Even a trusted server's write asking for Public keeps these keys private.
    ASSERT_EQ(Call("/Server/UpdateUserReadOnlyData",
                   json{{"PlayFabId", me.id}, {"Data", {{"PlayerBan", "False"}, {"Badge", "gold"}}}, {"Permission", "Public"}},
                   "", "", kSecret)
                  .status,
              200);

    auto seen = Call("/Client/GetUserReadOnlyData", json{{"PlayFabId", me.id}}, other.ticket).Data()["Data"];
    // Another player sees the public key only.
    EXPECT_EQ(seen.size(), 1u) << seen.dump();
    EXPECT_TRUE(seen.contains("Badge")) << seen.dump();
    auto mine = Call("/Client/GetUserReadOnlyData", json::object(), me.ticket).Data()["Data"];
    for (const char* key : {"DeviceID", "PlayerAccess", "PlayerBan"}) {
        ASSERT_TRUE(mine.contains(key)) << key;
        EXPECT_EQ(mine[key]["Permission"], "Private") << key;
    }
    EXPECT_EQ(mine["DeviceID"]["Value"], "my-device");
}

TEST_F(LimitsTest, ADatabaseWithPublicFlagsIsMadePrivateWhenOpened) {
    service.reset();
    {
        server::Db db(DbFile(), server::Db::Options{});
        db.Exec("UPDATE user_data SET permission = 'Public' WHERE kind = 1");
        db.Exec("DELETE FROM server_state WHERE key = 'private_flags'");
    }
    Restart(Options());
    auto other = Register("other@example.com");
    EXPECT_TRUE(Call("/Client/GetUserReadOnlyData", json{{"PlayFabId", me.id}}, other.ticket).Data()["Data"].empty());
}

TEST_F(LimitsTest, MailAndThePlayerRecordAreHiddenFromOtherPlayersAlsoInAnOldDatabase) {
    auto other = Register("other@example.com");
    auto othersView = [&] {
        return Call("/Client/GetUserData", json{{"PlayFabId", me.id}}, other.ticket).Data()["Data"];
    };
    server::Operator(DbFile()).SendMail(me.id, "Mail_gift", R"({"Title":"Gift","Expiration":4102444800000})");
    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"Badge", "gold"}}}, {"Permission", "Public"}}, me.ticket).status,
              200);
    auto seen = othersView();
    EXPECT_EQ(seen.size(), 1u) << seen.dump();
    EXPECT_TRUE(seen.contains("Badge")) << seen.dump();
    auto mine = Call("/Client/GetUserData", json::object(), me.ticket).Data()["Data"];
    EXPECT_EQ(mine["Mail_gift"]["Permission"], "Private");

    // A database written when mail and the game's record were public.
    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"PlayerData", "{\"strDeviceId\":\"dev\"}"}}}, {"Permission", "Public"}},
                   me.ticket)
                  .status,
              200);
    service.reset();
    {
        server::Db db(DbFile(), server::Db::Options{});
        db.Exec("UPDATE user_data SET permission = 'Public' WHERE kind = 0");
        db.Exec("DELETE FROM server_state WHERE key = 'private_mail_and_record'");
    }
    Restart(Options());
    seen = othersView();
    EXPECT_EQ(seen.size(), 1u) << seen.dump();
    EXPECT_TRUE(seen.contains("Badge")) << "other public keys stay public: " << seen.dump();
}

TEST(ServerLimitsConfig, ReadsEveryKeyAndRefusesMistakes) {
    server::Limits limits;
    server::HttpServerOptions http;
    server::ApplyServerLimits(json{{"MaxValueBytes", 500000},
                                   {"KeyWritesPerWindow", 20},
                                   {"KeyWriteWindowSeconds", 30},
                                   {"InventoryWritesPerWindow", 10},
                                   {"FailedLoginsPerAccount", 3},
                                   {"ConcurrentPasswordHashes", 0},
                                   {"MaxConnectionsPerAddress", 0},
                                   {"RequestTimeoutSeconds", 4},
                                   {"TrustForwardedFor", true}},
                              limits, http);
    EXPECT_EQ(limits.maxValueBytes, 500000u);
    EXPECT_EQ(limits.keyWritesPerWindow, 20);
    EXPECT_EQ(limits.keyWriteWindowSeconds, 30);
    EXPECT_EQ(limits.inventoryWritesPerWindow, 10);
    EXPECT_EQ(limits.failedLoginsPerAccount, 3);
    EXPECT_EQ(limits.maxKeysPerWrite, 10) << "a key not named keeps its default";
    EXPECT_EQ(http.maxConnectionsPerAddress, 0);
    EXPECT_EQ(http.requestTimeoutSeconds, 4);
    EXPECT_TRUE(http.trustForwardedFor);

    struct Bad {
        json config;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {json{{"MaxValueByte", 5}}, "no setting \"MaxValueByte\""},
        {json{{"MaxValueBytes", "5"}}, "must be a whole number"},
        {json{{"KeyWritesPerWindow", 0}}, "between 1 and"},
        {json{{"Workers", 1.5}}, "must be a whole number"},
        {json{{"TrustForwardedFor", 1}}, "true or false"},
        {json::array(), "must be an object"},
    };
    for (const auto& b : bad) {
        try {
            server::ApplyServerLimits(b.config, limits, http);
            ADD_FAILURE() << b.config.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

TEST(ServerLimitsConfig, ReadsTheSignUpAndBytesInFlightSettings) {
    server::Limits limits;
    server::HttpServerOptions http;
    EXPECT_EQ(limits.signUpsPerAddress, 10);
    EXPECT_EQ(limits.signUpWindowSeconds, 60);
    EXPECT_EQ(http.maxBytesInFlightPerAddress, 8u << 20);
    EXPECT_EQ(http.maxBytesInFlight, 128u << 20);
    server::ApplyServerLimits(json{{"SignUpsPerAddress", 3},
                                   {"SignUpWindowSeconds", 600},
                                   {"MaxBytesInFlightPerAddress", 0},
                                   {"MaxBytesInFlight", 5000000000LL}},
                              limits, http);
    EXPECT_EQ(limits.signUpsPerAddress, 3);
    EXPECT_EQ(limits.signUpWindowSeconds, 600);
    EXPECT_EQ(http.maxBytesInFlightPerAddress, 0u);
    EXPECT_EQ(http.maxBytesInFlight, 5000000000u);
    try {
        server::ApplyServerLimits(json{{"SignUpsPerAddress", 0}}, limits, http);
        ADD_FAILURE() << "no sign-ups at all was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("between 1 and"), std::string::npos) << e.what();
    }
}
