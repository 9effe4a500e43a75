#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/CoreEnums.h"
#include "engine/platform/DeviceJournal.h"

// A currency grant the game owes the player (a stage's result, a level-up's reward) that the back
// end has not confirmed yet. Its idempotency id stays with it, so sending it again pays it once.
struct OwedGrant {
    std::string playFabId;  // the account it is owed to
    CurrencyType currency = CurrencyType::Gold;
    int amount = 0;
    std::string idempotencyId;

    bool operator==(const OwedGrant&) const = default;
};

// The owed grants kept on the device beside the unsent record, so that a refused grant outlives
// the game: one file for every account of the device.
class OwedGrantStore {
public:
    explicit OwedGrantStore(std::filesystem::path file);

    // Written atomically, readable only by this user (an empty list removes the file). False, with
    // a log line, when it could not be written.
    bool Keep(const std::vector<OwedGrant>& grants) const { return list_.Save(grants); }
    // Every readable entry. A file that cannot be read whole is reported and set aside as
    // "<file>.unreadable" (never written over); its readable entries are still answered.
    std::vector<OwedGrant> Load() const { return list_.Load(); }
    const std::filesystem::path& File() const { return list_.File().File(); }

private:
    engine::JournalList<OwedGrant> list_;
};
