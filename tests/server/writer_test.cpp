// One writer for every write: concurrent saves never meet a busy database, and the saves waiting
// together commit in one transaction.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server_fixture.h"
#include "server/Db.h"
#include "server/Writer.h"

using namespace servertest;

namespace {

// A database of the tests' own: commits need not reach the disk to show their order.
std::unique_ptr<server::Db> OpenWithoutSync(const std::filesystem::path& file) {
    server::Db::Options o;
    o.synchronousFull = false;
    return std::make_unique<server::Db>(file, o);
}

// A player record of about the game's size (28.5 KB).
std::string Record(int version) {
    json r = json::object();
    for (int i = 0; i < 704; ++i) r["member" + std::to_string(i)] = "value-" + std::to_string(i * 7919 + version) + "-xxxxxxxxxxxx";
    return r.dump();
}

}  // namespace

TEST_F(ServiceTest, SixtyFourPlayersSavingAtOnceAreAllAcknowledged) {
    constexpr int kPlayers = 64, kSaves = 10;
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) players.push_back(Register("p" + std::to_string(i) + "@example.com"));
    std::atomic<int> ok{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            for (int s = 0; s < kSaves; ++s) {
                auto a = Call("/Client/UpdateUserData", json{{"Data", {{"PlayerData", Record(s)}}}}, players[i].ticket);
                if (a.status == 200) {
                    ++ok;
                } else {
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(a.body.dump());
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), kPlayers * kSaves);
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (const auto& p : players) {
        auto d = Call("/Client/GetUserData", json::object(), p.ticket).Data();
        EXPECT_EQ(d["DataVersion"], kSaves);
        EXPECT_EQ(d["Data"]["PlayerData"]["Value"], Record(kSaves - 1));
    }
    const auto stats = service->GetStats();
    EXPECT_LT(stats.writeCommits, stats.writeJobs) << "saves that waited together share a commit";
    EXPECT_LE(stats.readConnections, static_cast<size_t>(kPlayers + 1)) << "one reading connection per request at once";
}

TEST(Writer, AFailedJobUndoesOnlyItselfInASharedTransaction) {
    ScratchDir dir;
    const auto file = dir.Path() / "writer.db";
    auto open = [&] { return OpenWithoutSync(file); };
    open()->Exec("CREATE TABLE t(k TEXT PRIMARY KEY)");
    server::Writer writer(open());
    auto insert = [](const char* key) {
        return [key](server::Db& db) { db.Prepare("INSERT INTO t(k) VALUES(?1)").Bind(1, key).Run(); };
    };
    // The first job holds the writer while three more queue behind it: those three share a batch.
    std::thread first([&] {
        writer.Run([&](server::Db& db) {
            insert("first")(db);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::atomic<int> failed{0};
    std::vector<std::thread> rest;
    rest.emplace_back([&] { writer.Run(insert("a")); });
    rest.emplace_back([&] {
        try {
            writer.Run([&](server::Db& db) {
                insert("doomed")(db);
                throw std::runtime_error("refused halfway");
            });
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()) == "refused halfway") ++failed;
        }
    });
    rest.emplace_back([&] { writer.Run(insert("b")); });
    first.join();
    for (auto& t : rest) t.join();
    EXPECT_EQ(failed.load(), 1);
    EXPECT_EQ(writer.Commits(), 2u);
    EXPECT_EQ(writer.Jobs(), 4u);
    auto db = open();
    auto st = db->Prepare("SELECT group_concat(k, ',') FROM (SELECT k FROM t ORDER BY k)");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0), "a,b,first");
}

// A submitted job is answered on the writer's thread once its transaction is on disk: what it
// wrote is already visible to another connection then, and a job that threw is told its error.
TEST(Writer, ASubmittedJobIsToldAfterItsCommitWithItsOwnError) {
    ScratchDir dir;
    const auto file = dir.Path() / "writer.db";
    auto open = [&] { return OpenWithoutSync(file); };
    open()->Exec("CREATE TABLE t(k TEXT PRIMARY KEY)");
    auto reader = open();
    server::Writer writer(open());
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> told;  // "<key>:<visible to the reader>:<error>"
    const std::vector<std::string> keys = {"a", "doomed", "b"};
    for (const std::string& key : keys)
        writer.Submit(
            [key](server::Db& db) {
                db.Prepare("INSERT INTO t(k) VALUES(?1)").Bind(1, key).Run();
                if (key == "doomed") throw std::runtime_error("refused halfway");
            },
            [&, key](std::exception_ptr error) {
                auto st = reader->Prepare("SELECT COUNT(*) FROM t WHERE k = ?1");
                st.Bind(1, key);
                const bool visible = st.Step() && st.Int(0) == 1;
                std::string why;
                try {
                    if (error) std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    why = e.what();
                }
                std::lock_guard lock(m);
                told.push_back(key + ":" + (visible ? "seen" : "unseen") + ":" + why);
                cv.notify_all();
            });
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return told.size() == keys.size(); }));
    EXPECT_EQ(told, (std::vector<std::string>{"a:seen:", "doomed:unseen:refused halfway", "b:seen:"}));
}

