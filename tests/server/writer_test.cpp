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
    auto open = [&] {
        server::Db::Options o;
        o.synchronousFull = false;
        return std::make_unique<server::Db>(file, o);
    };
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
    auto open = [&] {
        server::Db::Options o;
        o.synchronousFull = false;
        return std::make_unique<server::Db>(file, o);
    };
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
