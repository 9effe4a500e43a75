/*
 * Stores player data as rows keyed by player, kind and key, with one version counter per kind on
 * the player's row. ParseDataWrite turns a request body into a list of writes without touching the
 * database, CountKeyWrites charges that list against the rate limits, and ApplyDataWrite puts or
 * deletes each key. ApplyDataWrite checks no limits itself, so parsing and counting have to come
 * first. No function here opens a transaction, so a caller whose steps must stand or fall together
 * has to supply one.
 */
#include "server/UserDataStore.h"

#include <set>

#include "server/Db.h"
#include "server/ServiceState.h"
#include "server/Text.h"

namespace server {

bool IsPrivateFlag(const std::string& key) {
    return key == "DeviceID" || key == "PlayerAccess" || key == "PlayerBan";
}

bool PlayerExists(Db& db, const std::string& id) {
    auto st = db.Prepare("SELECT 1 FROM players WHERE id = ?1");
    st.Bind(1, id);
    return st.Step();
}

// Inserts or overwrites one key but leaves the player's version alone; ApplyDataWrite moves that
// once for the whole list.
void PutData(Db& db, const std::string& player, DataKind kind, const std::string& key, const std::string& value,
             const std::string& permission, int64_t now) {
    db.Prepare(
          "INSERT INTO user_data(player_id, kind, key, value, permission, updated_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
          "ON CONFLICT(player_id, kind, key) DO UPDATE SET value = excluded.value, "
          "permission = excluded.permission, updated_ms = excluded.updated_ms")
        .Bind(1, player)
        .Bind(2, static_cast<int>(kind))
        .Bind(3, key)
        .BindUnowned(4, value)
        .Bind(5, kind == DataKind::ReadOnly && IsPrivateFlag(key) ? std::string("Private") : permission)
        .Bind(6, now)
        .Run();
}

int64_t DataVersion(Db& db, const std::string& player, DataKind kind) {
    auto st = db.Prepare("SELECT data_version, readonly_version FROM players WHERE id = ?1");
    st.Bind(1, player);
    // An unknown player yields 0, which is also the User version of a new account, so 0 does not
    // prove that the player is missing.
    if (!st.Step()) return 0;
    return kind == DataKind::User ? st.Int(0) : st.Int(1);
}

std::vector<KeyWrite> ParseDataWrite(const json& b, const Limits& limits, std::string& permission) {
    std::vector<KeyWrite> writes;
    std::set<std::string> seen;
    auto addKey = [&](const std::string& raw, std::optional<std::string> value) {
        // Trimmed before every check, so " a" and "a" are one key and a blank key counts as empty.
        std::string key = TrimWhitespace(raw);
        if (key.empty()) FailField("Data", "A key may not be empty.");
        if (key[0] == '!') FailField("Data", "A key may not begin with '!'.");
        // Key length is counted in code points, value length in bytes: "é" is 1 towards a key and
        // 2 towards a value in UTF-8.
        if (CodePointCount(key) > limits.maxKeyLength)
            Fail(ErrorCode::KeyLengthExceeded,
                 "The key is longer than " + std::to_string(limits.maxKeyLength) + " characters.");
        // A deletion has no value to measure. An empty string is still a value and gets stored.
        if (value && value->size() > limits.maxValueBytes)
            Fail(ErrorCode::DataLengthExceeded,
                 "The value of \"" + key + "\" is longer than " + std::to_string(limits.maxValueBytes) + " bytes.");
        if (!seen.insert(key).second) {
            // The later mention wins, as if the keys were written in order.
            for (auto& w : writes)
                if (w.key == key) w.value = std::move(value);
            return;
        }
        writes.push_back({key, std::move(value)});
    };
    if (const json* data = Member(b, "Data")) {
        if (!data->is_object()) FailField("Data", "The Data field must be an object of keys to strings.");
        for (auto it = data->begin(); it != data->end(); ++it) {
            if (it->is_null()) addKey(it.key(), std::nullopt);
            else if (it->is_string()) addKey(it.key(), it->get<std::string>());
            else FailField("Data", "The value of \"" + it.key() + "\" must be a string or null.");
        }
    }
    // Read after Data, so a key named in both places ends up deleted.
    if (auto remove = OptStringArray(b, "KeysToRemove"))
        for (const auto& k : *remove) addKey(k, std::nullopt);
    // Counts distinct trimmed keys, since duplicates were merged above.
    if (static_cast<int>(writes.size()) > limits.maxKeysPerWrite)
        Fail(ErrorCode::TooManyKeys, "A write may name at most " + std::to_string(limits.maxKeysPerWrite) +
                                         " keys; this one names " + std::to_string(writes.size()) + ".");
    permission = OptString(b, "Permission").value_or("Private");
    if (permission != "Private" && permission != "Public")
        FailField("Permission", "The Permission field must be \"Private\" or \"Public\".");
    return writes;
}

void CountKeyWrites(Ctx& c, const std::string& player, DataKind kind, const std::vector<KeyWrite>& writes) {
    const Limits& limits = c.service.options.limits;
    const int64_t window = static_cast<int64_t>(limits.keyWriteWindowSeconds) * 1000;
    // Counts are stored key by key, so when a later key is refused, the earlier ones are undone
    // only if the caller's transaction rolls back.
    for (const auto& w : writes) {
        int64_t start = c.now, count = 0;
        {
            auto st = c.db.Prepare(
                "SELECT window_start_ms, count FROM key_writes WHERE player_id = ?1 AND kind = ?2 AND key = ?3");
            st.Bind(1, player).Bind(2, static_cast<int>(kind)).Bind(3, w.key);
            // A stored window continues only while it is younger than the limit and not in the
            // future; otherwise a new one starts now with count 0. With 15 seconds and a start of
            // 10000, 24999 still counts and 25000 starts afresh.
            if (st.Step() && c.now - st.Int(0) < window && c.now >= st.Int(0)) {
                start = st.Int(0);
                count = st.Int(1);
            }
        }
        // The count excludes this write: with a limit of 10, counts 0 to 9 pass and the eleventh
        // write is refused.
        if (count >= limits.keyWritesPerWindow)
            Fail(ErrorCode::DataUpdateRateExceeded,
                 "The key \"" + w.key + "\" was written too often; try again in a few seconds.");
        c.db.Prepare(
                "INSERT INTO key_writes(player_id, kind, key, window_start_ms, count) VALUES(?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(player_id, kind, key) DO UPDATE SET window_start_ms = excluded.window_start_ms, "
                "count = excluded.count")
            .Bind(1, player)
            .Bind(2, static_cast<int>(kind))
            .Bind(3, w.key)
            .Bind(4, start)
            .Bind(5, count + 1)
            .Run();
    }
}

int64_t ApplyDataWrite(Ctx& c, const std::string& player, DataKind kind, const std::vector<KeyWrite>& writes,
                       const std::string& permission) {
    for (const auto& w : writes) {
        if (w.value) {
            PutData(c.db, player, kind, w.key, *w.value, permission, c.now);
        } else {
            c.db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND kind = ?2 AND key = ?3")
                .Bind(1, player)
                .Bind(2, static_cast<int>(kind))
                .Bind(3, w.key)
                .Run();
        }
    }
    // One step per call, however many keys: three writes take version 4 to 5. Deleting an absent
    // key moves it too; an empty list does not.
    if (!writes.empty()) {
        if (kind == DataKind::User)
            c.db.Prepare("UPDATE players SET data_version = data_version + 1 WHERE id = ?1").Bind(1, player).Run();
        else
            c.db.Prepare("UPDATE players SET readonly_version = readonly_version + 1 WHERE id = ?1")
                .Bind(1, player)
                .Run();
    }
    return DataVersion(c.db, player, kind);
}

}  // namespace server
