#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/Crypto.h"

namespace server {

// Request limits; each refusal names the limit in its message.
struct Limits {
    size_t maxBodyBytes = 1048576;      // whole request body (HTTP 413)
    int maxKeysPerWrite = 10;           // keys named by one user-data write (1147)
    size_t maxValueBytes = 300000;      // one user-data value, UTF-8 bytes (1146)
    size_t maxKeyLength = 100;          // one user-data key, characters (1145)
    int keyWritesPerWindow = 15;        // writes of one key per window (1287)
    int keyWriteWindowSeconds = 15;
    size_t maxCloudArgumentBytes = 10000;  // serialised FunctionParameter (1208)
};

struct ServiceOptions {
    std::filesystem::path databaseFile;
    std::string titleId;
    // The economy catalog: one item per currency, matched ignoring letter case.
    std::vector<std::string> currencyIds;
    // Authorises the /Server/ routes. Empty: those routes are refused.
    std::string secretKey;
    Limits limits;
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

// The back end, independent of any transport: one call in, one JSON envelope out.
// Thread-safe; every call gets its own database connection from a small pool.
class Service {
public:
    // Opens (and creates) the database. Throws std::runtime_error on failure.
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    Reply Handle(const std::string& route, const Headers& headers, const std::string& body);

    const ServiceOptions& Options() const;
    // Server time: the clock plus the operator's offset.
    int64_t NowMs();

    // Every route this server answers ("/Client/GetTime", ...).
    static const std::vector<std::string>& Routes();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The error envelope of the wire contract.
std::string ErrorEnvelope(int httpStatus, int errorCode, const std::string& message);

}  // namespace server
