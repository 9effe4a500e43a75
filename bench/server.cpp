// The back end under load, in real time: saves of a player record over HTTP at 1, 16, 64 and 256
// connections against many players, beside raw SQLite upserts of the same record at the server's
// synchronous setting (one a transaction, and batched), plus reads and the time call. One run;
// prints rates, p50 and p99.
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/HttpServer.h"
#include "server/Service.h"

namespace {

using nlohmann::json;
using Steady = std::chrono::steady_clock;

constexpr double kSecondsPerRun = 3.0;
constexpr int kPlayers = 512;

// A player record of about the game's size (28.5 KB).
std::string Record() {
    // Each value varies with its index, so the members don't repeat one another: i = 3 gives
    // "member3": "value-23757-xxxxxxxxxxxx". The largest product, 703 * 7919, still fits an int.
    json r = json::object();
    for (int i = 0; i < 704; ++i) r["member" + std::to_string(i)] = "value-" + std::to_string(i * 7919) + "-xxxxxxxxxxxx";
    return r.dump();
}

// Percentiles are in milliseconds. For HTTP runs a sample is one request; for raw SQLite it is one
// transaction, which may hold many upserts.
struct Result {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int failures = 0;
};

// Sorts the caller's vector in place, so the order of the samples is lost. With no samples it
// returns zeros beside the failure count, which keeps the indexing below valid.
Result Summarise(std::vector<double>& latenciesMs, double seconds, int failures) {
    Result r;
    r.failures = failures;
    if (latenciesMs.empty()) return r;
    std::sort(latenciesMs.begin(), latenciesMs.end());
    // Only the samples count towards the rate. OverHttp records none for a failed call, so
    // failures lower the rate instead of raising it.
    r.perSecond = static_cast<double>(latenciesMs.size()) / seconds;
    r.p50Ms = latenciesMs[latenciesMs.size() / 2];
    // The index is rounded down: 200 samples give 200 * 99 / 100 = 198, the second largest value,
    // while 50 give 49, the largest.
    r.p99Ms = latenciesMs[std::min(latenciesMs.size() - 1, latenciesMs.size() * 99 / 100)];
    return r;
}

// `connections` clients, each on its own keep-alive connection, calling `route` for the length of
// a run; client i takes players i, i + connections, ... in turn.
Result OverHttp(int port, int connections, const std::string& route, const std::vector<std::string>& tickets,
                const std::function<std::string(int)>& body) {
    // One vector per client, sized before the threads start. Each thread appends to its own, so
    // the samples need no lock.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
    std::atomic<int> failures{0};
    // Start gate: threads that are up spin on it until all of them have been created, so early
    // clients don't run against a half-built load.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(std::chrono::seconds(10));
            while (!go) std::this_thread::yield();
            // Each client takes its own deadline after the gate. The deadline is checked between
            // requests only, so a call begun just before it still runs to its end and is counted.
            const auto end = Steady::now() + std::chrono::duration<double>(kSecondsPerRun);
            for (int n = 0; Steady::now() < end; ++n) {
                // With 64 connections, client 3 takes players 3, 67, 131 and so on to 451, then 3
                // again. The connection counts used in main divide 512, so no two clients of a run
                // share a player.
                const int player = (c + n * connections) % kPlayers;
                const auto t0 = Steady::now();
                auto r = client.Post(route.c_str(), {{"X-Authorization", tickets[static_cast<size_t>(player)]}},
                                     body(n), "application/json");
                // An empty result means no HTTP answer came back; any status but 200 counts as a
                // failure too. The client goes on with its next player.
                if (!r || r->status != 200) {
                    ++failures;
                    continue;
                }
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
            }
        });
    // Taken before the gate opens and read again after the last join, so the rate is over the real
    // length of the run, including requests that outlast the deadline.
    const auto start = Steady::now();
    go = true;
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    std::vector<double> all;
    // The samples are pooled once the threads have been joined, so the percentiles are over all
    // requests of the run and not an average of each client's own.
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    return Summarise(all, seconds, failures);
}

