#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceJournal.h"

// The newest player record that the back end has not confirmed, kept on the device so that a save
// cut off by a lost connection, a closed game or a crash is not lost: at the next login it is sent
// when the server's "PlayerData" entry has not changed since (mails and other entries beside it
// may), else dropped.
struct UnsentRecord {
    std::string playFabId;     // the account it belongs to
    uint32_t dataVersion = 0;  // the server's user-data version it was made on top of
    std::string record;        // the "PlayerData" text
    // Fingerprint of the server's "PlayerData" it was made on top of; empty in files written
    // before it was kept, which are judged by dataVersion instead.
    std::string baseFingerprint{};
    // Fingerprints of the records sent since the server last confirmed one: any of them may have
    // been written although its answer never came, and this one stands on top of it as well.
    std::vector<std::string> sentFingerprints{};

    // The fingerprint of a stored "PlayerData" value (or of none): stable across builds and runs.
    static std::string Fingerprint(const std::optional<std::string>& value);
    // Whether the server's "PlayerData" (and its user-data version) is still what this was made on.
    bool MadeOn(const std::optional<std::string>& serverRecord, uint32_t serverDataVersion) const;
};

class UnsentRecordStore {
public:
    explicit UnsentRecordStore(std::filesystem::path file);

    // Written atomically (a new file renamed over the old one), readable only by this user.
    // False, with a log line, when it could not be written.
    bool Keep(const UnsentRecord& unsent) const;
    // Nothing when there is none or the file is damaged (a damaged file is reported and set aside
    // as "<file>.damaged", so that the record in it is not lost to a later save).
    std::optional<UnsentRecord> Load() const;
    void Clear() const;
    const std::filesystem::path& File() const { return journal_.File(); }

private:
    engine::DeviceJournal journal_;
};
