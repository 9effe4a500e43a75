#pragma once
#include <filesystem>
#include <memory>

#include "server/Clock.h"
#include "server/Service.h"
#include "support/scratch_dir.h"

namespace testsupport {

// A service on a scratch database with the test title, two currencies, the operator secret,
// the cheapest password hashing and no fsync, so that tests stay fast.
inline server::ServiceOptions TestServiceOptions(const std::filesystem::path& databaseFile,
                                                 std::shared_ptr<server::ManualClock> clock) {
    server::ServiceOptions o;
    o.databaseFile = databaseFile;
    o.titleId = kTitle;
    o.currencyIds = {kEnergy, kGold};
    o.secretKey = kSecret;
    o.passwordCost = server::PasswordCost::Minimum();
    o.clock = std::move(clock);
    o.durableWrites = false;
    // Tests of concurrent spending make more inventory writes than a player's window allows; the
    // limit's own tests set it back.
    o.limits.inventoryWritesPerWindow = 1000;
    return o;
}

}  // namespace testsupport
