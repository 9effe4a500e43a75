// game-server as its own process: serve, operator commands beside it, and a clean stop.
#include <httplib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "server_fixture.h"
#include "server/Db.h"
#include "support/server_process.h"

using namespace servertest;

namespace {

const std::filesystem::path kBinary = testsupport::ServerProcess::Binary();

// Runs the real binary on a scratch folder that holds its database, configuration and settings. A
// test writes the configuration first, then calls `Serve`, since a running server is not told of
// later changes. `server` is declared after `dir` and so is destroyed before the folder it works
// in.
class GameServerProcess : public ::testing::Test {
protected:
    ScratchDir dir;
    testsupport::ServerProcess server;

    void SetUp() override {
        // A skip in `SetUp` keeps the test body from running, so a build without the binary
        // reports skipped tests, not failures.
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "game-server is not built at " << kBinary;
        WriteConfig(json::object());
    }

    // Replaces the file completely. Empty limits and a null aggregation leave their sections out,
    // so the server uses its defaults for them. The stream is a temporary, closed at the end of
    // its statement, so the file is complete before a server starts.
    void WriteConfig(const json& limits, const json& aggregation = nullptr) {
        json config{{"TitleId", kTitle}, {"CurrencyID", {kGold}}};
        if (!limits.empty()) config["ServerLimits"] = limits;
        if (!aggregation.is_null()) config["StatisticAggregation"] = aggregation;
        std::ofstream(dir.Path() / "config.json") << config.dump();
    }

    std::string Db() const { return (dir.Path() / "server.db").string(); }

    // Starts `game-server serve` on a free port with its own settings folders.
    void Serve(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--db", Db(), "--config", (dir.Path() / "config.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Port 0 lets the system pick a free one, read later through `server.port()`. The XDG
        // folders point into the scratch folder, which keeps the settings of whoever runs the
        // tests out of play.
        server.Start(0, args, {{"XDG_CONFIG_HOME", (dir.Path() / "config-home").string()},
                               {"XDG_DATA_HOME", (dir.Path() / "data-home").string()}});
    }

    // Runs the same binary as a second process on the same database and returns its exit code.
    // Arguments are put in single quotes for the shell, so they must not contain one themselves.
    // Output is discarded.
    int Operator(std::vector<std::string> args) {
        std::string cmd = kBinary.string();
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " --db '" + Db() + "' > /dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }

    // Opens a new connection per request. The result is empty when no answer came, so it has to be
    // checked before it is dereferenced; a server that hangs shows up this way after five seconds.
    httplib::Result Post(const std::string& route, const json& body, httplib::Headers headers = {}) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(std::chrono::seconds(5));
        return c.Post(route.c_str(), headers, body.dump(), "application/json");
    }

    int StopAndWait() { return server.StopAndWait(); }
};

}  // namespace

TEST_F(GameServerProcess, ServesTakesOperatorCommandsWhileRunningAndStopsCleanly) {
    std::filesystem::path keyFile = dir.Path() / "secret.key";
    {
        // The inner block closes the stream, so the key is on disk before the server reads it. The
        // line break after it is not part of the key: the header below is sent without one and is
        // accepted.
        std::ofstream k(keyFile);
        k << kSecret << "\n";
    }
    ::chmod(keyFile.c_str(), 0600);
    Serve({"--secret-key-file", keyFile.string()});

    auto reg = Post("/Client/RegisterPlayFabUser",
                    json{{"TitleId", kTitle}, {"Email", "me@example.com"}, {"Username", "meuser"}, {"Password", "secret1"}});
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->status, 200) << reg->body;
    json data = json::parse(reg->body)["data"];
    std::string ticket = data["SessionTicket"];

    // The fault is added by another process while the server runs. It applies once: the next
    // request gets 1123, and the one after it succeeds.
    EXPECT_EQ(Operator({"fault", "add", "--route", "/Client/GetTime", "--error", "1123"}), 0);
    auto faulted = Post("/Client/GetTime", json::object(), {{"X-Authorization", ticket}});
    ASSERT_TRUE(faulted);
    EXPECT_EQ(json::parse(faulted->body)["errorCode"], 1123);
    EXPECT_EQ(Post("/Client/GetTime", json::object(), {{"X-Authorization", ticket}})->status, 200);

    // The same body is sent without the key and then with it, so the key alone makes the
    // difference.
    json lift{{"PlayFabId", data["PlayFabId"]}, {"Data", {{"PlayerBan", "False"}}}};
    EXPECT_EQ(json::parse(Post("/Server/UpdateUserReadOnlyData", lift)->body)["errorCode"], 1089);
    EXPECT_EQ(Post("/Server/UpdateUserReadOnlyData", lift, {{"X-SecretKey", kSecret}})->status, 200);

    // Exit code 0 means the server ended in an orderly way after being asked to stop.
    EXPECT_EQ(StopAndWait(), 0);
}

