// What one player may store and post: user-data keys and bytes, statistic names, AddLog calls.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "server_fixture.h"
#include "server/HttpServer.h"
#include "server/ServerConfig.h"
#include "server/Db.h"
#include "server/Operator.h"

using namespace servertest;

namespace {

// Fixture with three limits small enough to reach with short literals: 3 keys, 100 bytes of user
// data and 3 statistic names for each player. Its SetUp replaces the base one instead of calling
// it, so the service has to be built here before Register can call into it.
class QuotaTest : public ServiceTest {
protected:
    Player me;
    void SetUp() override {
        // Starts from the shared test options, so limits not set here, such as the 25 statistics
        // per call, keep their defaults.
        auto o = Options();
        o.limits.maxUserDataKeysPerPlayer = 3;
        o.limits.maxUserDataBytesPerPlayer = 100;
        o.limits.maxStatisticsPerPlayer = 3;
        service = std::make_unique<server::Service>(o);
        me = Register("me@example.com");
    }
    // Sends the values under "Data", where a null value deletes its key. The answer comes back
    // unchecked, because many callers expect a refusal.
    Answer Write(const json& data) { return Call("/Client/UpdateUserData", json{{"Data", data}}, me.ticket); }
    // Returned by value: Data() refers into an Answer that is gone once this line ends.
    json Stored() { return Call("/Client/GetUserData", json::object(), me.ticket).Data(); }
    Answer Post(const json& stats) {
        return Call("/Client/UpdatePlayerStatistics", json{{"Statistics", stats}}, me.ticket);
    }
    static json Stat(const std::string& name, int value) { return json{{"StatisticName", name}, {"Value", value}}; }
};

}  // namespace

// The steps run in order on one player, so each starts from what the accepted ones before it left.
// Moving or dropping a step changes the totals noted in the later ones.
TEST_F(QuotaTest, UserDataOverTheQuotaIsRefusedWithNothingWritten) {
    // Keys and values count in UTF-8 bytes: "A" + 20 bytes, and so on.
    struct Step {
        const char* what;
        json data;
        int code;  // 0: accepted
    };
    // The totals count key and value together. With A=21 and B=21 bytes, C adds 2 and makes 44. A
    // at 81 would give 81+21+2=104, refused. B at 77 gives 21+77+2=100, just allowed. Each of the
    // two Korean letters takes 3 bytes, so B with 73 more letters is 1+73+6=80, and with A's 21
    // that is 101.
    const std::vector<Step> steps = {
        {"two keys (42 bytes)", json{{"A", std::string(20, 'a')}, {"B", std::string(20, 'b')}}, 0},
        {"a fourth key", json{{"C", "c"}, {"D", "d"}}, 1147},
        {"the third key (44)", json{{"C", "c"}}, 0},
        {"more bytes than the quota (104)", json{{"A", std::string(80, 'a')}}, 1146},
        {"the same bytes again", json{{"A", std::string(20, 'x')}}, 0},
        {"up to the quota exactly (100)", json{{"B", std::string(76, 'b')}}, 0},
        {"one byte more", json{{"C", "cc"}}, 1146},
        {"a delete and a smaller value (23)", json{{"C", nullptr}, {"B", "b"}}, 0},
        {"Korean counts in bytes, not characters (101)", json{{"B", std::string(73, 'b') + "한글"}}, 1146},
        {"Korean up to the quota (100)", json{{"B", std::string(72, 'b') + "한글"}}, 0},
    };
    // Counts accepted writes only. A write of several keys raises the version by one, and a
    // refused write leaves no gap.
    int64_t version = 0;
    for (const auto& s : steps) {
        // Taken before the write, so a refused step can be compared with the exact state it met.
        const json before = Stored();
        auto a = Write(s.data);
        if (s.code == 0) {
            // Stops the test here, since the later totals depend on this write having been stored.
            ASSERT_EQ(a.status, 200) << s.what << ": " << a.body.dump();
            EXPECT_EQ(a.Data()["DataVersion"], ++version) << s.what;
        } else {
            // In these steps 1147 answers too many keys and 1146 too many bytes. The step with C
            // and D would hold only 46 bytes, so it is the key count alone that refuses it.
            EXPECT_EQ(a.ErrorCode(), s.code) << s.what << ": " << a.body.dump();
            EXPECT_NE(a.body.value("errorMessage", "").find("at most"), std::string::npos) << a.body.dump();
            // Neither the data nor its version moved.
            EXPECT_EQ(Stored(), before) << s.what;
        }
    }
    const json d = Stored()["Data"];
    // A and B remain: C was deleted by its null, and D came only in a refused write.
    EXPECT_EQ(d.size(), 2u) << d.dump();
    EXPECT_EQ(d["B"]["Value"], std::string(72, 'b') + "한글");
}

