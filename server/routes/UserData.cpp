// Player user data and read-only data.
#include <set>

#include "server/Clock.h"
#include "server/Db.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/Text.h"
#include "server/UserDataStore.h"

namespace server::routes {

namespace {

// The reply is written straight from the rows into the envelope: the values are copied once,
// into the reply itself, with the bytes the JSON printer would give (keys in byte order).
json ReadData(Ctx& c, DataKind kind) {
    std::string target = OptString(c.body, "PlayFabId").value_or("");
    if (target.empty()) target = c.caller;
    const bool publicOnly = target != c.caller;
    if (publicOnly && !PlayerExists(c.db, target)) Fail(ErrorCode::AccountNotFound, "User not found");
    // Each named key costs a lookup: a read names no more than the limit.
    auto keys = OptStringArray(c.body, "Keys", static_cast<size_t>(c.service.options.limits.maxKeysPerRead));
    OptInt(c.body, "IfChangedFromDataVersion", 0, UINT32_MAX);

    std::string& out = c.envelope;
    out.clear();
    if (!keys && kind == DataKind::User && !publicOnly) {
        // The player's stored bytes, and a little for the escapes and each row's frame.
        auto st = c.db.Prepare("SELECT data_keys, data_bytes FROM players WHERE id = ?1");
        st.Bind(1, target);
        if (st.Step()) out.reserve(static_cast<size_t>(st.Int(1) + st.Int(1) / 4 + st.Int(0) * 96 + 128));
    }
    out.append(R"({"code":200,"data":{"Data":{)");
    bool first = true;
    auto addRow = [&](std::string_view key, std::string_view value, std::string_view permission, int64_t updated) {
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, key);
        out.append(R"(:{"LastUpdated":")");
        out.append(FormatIsoTime(updated));
        out.append(R"(","Permission":)");
        AppendJsonString(out, permission);
        out.append(R"(,"Value":)");
        AppendJsonString(out, value);
        out.push_back('}');
    };
    // Another player's private rows are not even read.
    if (keys) {
        const std::set<std::string> sorted(keys->begin(), keys->end());
        for (const auto& key : sorted) {
            auto st = c.db.Prepare(
                "SELECT value, permission, updated_ms FROM user_data WHERE player_id = ?1 AND kind = ?2 AND key = ?3 "
                "AND (?4 = 0 OR permission = 'Public')");
            st.Bind(1, target).Bind(2, static_cast<int>(kind)).Bind(3, key).Bind(4, publicOnly ? 1 : 0);
            if (st.Step()) addRow(key, st.TextView(0), st.TextView(1), st.Int(2));
        }
    } else {
        auto st = c.db.Prepare(
            "SELECT key, value, permission, updated_ms FROM user_data WHERE player_id = ?1 AND kind = ?2 "
            "AND (?3 = 0 OR permission = 'Public') ORDER BY key");
        st.Bind(1, target).Bind(2, static_cast<int>(kind)).Bind(3, publicOnly ? 1 : 0);
        while (st.Step()) addRow(st.TextView(0), st.TextView(1), st.TextView(2), st.Int(3));
    }
    out.append(R"(},"DataVersion":)");
    out.append(std::to_string(DataVersion(c.db, target, kind)));
    out.append(R"(},"status":"OK"})");
    return nullptr;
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
    return c.WriteLast([writes = std::move(writes), permission](Ctx& w) {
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
    return c.WriteLast([player = std::move(player), writes = std::move(writes), permission](Ctx& w) {
        if (!PlayerExists(w.db, player)) Fail(ErrorCode::AccountNotFound, "User not found");
        CountKeyWrites(w, player, DataKind::ReadOnly, writes);
        return json{{"DataVersion", ApplyDataWrite(w, player, DataKind::ReadOnly, writes, permission)}};
    });
}

}  // namespace server::routes
