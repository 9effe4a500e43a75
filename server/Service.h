#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/Crypto.h"

namespace server {

// Request limits; each refusal names the limit in its message. game-server reads them from the
// "ServerLimits" object of its configuration (see ServerConfig.h).
struct Limits {
    size_t maxBodyBytes = 1048576;      // whole request body (HTTP 413)
    int maxKeysPerWrite = 10;           // keys named by one user-data write (1147)
    int maxKeysPerRead = 100;           // keys named by one user-data or title-data read (1000)
    size_t maxValueBytes = 300000;      // one user-data value, UTF-8 bytes (1146)
    size_t maxKeyLength = 100;          // one user-data key, characters (1145)
    int keyWritesPerWindow = 15;        // writes of one key per window (1287)
    int keyWriteWindowSeconds = 15;
    size_t maxCloudArgumentBytes = 10000;  // serialised FunctionParameter (1208)
    int inventoryWritesPerWindow = 30;  // inventory adds and subtracts of one player per window (1199)
    int inventoryWriteWindowSeconds = 90;
    int failedLoginsPerAccount = 5;     // failed logins per window before 1199, per account
    int failedLoginsPerAddress = 20;    // and per client address
    int failedLoginWindowSeconds = 60;
    int concurrentPasswordHashes = 0;   // password hashes at once; 0: one per core
    int signUpsPerAddress = 10;         // sign-ups per window from one client address (1199)
    int signUpWindowSeconds = 60;
    // What one player may store and post (the game's own record is one key of some tens of KB).
    int maxUserDataKeysPerPlayer = 100;           // user-data keys of one player (1147)
    size_t maxUserDataBytesPerPlayer = 1048576;   // their keys and values, UTF-8 bytes (1146)
    int maxStatisticsPerWrite = 25;               // statistics in one UpdatePlayerStatistics (1000)
    int maxStatisticsPerPlayer = 100;             // statistic names of one player (1000)
    int addLogsPerWindow = 30;                    // AddLog calls of one player per window (1199)
    int addLogWindowSeconds = 60;
    int maxSessionsPerPlayer = 20;                // logins of one player that stay valid; older ones end
};

// How a posted statistic value meets the stored one (the hosted service's aggregation methods).
enum class StatisticAggregation {
    Last,  // the value posted last replaces it
    Max,   // the higher one stays, so a late or racing lower post never lowers it
    Sum,   // the posted value is added (held within int32)
};

// Arrays and objects nested deeper than this in a request body are refused (1000) before anything
// walks the body; no shape of the API comes near it.
constexpr size_t kMaxBodyNesting = 64;

struct ServiceOptions {
    std::filesystem::path databaseFile;
    std::string titleId;
    // The economy catalog: one item per currency, matched ignoring letter case.
    std::vector<std::string> currencyIds;
    // Authorises the /Server/ routes. Empty: those routes are refused.
    std::string secretKey;
    Limits limits;
    // Statistics not named here keep the value posted last.
    std::map<std::string, StatisticAggregation> statisticAggregation;
    int64_t sessionLifetimeSeconds = 86400;
    int64_t entityTokenLifetimeSeconds = 86400;
    PasswordCost passwordCost = PasswordCost::Interactive();
    // Null: the system clock. The operator's clock offset (stored in the database) is added.
    std::shared_ptr<const Clock> clock;
    // Whether a commit waits for the disk (synchronous=FULL) before the reply.
    bool durableWrites = true;
};

// Header names in any letter case.
using Headers = std::map<std::string, std::string>;

struct Reply {
    int status = 200;
    std::string body;            // the JSON envelope
    int retryAfterSeconds = 0;   // above 0: a Retry-After header goes with it
    // Injected by the operator: hold the reply this long, or lose it altogether.
    int delayMs = 0;
    bool drop = false;
};

struct ServiceState;

// The back end, independent of any transport: one call in, one JSON envelope out.
// Thread-safe. Reads run on pooled connections in parallel; every write goes through one writer
// that commits the writes waiting together in one transaction.
class Service {
public:
    // Opens (and creates) the database. Throws std::runtime_error on failure.
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // `peer` is the client's address (failed logins are also counted per address); empty for
    // calls from inside the process.
    Reply Handle(const std::string& route, const Headers& headers, const std::string& body,
                 const std::string& peer = "");

    // The same, for a transport that takes its reply later: `done` gets it exactly once, on this
    // thread or, for a write that ends its route, on the writer's answering thread as soon as its
    // transaction has committed (so this thread is free meanwhile). `headers` must stay alive until then; `body` need not.
    // `done` must be short and must not throw.
    void HandleAsync(const std::string& route, const Headers& headers, const std::string& body, const std::string& peer,
                     std::function<void(Reply)> done);

    const ServiceOptions& Options() const;
    // Server time: the clock plus the operator's offset.
    int64_t NowMs();

    // Every route this server answers ("/Client/GetTime", ...).
    static const std::vector<std::string>& Routes();
    // Whether the route checks or makes a password hash (login, sign-up): a transport serves
    // these apart, from PasswordHashSlots() threads, so that other requests never wait behind one.
    static bool NeedsPasswordHash(const std::string& route);
    int PasswordHashSlots() const;
    // Opens reading connections now up to `count` (the requests that can run at once), before a
    // crowd of sockets can take the descriptors they need.
    void OpenReaders(size_t count);
    // Descriptors the database takes for `readers` reading connections, the writer and its checkpointer.
    static size_t DescriptorsFor(size_t readers);

    struct Stats {
        uint64_t writeCommits = 0;     // transactions the writer committed
        uint64_t writeJobs = 0;        // writes carried in them
        // The writer's seconds waiting for writes, running them, committing, handing out replies.
        double writerWaiting = 0, writerWorking = 0, writerCommitting = 0, writerAnswering = 0;
        size_t readConnections = 0;    // reading connections ever opened
        int peakPasswordHashes = 0;    // most password hashes that ran at once
        uint64_t passwordHashes = 0;   // password hashes made or checked
    };
    Stats GetStats() const;

private:
    std::unique_ptr<ServiceState> state_;
};

}  // namespace server
