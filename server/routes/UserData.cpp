// Player user data and read-only data.
#include "server/Clock.h"
#include "server/Db.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/UserDataStore.h"

namespace server::routes {

namespace {

json ReadData(Ctx& c, DataKind kind) {
    std::string target = OptString(c.body, "PlayFabId").value_or("");
    if (target.empty()) target = c.caller;
    const bool publicOnly = target != c.caller;
    if (publicOnly && !PlayerExists(c.db, target)) Fail(ErrorCode::AccountNotFound, "User not found");
    // Each named key costs a lookup: a read names no more than the limit.
    auto keys = OptStringArray(c.body, "Keys", static_cast<size_t>(c.service.options.limits.maxKeysPerRead));
    OptInt(c.body, "IfChangedFromDataVersion", 0, UINT32_MAX);

    json data = json::object();
    auto addRow = [&](const std::string& key, const std::string& value, const std::string& permission,
                      int64_t updated) {
        if (publicOnly && permission != "Public") return;
        data[key] = json{{"Value", value}, {"LastUpdated", FormatIsoTime(updated)}, {"Permission", permission}};
    };
    if (keys) {
        for (const auto& key : *keys) {
            auto st = c.db.Prepare(
                "SELECT value, permission, updated_ms FROM user_data WHERE player_id = ?1 AND kind = ?2 AND key = ?3");
            st.Bind(1, target).Bind(2, static_cast<int>(kind)).Bind(3, key);
            if (st.Step()) addRow(key, st.Text(0), st.Text(1), st.Int(2));
        }
    } else {
        auto st = c.db.Prepare(
            "SELECT key, value, permission, updated_ms FROM user_data WHERE player_id = ?1 AND kind = ?2 ORDER BY key");
        st.Bind(1, target).Bind(2, static_cast<int>(kind));
        while (st.Step()) addRow(st.Text(0), st.Text(1), st.Text(2), st.Int(3));
    }
    return json{{"Data", data}, {"DataVersion", DataVersion(c.db, target, kind)}};
}

struct Totals {
    int64_t keys = 0;
    int64_t bytes = 0;
};

Totals UserDataTotals(Ctx& w, const std::string& player) {
    auto st = w.db.Prepare("SELECT data_keys, data_bytes FROM players WHERE id = ?1");
    st.Bind(1, player);
    if (!st.Step()) return {};
    return {st.Int(0), st.Int(1)};
}

// Checked on the data as written, which the refusal then undoes. A write that does not grow a
// player already over the quota (a lowered setting, the operator's mail) goes through, so the
// player can always save over a key or delete.
void CheckQuota(Ctx& w, const Totals& before, const Totals& after) {
    const Limits& limits = w.service.options.limits;
    if (after.keys > before.keys && after.keys > limits.maxUserDataKeysPerPlayer)
        Fail(ErrorCode::TooManyKeys, "A player may keep at most " + std::to_string(limits.maxUserDataKeysPerPlayer) +
                                         " user-data keys; this write would make " + std::to_string(after.keys) + ".");
    if (after.bytes > before.bytes && after.bytes > static_cast<int64_t>(limits.maxUserDataBytesPerPlayer))
        Fail(ErrorCode::DataLengthExceeded,
             "A player may keep at most " + std::to_string(limits.maxUserDataBytesPerPlayer) +
                 " bytes of user data; this write would make " + std::to_string(after.bytes) + ".");
}

}  // namespace

json GetUserData(Ctx& c) { return ReadData(c, DataKind::User); }
json GetUserReadOnlyData(Ctx& c) { return ReadData(c, DataKind::ReadOnly); }

json UpdateUserData(Ctx& c) {
    std::string permission;
    auto writes = ParseDataWrite(c.body, c.service.options.limits, permission);
    for (const auto& w : writes)
        if (w.value && w.key.rfind("Mail_", 0) == 0) {
            std::string msg = "Keys that begin with \"Mail_\" are written only by the operator; a client may "
                              "delete them but not create or change them (\"" + w.key + "\").";
            Fail(ErrorCode::InvalidParams, msg, json{{"Data", json::array({msg})}});
        }
    return c.Write([&](Ctx& w) {
        const Totals before = UserDataTotals(w, w.caller);
        CountKeyWrites(w, w.caller, DataKind::User, writes);
        const int64_t version = ApplyDataWrite(w, w.caller, DataKind::User, writes, permission);
        CheckQuota(w, before, UserDataTotals(w, w.caller));
        return json{{"DataVersion", version}};
    });
}

json ServerUpdateUserReadOnlyData(Ctx& c) {
    std::string player = ReqString(c.body, "PlayFabId");
    std::string permission;
    auto writes = ParseDataWrite(c.body, c.service.options.limits, permission);
    return c.Write([&](Ctx& w) {
        if (!PlayerExists(w.db, player)) Fail(ErrorCode::AccountNotFound, "User not found");
        CountKeyWrites(w, player, DataKind::ReadOnly, writes);
        return json{{"DataVersion", ApplyDataWrite(w, player, DataKind::ReadOnly, writes, permission)}};
    });
}

}  // namespace server::routes