// A player already past a limit may still write as long as the total does not grow. PlayerData
// takes 10+30=40 bytes and each mail 6+28=34, so the player holds 142 bytes against a quota of
// 100.
TEST_F(QuotaTest, APlayerOverTheQuotaByTheOperatorsMailMaySaveOverAKeyButNotGrow) {
    ASSERT_EQ(Write(json{{"PlayerData", std::string(30, 'r')}}).status, 200);
    // The operator works on the database file itself, beside the running service, and its mails
    // are not held to the player's quota.
    server::Operator op(DbFile());
    op.SendMail(me.id, "Mail_1", R"({"Expiration":4102444800000})");
    op.SendMail(me.id, "Mail_2", R"({"Expiration":4102444800000})");
    op.SendMail(me.id, "Mail_3", R"({"Expiration":4102444800000})");  // 4 keys, over 3
    EXPECT_EQ(Write(json{{"PlayerData", std::string(30, 's')}}).status, 200);
    // Shrinking is accepted although the total, 20+102=122, is still over 100. One byte more than
    // that, in the next write, counts as growth and is refused.
    EXPECT_EQ(Write(json{{"PlayerData", std::string(10, 's')}}).status, 200);
    EXPECT_EQ(Write(json{{"PlayerData", std::string(11, 's')}}).ErrorCode(), 1146);
    // A fifth key is refused for the key count. Once two mails are removed, two keys and 54 bytes
    // are left, and the same write fits as the third key.
    EXPECT_EQ(Write(json{{"Other", "x"}}).ErrorCode(), 1147);
    // Taking a mail makes room again.
    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"KeysToRemove", {"Mail_1", "Mail_2"}}}, me.ticket).status, 200);
    EXPECT_EQ(Write(json{{"Other", "x"}}).status, 200);
}

// Takes the counting columns and triggers out of a filled database, then checks that a restart
// counts the rows already there. Without that count the player would seem to start from zero.
TEST_F(QuotaTest, ADatabaseFromBeforeTheQuotaHasItsPlayersTotalsCounted) {
    ASSERT_EQ(Write(json{{"A", std::string(40, 'a')}, {"B", std::string(40, 'b')}}).status, 200);
    // The service lets go of the database before its schema is changed underneath it.
    service.reset();
    {
        // The inner block closes this connection before the service opens the file again.
        server::Db db(DbFile(), server::Db::Options{});
        // The triggers go first, because SQLite refuses to drop a column that a trigger still
        // uses.
        db.Exec("DROP TRIGGER user_data_added; DROP TRIGGER user_data_changed; DROP TRIGGER user_data_removed;"
                "ALTER TABLE players DROP COLUMN data_keys; ALTER TABLE players DROP COLUMN data_bytes;");
    }
    auto o = Options();
    o.limits.maxUserDataBytesPerPlayer = 100;
    Restart(o);
    // A and B hold 41 bytes each, 82 together. C with 21 would make 103 and is refused; with 11 it
    // makes 93 and fits.
    EXPECT_EQ(Write(json{{"C", std::string(20, 'c')}}).ErrorCode(), 1146);
    EXPECT_EQ(Write(json{{"C", std::string(10, 'c')}}).status, 200);
}