// Served to a transport that takes its replies later, a route whose write is its last step frees
// the calling thread: the writer answers once the write has committed, with what the direct call
// answers, and a refusal inside the write comes back the same way and changes nothing.
TEST_F(ServiceTest, EveryRouteEndingInItsWriteIsAnsweredByTheWriterAfterItsCommit) {
    const Player me = Register("me@example.com");
    ASSERT_EQ(Call("/Inventory/AddInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", 50}}, "", me.entityToken).status,
              200);
    struct Case {
        const char* what;
        std::string route;
        json body;
        int errorCode;  // 0: answered 200
        // What the committed write left, read after the reply came.
        std::function<void(const json& data)> check;
    };
    const std::vector<Case> cases = {
        {"save", "/Client/UpdateUserData", json{{"Data", {{"PlayerData", "v1"}}}}, 0,
         [&](const json& data) {
             EXPECT_EQ(data["DataVersion"], 1);
             EXPECT_EQ(Call("/Client/GetUserData", json::object(), me.ticket).Data()["Data"]["PlayerData"]["Value"], "v1");
         }},
        {"read-only data", "/Server/UpdateUserReadOnlyData", json{{"PlayFabId", me.id}, {"Data", {{"Gift", "g"}}}}, 0,
         [&](const json& data) {
             EXPECT_EQ(data["DataVersion"], 2);
             EXPECT_EQ(Call("/Client/GetUserReadOnlyData", json::object(), me.ticket).Data()["Data"]["Gift"]["Value"], "g");
         }},
        {"statistics", "/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "Stage"}, {"Value", 7}}}}}, 0,
         [&](const json& data) { EXPECT_EQ(data, json::object()); }},
        {"add", "/Inventory/AddInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", 5}}, 0,
         [&](const json& data) {
             EXPECT_EQ(data["TransactionIds"].size(), 1u);
             EXPECT_EQ(Balance(me, kGold), 55);
         }},
        {"subtract", "/Inventory/SubtractInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", 15}}, 0,
         [&](const json&) { EXPECT_EQ(Balance(me, kGold), 40); }},
        {"subtract past the balance", "/Inventory/SubtractInventoryItems", json{{"Item", {{"Id", kGold}}}, {"Amount", 41}},
         1059, [&](const json&) { EXPECT_EQ(Balance(me, kGold), 40); }},
        {"log line", "/Client/ExecuteCloudScript", json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", "hi"}}}}, 0,
         [&](const json& data) { EXPECT_EQ(data["FunctionName"], "AddLog"); }},
        {"device", "/Client/ExecuteCloudScript",
         json{{"FunctionName", "BindDevice"}, {"FunctionParameter", {{"DeviceId", "D1"}}}}, 0,
         [&](const json& data) {
             EXPECT_EQ(data["FunctionResult"]["DeviceID"], "D1");
             EXPECT_EQ(Call("/Client/GetUserReadOnlyData", json::object(), me.ticket).Data()["Data"]["DeviceID"]["Value"], "D1");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const server::Headers headers{{"Content-Type", "application/json"}, {"X-Authorization", me.ticket},
                                      {"X-EntityToken", me.entityToken}, {"X-SecretKey", kSecret}};
        std::mutex m;
        std::condition_variable cv;
        std::optional<server::Reply> reply;
        std::thread::id answeredOn;
        const auto caller = std::this_thread::get_id();
        service->HandleAsync(c.route, headers, c.body.dump(), "", [&](server::Reply r) {
            std::lock_guard lock(m);
            reply = std::move(r);
            answeredOn = std::this_thread::get_id();
            cv.notify_all();
        });
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return reply.has_value(); }));
        EXPECT_NE(answeredOn, caller) << "the caller's thread was held for the write";
        const json body = json::parse(reply->body);
        if (c.errorCode) {
            EXPECT_EQ(body.value("errorCode", 0), c.errorCode) << body.dump();
        } else {
            EXPECT_EQ(reply->status, 200) << body.dump();
        }
        lock.unlock();
        c.check(body["data"]);
    }
}

// With a checkpointer the commits leave the copying of the log into the database to it: the log
// still starts over as it fills, and every committed row is in the file once the writer is gone.
TEST(Writer, TheCheckpointerKeepsTheLogShortWhileCommitsGoOn) {
    ScratchDir dir;
    const auto file = dir.Path() / "writer.db";
    auto open = [&] { return OpenWithoutSync(file); };
    open()->Exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB)");
    constexpr int kCommits = 300;
    const std::string value(160 * 1024, 'x');  // 40 pages a commit: 12,000 pages in all
    uintmax_t longestLog = 0;
    {
        server::Writer writer(open(), 256, open());
        for (int i = 0; i < kCommits; ++i) {
            writer.Run([&](server::Db& db) { db.Prepare("INSERT INTO t(k, v) VALUES(?1, ?2)").Bind(1, i).Bind(2, value).Run(); });
            std::error_code ec;
            longestLog = std::max<uintmax_t>(longestLog, std::filesystem::file_size(dir.Path() / "writer.db-wal", ec));
        }
        EXPECT_GT(writer.Checkpoints(), 0u);
    }
    // A page in the log takes 4,096 bytes and a 24-byte frame header.
    EXPECT_LT(longestLog, uintmax_t{2} * server::Writer::kCheckpointInlinePages * 4120)
        << "the log was never copied back and started over";
    auto db = open();
    auto st = db->Prepare("SELECT COUNT(*), SUM(length(v)) FROM t");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), kCommits);
    EXPECT_EQ(st.Int(1), int64_t{kCommits} * static_cast<int64_t>(value.size()));
}