// The same record upserted straight into SQLite, `perTransaction` in each transaction, as fast as
// one connection goes; the latency is that of a transaction.
Result RawSqlite(const std::filesystem::path& file, bool synchronousFull, const std::string& record, int perTransaction) {
    // Main may call this twice on the same file. The table is created only if absent, and a later
    // call then finds the rows of the earlier one.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // In WAL mode FULL syncs the log at each commit, while NORMAL leaves syncing to checkpoints.
    // That is the main cost being compared, so the setting must match the server's.
    sqlite3_exec(db, synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS user_data(player_id TEXT NOT NULL, kind INTEGER NOT NULL, key TEXT NOT NULL, "
                 "value TEXT NOT NULL, permission TEXT NOT NULL, updated_ms INTEGER NOT NULL, "
                 "PRIMARY KEY(player_id, kind, key)) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // Prepared once and reused, so parsing stays out of the timings. Only the player varies in the
    // primary key, so there are at most 512 rows and repeated writes take the update branch.
    sqlite3_prepare_v2(db,
                       "INSERT INTO user_data(player_id, kind, key, value, permission, updated_ms) VALUES(?1, 0, 'PlayerData', ?2, "
                       "'Public', ?3) ON CONFLICT(player_id, kind, key) DO UPDATE SET value = excluded.value, "
                       "updated_ms = excluded.updated_ms",
                       -1, &st, nullptr);
    std::vector<double> latencies;
    size_t upserts = 0;
    const auto start = Steady::now();
    const auto end = start + std::chrono::duration<double>(kSecondsPerRun);
    // n advances in the inner loop, once per upsert. The clock is looked at between transactions
    // only, so a batch is not cut short by the deadline.
    for (int n = 0; Steady::now() < end;) {
        const auto t0 = Steady::now();
        // With one upsert a transaction no BEGIN is sent: SQLite then commits each statement by
        // itself.
        if (perTransaction > 1) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < perTransaction; ++i, ++n) {
            const std::string player = "P" + std::to_string(n % kPlayers);
            // The player string dies at the end of this pass, so SQLite is told to copy it. The
            // record outlives the statement and is bound without a copy.
            sqlite3_bind_text(st, 1, player.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, n);
            sqlite3_step(st);
            // A stepped statement must be reset before it can be bound again. Reset keeps the old
            // bindings, but the next pass overwrites all three.
            sqlite3_reset(st);
        }
        if (perTransaction > 1) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        upserts += static_cast<size_t>(perTransaction);
        latencies.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    }
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    Result r = Summarise(latencies, seconds, 0);
    // Summarise counted transactions, so its rate is replaced by that of upserts. 100 transactions
    // of 64 in 3.2 s are 31.25 transactions but 2000 upserts a second.
    r.perSecond = static_cast<double>(upserts) / seconds;
    return r;
}

void Print(const char* what, int connections, const Result& r) {
    // The failure text is a temporary string. It lives until the end of the whole printf
    // statement, so its pointer stays valid for the call.
    std::printf("%-34s %4d  %10.0f/s  p50 %7.2f ms  p99 %7.2f ms%s\n", what, connections, r.perSecond, r.p50Ms, r.p99Ms,
                r.failures ? ("  (" + std::to_string(r.failures) + " failed)").c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    // --saves: only the saves at 64 and 256 connections and the raw SQLite beside them.
    const bool savesOnly = argc > 1 && std::string(argv[1]) == "--saves";
    // The process id keeps benches running at the same time apart. Clearing the folder first drops
    // what an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("bench-server-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string record = Record();
    {
        // This block ends the server and the service before the folder is removed below. The HTTP
        // server is declared after the service it refers to, so it is destroyed first.
        server::ServiceOptions o;
        o.databaseFile = dir / "server.db";
        o.titleId = "BENCH";
        o.currencyIds = {"gold"};
        o.passwordCost = server::PasswordCost::Minimum();
        // About a billion writes, far above what a run sends, so the limit doesn't turn the
        // repeated saves into failures.
        o.limits.keyWritesPerWindow = 1 << 30;
        server::Service service(o);  // durable writes, as game-server runs
        std::vector<std::string> tickets;
        for (int i = 0; i < kPlayers; ++i) {
            json reg{{"TitleId", "BENCH"},
                     {"Email", "p" + std::to_string(i) + "@example.com"},
                     {"Username", "player" + std::to_string(i)},
                     {"Password", "secret1"}};
            auto r = service.Handle("/Client/RegisterPlayFabUser", {{"Content-Type", "application/json"}}, reg.dump());
            // The position in this list is the player number that OverHttp looks up, so it needs
            // exactly kPlayers entries in order.
            tickets.push_back(json::parse(r.body)["data"]["SessionTicket"]);
        }
        server::HttpServerOptions ho;
        ho.maxConnectionsPerAddress = 0;  // every client of the bench is on this machine
        server::HttpServer http(service, ho);
        std::string error;
        if (!http.Start(&error)) {
            std::fprintf(stderr, "bench_server: %s\n", error.c_str());
            return 1;
        }
        std::printf("bench_server: %d players, a %.1f KB record, %.0f s a run, real time, synchronous=%s\n\n", kPlayers,
                    static_cast<double>(record.size()) / 1000.0, kSecondsPerRun,
                    o.durableWrites ? "FULL" : "NORMAL");
        std::printf("%-34s %4s  %12s\n", "", "conn", "rate");

        // The record is itself JSON text but goes in as a string value, so its quotes are escaped
        // and the body is longer than the record. It is built once, outside the timed calls.
        const std::string save = json{{"Data", {{"PlayerData", record}}}, {"Permission", "Public"}}.dump();
        auto saveBody = [&](int) { return save; };
        Result saves64, saves256;
        for (int c : savesOnly ? std::vector<int>{64, 256} : std::vector<int>{1, 16, 64, 256}) {
            // The service's counters keep growing, so each run is reported as the difference
            // between two snapshots.
            const auto before = service.GetStats();
            Result r = OverHttp(http.Port(), c, "/Client/UpdateUserData", tickets, saveBody);
            Print("save the record over HTTP", c, r);
            const auto after = service.GetStats();
            const double commits = static_cast<double>(after.writeCommits - before.writeCommits);
            // 6400 jobs in 100 commits print as 64.0 saves a commit. The shares are of the nominal
            // 3 seconds: 1.5 s of waiting prints as 50 %.
            std::printf("    writer: %.1f saves a commit; of its time %.0f %% waiting, %.0f %% running, %.0f %% committing,"
                        " %.0f %% answering\n",
                        commits > 0 ? static_cast<double>(after.writeJobs - before.writeJobs) / commits : 0.0,
                        100 * (after.writerWaiting - before.writerWaiting) / kSecondsPerRun,
                        100 * (after.writerWorking - before.writerWorking) / kSecondsPerRun,
                        100 * (after.writerCommitting - before.writerCommitting) / kSecondsPerRun,
                        100 * (after.writerAnswering - before.writerAnswering) / kSecondsPerRun);
            // Both lists of connection counts contain 64 and 256, so the ratios below have their
            // values in either mode.
            if (c == 64) saves64 = r;
            if (c == 256) saves256 = r;
        }
        // Stays all zero with --saves; the summary tests the rate and leaves out that ratio.
        Result raw;
        if (!savesOnly) {
            raw = RawSqlite(dir / "raw.db", o.durableWrites, record, 1);
            Print("raw SQLite upsert of the record", 1, raw);
        }
        constexpr int kBatch = 64;
        const Result batched = RawSqlite(dir / "raw.db", o.durableWrites, record, kBatch);
        Print("raw SQLite, 64 upserts a commit", 1, batched);
        // These are totals since the service was created, unlike the differences printed for each
        // run.
        const auto stats = service.GetStats();
        std::printf("\nsaves at 64 connections ");
        if (raw.perSecond > 0) std::printf("/ raw SQLite: %.2f, ", saves64.perSecond / raw.perSecond);
        std::printf("/ batched SQLite: %.2f; at 256 / at 64: %.2f   (writes per commit: %.1f)\n\n",
                    batched.perSecond > 0 ? saves64.perSecond / batched.perSecond : 0.0,
                    saves64.perSecond > 0 ? saves256.perSecond / saves64.perSecond : 0.0,
                    stats.writeCommits ? static_cast<double>(stats.writeJobs) / static_cast<double>(stats.writeCommits) : 0.0);

        if (savesOnly) {
            http.Stop();
            return 0;
        }
        // Comes after the saves, which have stored the records that are read here.
        for (int c : {1, 16, 64}) Print("GetUserData (the record)", c, OverHttp(http.Port(), c, "/Client/GetUserData", tickets,
                                                                               [](int) { return std::string("{}"); }));
        for (int c : {1, 16, 64}) Print("GetTime", c, OverHttp(http.Port(), c, "/Client/GetTime", tickets,
                                                               [](int) { return std::string("{}"); }));
        std::printf("\nreading connections opened: %zu\n", service.GetStats().readConnections);
        http.Stop();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