// A call is stored whole or not at all. Only names new to the player use up the quota, so values
// of known names can be posted at the limit.
TEST_F(QuotaTest, StatisticsArePostedWithinTheirCapsOrNotAtAll) {
    ASSERT_EQ(Post(json::array({Stat("S1", 1), Stat("S2", 2)})).status, 200);
    // A new name past the player's quota refuses the whole call.
    auto a = Post(json::array({Stat("S1", 10), Stat("S3", 3), Stat("S4", 4)}));
    // Two known names and two new ones would make four, over the limit of 3.
    EXPECT_EQ(a.ErrorCode(), 1000) << a.body.dump();
    server::Operator op(DbFile());
    // S1 came first in the refused call and would have fitted alone. Its old value shows that
    // nothing of the call was kept.
    EXPECT_EQ(op.Statistics("S1").at(0).value, 1);
    EXPECT_TRUE(op.Statistics("S3").empty());
    ASSERT_EQ(Post(json::array({Stat("S3", 3)})).status, 200);
    ASSERT_EQ(Post(json::array({Stat("S1", 11), Stat("S2", 12), Stat("S3", 13)})).status, 200);
    EXPECT_EQ(op.Statistics("S1").at(0).value, 11);

    // More entries in one call than the cap (25 by default) are refused before anything is read.
    json many = json::array();
    // All 26 entries carry one name the player has, so the cap per call is what refuses them and
    // not the quota of names.
    for (int i = 0; i < 26; ++i) many.push_back(Stat("S1", i));
    a = Post(many);
    EXPECT_EQ(a.ErrorCode(), 1000);
    EXPECT_NE(a.body.dump().find("at most 25 statistics"), std::string::npos) << a.body.dump();
    many.erase(many.begin());
    EXPECT_EQ(Post(many).status, 200) << "25 entries of names the player has";
}

// The clock moves only when told to, so the 30 calls share one moment and the waiting times come
// out exact.
TEST_F(QuotaTest, AddLogIsLimitedPerPlayerAndWindow) {
    auto other = Register("other@example.com");
    auto addLog = [&](const Player& p, const std::string& text) {
        return Call("/Client/ExecuteCloudScript", json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", text}}}},
                    p.ticket);
    };
    for (int i = 0; i < 30; ++i) ASSERT_EQ(addLog(me, "line " + std::to_string(i)).status, 200) << i;
    clock->AdvanceSeconds(20);
    auto refused = addLog(me, "one too many");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.ErrorCode(), 1199);
    // The window began with the first call. At 20 seconds 40 remain, so it lasts 60 seconds.
    EXPECT_EQ(refused.body["retryAfterSeconds"], 40);
    // The same wait is also carried outside the JSON, in the reply's own field.
    EXPECT_EQ(refused.reply.retryAfterSeconds, 40);
    EXPECT_EQ(addLog(other, "mine").status, 200) << "another player has a window of its own";
    server::Operator op(DbFile());
    // The refused line was not logged, and the other player's line is not counted here.
    EXPECT_EQ(op.CloudLog(me.id).size(), 30u);
    // 20+40 reaches the 60 seconds exactly, and the next call is already in a new window.
    clock->AdvanceSeconds(40);
    EXPECT_EQ(addLog(me, "next window").status, 200);
    EXPECT_EQ(op.CloudLog(me.id).back().text, "next window");
}

// Runs without a service or database: the settings are applied straight to the two structs, which
// are changed in place.
TEST(QuotaConfig, TheQuotasAreSettingsAndTheReadmeListsEverySetting) {
    server::Limits limits;
    server::HttpServerOptions http;
    server::ApplyServerLimits(json{{"MaxUserDataKeysPerPlayer", 7},
                                   {"MaxUserDataBytesPerPlayer", 5000},
                                   {"MaxStatisticsPerWrite", 3},
                                   {"MaxStatisticsPerPlayer", 4},
                                   {"AddLogsPerWindow", 5},
                                   {"AddLogWindowSeconds", 6}},
                              limits, http);
    EXPECT_EQ(limits.maxUserDataKeysPerPlayer, 7);
    EXPECT_EQ(limits.maxUserDataBytesPerPlayer, 5000u);
    EXPECT_EQ(limits.maxStatisticsPerWrite, 3);
    EXPECT_EQ(limits.maxStatisticsPerPlayer, 4);
    EXPECT_EQ(limits.addLogsPerWindow, 5);
    EXPECT_EQ(limits.addLogWindowSeconds, 6);
    // Zero is refused as a setting and does not mean unlimited here.
    EXPECT_THROW(server::ApplyServerLimits(json{{"MaxStatisticsPerWrite", 0}}, limits, http), std::runtime_error);

    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/../README.md");
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each key is looked for with its backticks, so a longer name that contains it does not count
    // as a mention.
    for (const auto& key : server::ServerLimitKeys())
        EXPECT_NE(readme.find("`" + key + "`"), std::string::npos) << key << " is missing from the README";
}