TEST_F(GameServerProcess, WithoutAKeyFileTheServerRoutesAreRefused) {
    Serve({});
    auto r = Post("/Server/UpdateUserReadOnlyData", json{{"PlayFabId", "X"}, {"Data", json::object()}},
                  {{"X-SecretKey", kSecret}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(json::parse(r->body)["errorCode"], 1089);
    EXPECT_EQ(StopAndWait(), 0);
}

TEST_F(GameServerProcess, TheConfigurationsLimitsAreApplied) {
    // A limit of two, well below the default, so the refusal of three keys can only come from the
    // file.
    WriteConfig(json{{"MaxKeysPerWrite", 2}});
    Serve({});
    auto reg = Post("/Client/RegisterPlayFabUser",
                    json{{"TitleId", kTitle}, {"Email", "me@example.com"}, {"Username", "meuser"}, {"Password", "secret1"}});
    ASSERT_TRUE(reg);
    httplib::Headers auth{{"X-Authorization", json::parse(reg->body)["data"]["SessionTicket"].get<std::string>()}};
    EXPECT_EQ(Post("/Client/UpdateUserData", json{{"Data", {{"A", "1"}, {"B", "2"}}}}, auth)->status, 200);
    EXPECT_EQ(json::parse(Post("/Client/UpdateUserData", json{{"Data", {{"A", "1"}, {"B", "2"}, {"C", "3"}}}}, auth)->body)
                  .value("errorCode", 0),
              1147);
    EXPECT_EQ(StopAndWait(), 0);

    // A mistyped limit or aggregation stops the server before it serves anything.
    struct Mistake {
        json limits, aggregation;
        const char* named;
    };
    const Mistake mistakes[] = {
        {json{{"MaxKeysPerWrites", 2}}, nullptr, "\"MaxKeysPerWrites\""},
        {json::object(), json{{"MaxStage", "Highest"}}, "\"StatisticAggregation\".\"MaxStage\""},
    };
    for (const auto& m : mistakes) {
        WriteConfig(m.limits, m.aggregation);
        // Error output is joined to standard output because `popen` passes on only the latter. The
        // read loop runs until the process closes its output, so a server that accepted the
        // mistake and kept serving would hold the test here.
        std::string cmd = kBinary.string() + " serve --listen 127.0.0.1:0 --db '" + Db() + "' --config '" +
                          (dir.Path() / "config.json").string() + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[512] = {};
        std::string text;
        while (::fgets(line, sizeof line, p)) text += line;
        EXPECT_EQ(WEXITSTATUS(::pclose(p)), 1) << m.named;
        EXPECT_NE(text.find(m.named), std::string::npos) << text;
    }
}

TEST_F(GameServerProcess, TheConfigurationsAggregationIsApplied) {
    WriteConfig(json::object(), json{{"MaxStage", "Max"}});
    Serve({});
    auto reg = Post("/Client/RegisterPlayFabUser",
                    json{{"TitleId", kTitle}, {"Email", "me@example.com"}, {"Username", "meuser"}, {"Password", "secret1"}});
    ASSERT_TRUE(reg);
    httplib::Headers auth{{"X-Authorization", json::parse(reg->body)["data"]["SessionTicket"].get<std::string>()}};
    // The largest value comes first: under "Max" the result stays 100, whereas keeping the latest
    // would give 70 and a sum 220.
    for (int stage : {100, 50, 70})
        ASSERT_EQ(Post("/Client/UpdatePlayerStatistics",
                       json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", stage}}}}}, auth)
                      ->status,
                  200);
    EXPECT_EQ(StopAndWait(), 0);
    // Reads the table directly once the server has stopped, so the check does not depend on any
    // route.
    server::Db db(Db(), server::Db::Options{});
    auto st = db.Prepare("SELECT value FROM statistics WHERE name = 'MaxStage'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 100);
}

// Killed in the middle of saves, the server loses none it acknowledged.
TEST_F(GameServerProcess, AcknowledgedSavesSurviveAKillDuringSaves) {
    // Each writer saves one and the same key as fast as it can, which the usual rate limit would
    // soon stop.
    WriteConfig(json{{"KeyWritesPerWindow", 1000000}});
    constexpr int kWriters = 8;
    std::string ticket;
    // Holds the last number confirmed per writer, -1 for none, so numbering starts at 0. It lives
    // across the cycles. Each thread touches only its own element, and the main thread reads them
    // after the join, so no lock is needed.
    std::vector<int64_t> acknowledged(kWriters, -1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        Serve({});
        // Registration happens in the first cycle only. Later ones reuse the ticket, so the
        // account too must have survived the kill.
        if (ticket.empty()) {
            auto reg = Post("/Client/RegisterPlayFabUser", json{{"TitleId", kTitle},
                                                                {"Email", "me@example.com"},
                                                                {"Username", "meuser"},
                                                                {"Password", "secret1"}});
            ASSERT_TRUE(reg);
            ticket = json::parse(reg->body)["data"]["SessionTicket"];
        }
        std::atomic<int> saves{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", server.port());
                c.set_keep_alive(true);
                c.set_read_timeout(std::chrono::seconds(5));
                // Goes on after the last confirmed number. If the save after it had landed
                // unconfirmed before the kill, the same number is written again, which does no
                // harm.
                for (int64_t n = acknowledged[w] + 1;; ++n) {
                    // The number is followed by 2000 dots, which make each save larger.
                    json body{{"Data", {{"Slot" + std::to_string(w), std::to_string(n) + std::string(2000, '.')}}}};
                    auto r = c.Post("/Client/UpdateUserData", {{"X-Authorization", ticket}}, body.dump(), "application/json");
                    if (!r || r->status != 200) return;  // the server is gone
                    // Set only after a 200, so the element never claims a save the server did not
                    // confirm.
                    acknowledged[w] = n;
                    ++saves;
                }
            });
        while (saves < 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The writers are still sending at this point, so the kill falls among running saves. They
        // end by themselves when their next request fails.
        server.Kill();
        for (auto& t : writers) t.join();

        server::Db db(Db(), server::Db::Options{});
        for (int w = 0; w < kWriters; ++w) {
            auto st = db.Prepare("SELECT value FROM user_data WHERE kind = 0 AND key = ?1");
            st.Bind(1, "Slot" + std::to_string(w));
            ASSERT_TRUE(st.Step()) << "cycle " << cycle << ", writer " << w;
            // `stoll` stops at the first dot, so "57...." gives 57.
            const int64_t stored = std::stoll(st.Text(0));
            // A save may land without its answer reaching the client, never the other way round.
            EXPECT_GE(stored, acknowledged[w]) << "cycle " << cycle << ", writer " << w;
            // A writer sends its next save only after the last was answered, so at most one is
            // open. With 41 confirmed and 42 on its way at the kill, 41 and 42 are both right, 40
            // is a lost save and 43 cannot occur.
            EXPECT_LE(stored, acknowledged[w] + 1) << "cycle " << cycle << ", writer " << w;
        }
    }
}
