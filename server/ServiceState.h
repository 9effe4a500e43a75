#pragma once
// What the service and its route handlers share for the life of the service.
#include <memory>
#include <set>
#include <string>

#include "server/Clock.h"
#include "server/DbPool.h"
#include "server/HashGate.h"
#include "server/RateLimiter.h"
#include "server/Service.h"
#include "server/Tokens.h"
#include "server/Writer.h"

namespace server {

struct ServiceState {
    explicit ServiceState(ServiceOptions o);

    ServiceOptions options;
    std::shared_ptr<const Clock> clock;
    std::set<std::string> catalog;  // lower-case item ids

    std::unique_ptr<DbPool> readers;
    std::unique_ptr<Writer> writer;

    HashGate hashes;
    RateLimiter failedLoginsByAccount;
    RateLimiter failedLoginsByAddress;
    RateLimiter signUpsByAddress;
    RateLimiter inventoryWrites;
    RateLimiter addLogs;
    SpareTokens spareTokens;
};

}  // namespace server