namespace {

// While it lives, no file of this process may grow past the size the database's files have now:
// the disk is full as far as the server can tell.
class FullDisk {
public:
    // The database has to exist already, as its present size sets the limit. The signal is ignored
    // before the limit is set, so no write meets the limit while the signal could still end the
    // process.
    explicit FullDisk(const std::filesystem::path& db) {
        savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // One limit holds for every file of the process, so the largest of the three is taken.
        // Writes inside that size still work; only growth beyond it fails.
        rlim_t largest = 0;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ec;
            auto size = std::filesystem::file_size(db.string() + suffix, ec);
            // A side file that does not exist reports an error code and is skipped.
            if (!ec) largest = std::max<rlim_t>(largest, size);
        }
        rlimit full = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        full.rlim_cur = largest;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace

// A login has to work when nothing can be written, and the tokens it hands out have to be good
// both then and after space returns.
TEST_F(ServiceTest, LoggingInNeedsNoFreeDiskSpace) {
    auto me = Register("me@example.com", "", "secret1");
    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"PlayerData", "{\"nPlayerLevel\":3}"}}}}, me.ticket).status, 200);
    std::string ticket, entityToken;
    {
        // The limit ends with this block, also when an ASSERT leaves the test early.
        FullDisk full(DbFile());
        // The disk refuses a save...
        auto save = Call("/Client/UpdateUserData", json{{"Data", {{"Big", std::string(200000, 'x')}}}}, me.ticket);
        // Had this save gone through, the login below would prove nothing about a full disk.
        ASSERT_NE(save.status, 200) << "the disk did not fill";
        EXPECT_EQ(save.ErrorCode(), 1123);
        // ...but not a login, whose ticket and entity token then work.
        auto login = Login("me@example.com", "secret1");
        ASSERT_EQ(login.status, 200) << login.body.dump();
        ticket = login.Data()["SessionTicket"];
        entityToken = login.Data()["EntityToken"]["EntityToken"];
        auto read = Call("/Client/GetUserData", json{{"Keys", {"PlayerData"}}}, ticket);
        ASSERT_EQ(read.status, 200) << read.body.dump();
        EXPECT_EQ(read.Data()["Data"]["PlayerData"]["Value"], "{\"nPlayerLevel\":3}");
        EXPECT_EQ(Call("/Inventory/GetInventoryItems", json{{"Count", 10}}, "", entityToken).status, 200);
        // A wrong password is still wrong.
        EXPECT_EQ(Login("me@example.com", "secret2").ErrorCode(), 1142);
    }
    // Space again: the same login saves, and its ticket expires as any other.
    EXPECT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"Big", std::string(200000, 'x')}}}}, ticket).status, 200);
    // One day after the login its ticket is refused, although it was issued while the disk was
    // full.
    clock->AdvanceSeconds(86400);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), ticket).ErrorCode(), 1074);
}

// With a cap of 3, a new login pushes out the player's oldest, tickets and entity tokens alike.
TEST_F(ServiceTest, OnlyAPlayersNewestLoginsStayValid) {
    auto o = Options();
    o.limits.maxSessionsPerPlayer = 3;
    Restart(o);
    Register("me@example.com", "", "secret1");
    auto other = Register("other@example.com", "", "secret1");
    std::vector<std::pair<std::string, std::string>> logins;  // ticket, entity token
    for (int i = 0; i < 5; ++i) {
        auto a = Login("me@example.com", "secret1");
        ASSERT_EQ(a.status, 200);
        logins.emplace_back(a.Data()["SessionTicket"], a.Data()["EntityToken"]["EntityToken"]);
        // Each login gets a later time, so which ones are the newest is beyond doubt.
        clock->AdvanceSeconds(1);
    }
    for (size_t i = 0; i < logins.size(); ++i) {
        // Five logins with a cap of 3 leave those at index 2, 3 and 4.
        const bool valid = i >= 2;
        EXPECT_EQ(Call("/Client/GetTime", json::object(), logins[i].first).status, valid ? 200 : 401) << i;
        EXPECT_EQ(Call("/Inventory/GetInventoryItems", json{{"Count", 10}}, "", logins[i].second).status,
                  valid ? 200 : 401)
            << i;
    }
    // Reads the table itself, to show that the rows of ended logins are deleted and not merely
    // refused.
    server::Db db(DbFile(), server::Db::Options{});
    auto st = db.Prepare("SELECT count(*) FROM tokens");
    ASSERT_TRUE(st.Step());
    // Three logins of each kind for me (the sign-up's went first), the sign-up's two for the other.
    EXPECT_EQ(st.Int(0), 3 * 2 + 2);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), other.ticket).status, 200);
}
