/*
 * Administers the server's data straight in its database: players, title data, mail, access flags,
 * device bindings, the clock offset and injected faults. Methods that change data open a
 * Transaction and finish with Commit, while listings are plain queries on the same db_ connection.
 * Calls that name a player first turn the id or e-mail into the stored id through PlayerId. Writes
 * to user_data all meet in WriteData, which stamps them with the shifted clock and raises a
 * version counter on the player. Refused input surfaces as OperatorError.
 */
#include "server/Operator.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/Clock.h"
#include "server/Db.h"
#include "server/Errors.h"
#include "server/Service.h"
#include "server/Text.h"

namespace server {

using nlohmann::json;

namespace {
// Stored in user_data.kind. Mails and ReadOnlyData repeat these numbers as literals in their SQL,
// so the values must change together, along with rows already written.
constexpr int kUserData = 0;
constexpr int kReadOnlyData = 1;

// The unshifted time; WriteData adds the stored offset itself.
int64_t RealNowMs() { return SystemClock().NowMs(); }

// Lets the leading slash be left out: "Client/GetTime" becomes "/Client/GetTime". The empty test
// must come before route[0] is looked at.
std::string NormaliseRoute(const std::string& route) {
    if (route == "*" || route.empty() || route[0] == '/') return route;
    return "/" + route;
}
}  // namespace

Operator::Operator(const std::filesystem::path& databaseFile, bool create) {
    std::error_code ec;
    // With the error_code overload a failed check does not throw; it counts as no database here.
    if (!create && !std::filesystem::exists(databaseFile, ec))
        throw OperatorError("no database at " + databaseFile.string());
    try {
        Db::Options o;
        o.create = create;
        db_ = std::make_unique<Db>(databaseFile, o);
        // Runs on every open, for existing databases as well as new ones.
        EnsureSchema(*db_);
    } catch (const DbError& e) {
        // Callers then have one exception type to catch for a failed open.
        throw OperatorError(e.what());
    }
}

// Defined here, after Db.h is included, so that destroying db_ sees the complete Db type.
Operator::~Operator() = default;

std::vector<PlayerRow> Operator::Players() {
    std::vector<PlayerRow> out;
    auto st = db_->Prepare(
        "SELECT id, entity_id, email, username, display_name, created_ms, last_login_ms FROM players ORDER BY created_ms, id");
    while (st.Step())
        out.push_back({st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4), st.Int(5), st.Int(6)});
    return out;
}

// The id is compared as typed, while the e-mail is lower-cased to match email_key. The column
// order has to follow the fields of PlayerRow, as it does in Players.
PlayerRow Operator::FindPlayer(const std::string& idOrEmail) {
    auto st = db_->Prepare(
        "SELECT id, entity_id, email, username, display_name, created_ms, last_login_ms FROM players "
        "WHERE id = ?1 OR email_key = ?2");
    st.Bind(1, idOrEmail).Bind(2, AsciiLower(idOrEmail));
    if (!st.Step()) throw OperatorError("no player has the id or e-mail \"" + idOrEmail + "\"");
    return {st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4), st.Int(5), st.Int(6)};
}

std::string Operator::PlayerId(const std::string& idOrEmail) { return FindPlayer(idOrEmail).playFabId; }

// Inserts the key or replaces its value. An empty value is stored as such; only RemoveTitleData
// deletes the key.
void Operator::SetTitleData(const std::string& key, const std::string& value) {
    if (key.empty()) throw OperatorError("a title-data key may not be empty");
    Transaction tx(*db_, true);
    db_->Prepare("INSERT INTO title_data(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
    tx.Commit();
}

void Operator::RemoveTitleData(const std::string& key) {
    Transaction tx(*db_, true);
    db_->Prepare("DELETE FROM title_data WHERE key = ?1").Bind(1, key).Run();
    // A delete that matches nothing is not an SQL error, so the row count is what reveals a
    // mistyped key.
    if (db_->Changes() == 0) throw OperatorError("no title data has the key \"" + key + "\"");
    tx.Commit();
}

std::map<std::string, std::string> Operator::TitleData() {
    std::map<std::string, std::string> out;
    auto st = db_->Prepare("SELECT key, value FROM title_data ORDER BY key");
    while (st.Step()) out[st.Text(0)] = st.Text(1);
    return out;
}

// Upserts all the values in one transaction, so they and the version bump are committed together.
// The player id must already be resolved, since nothing here looks it up.
void Operator::WriteData(const std::string& playerId, int kind, const std::map<std::string, std::string>& values) {
    Transaction tx(*db_, true);
    // Read once, so every row of this call carries the same time, on the shifted clock rather than
    // the real one.
    int64_t now = RealNowMs() + ClockOffsetMs();
    for (const auto& [key, value] : values) {
        db_->Prepare(
               "INSERT INTO user_data(player_id, kind, key, value, permission, updated_ms) VALUES(?1, ?2, ?3, ?4, ?6, ?5) "
               "ON CONFLICT(player_id, kind, key) DO UPDATE SET value = excluded.value, "
               "permission = excluded.permission, updated_ms = excluded.updated_ms")
            .Bind(1, playerId)
            .Bind(2, kind)
            .Bind(3, key)
            .Bind(4, value)
            .Bind(5, now)
            // Mail, the access flags and the device binding are read by their owner and the operator only.
            .Bind(6, "Private")
            .Run();
    }
    // The counter goes up once per call, however many keys were written, and each kind has its
    // own.
    if (kind == kUserData)
        db_->Prepare("UPDATE players SET data_version = data_version + 1 WHERE id = ?1").Bind(1, playerId).Run();
    else
        db_->Prepare("UPDATE players SET readonly_version = readonly_version + 1 WHERE id = ?1").Bind(1, playerId).Run();
    tx.Commit();
}

// Checks the mail completely before touching the database, then stores it as user data under its
// key. Sending again with the same key replaces the earlier mail.
void Operator::SendMail(const std::string& player, const std::string& key, const std::string& mailJson) {
    // rfind with position 0 can match only at the start. Size 5 is the bare prefix: "Mail_" is
    // refused and "Mail_7" passes.
    if (key.rfind("Mail_", 0) != 0 || key.size() == 5)
        throw OperatorError("a mail key begins with \"Mail_\" and has a name after it (got \"" + key + "\")");
    if (TrimWhitespace(key) != key || CodePointCount(key) > Limits{}.maxKeyLength)
        throw OperatorError("the mail key has blanks at its ends or is longer than " +
                            std::to_string(Limits{}.maxKeyLength) + " characters");
    // The false argument turns off parse exceptions; bad text yields a discarded value, tested
    // next.
    json mail = json::parse(mailJson, nullptr, false);
    if (mail.is_discarded() || !mail.is_object()) throw OperatorError("the mail is not a JSON object");
    // Both texts are optional; only a wrong type is refused.
    for (const char* text : {"Title", "Body"})
        if (mail.contains(text) && !mail[text].is_string())
            throw OperatorError(std::string("the mail's ") + text + " must be a string");
    // A number written as 5.0 or 1e3 parses as floating point and is refused.
    if (!mail.contains("Expiration") || !mail["Expiration"].is_number_integer())
        throw OperatorError("the mail needs Expiration, a whole number of Unix milliseconds");
    if (mail.contains("Items")) {
        if (!mail["Items"].is_array()) throw OperatorError("the mail's Items must be an array");
        for (const auto& item : mail["Items"]) {
            // The emptiness test is needed because find_first_not_of finds nothing in an empty
            // string, which would otherwise pass as digits.
            if (!item.is_object() || !item.contains("ItemId") || !item["ItemId"].is_string() ||
                item["ItemId"].get<std::string>().empty() ||
                item["ItemId"].get<std::string>().find_first_not_of("0123456789") != std::string::npos)
                throw OperatorError("each mail item needs ItemId, a string of decimal digits");
            if (!item.contains("Amount") || !item["Amount"].is_number_integer())
                throw OperatorError("each mail item needs Amount, a whole number");
        }
    }
    // Compact form, so the size limit below applies to what is stored and not to the whitespace of
    // the input.
    std::string text = mail.dump(-1, ' ', false, json::error_handler_t::strict);
    if (text.size() > Limits{}.maxValueBytes) throw OperatorError("the mail is too long");
    WriteData(PlayerId(player), kUserData, {{key, text}});
}

std::map<std::string, std::string> Operator::Mails(const std::string& player) {
    std::string id = PlayerId(player);
    std::map<std::string, std::string> out;
    // substr compares the prefix literally; in a LIKE pattern the underscore would match any
    // character.
    auto st = db_->Prepare("SELECT key, value FROM user_data WHERE player_id = ?1 AND kind = 0 AND substr(key, 1, 5) = 'Mail_' ORDER BY key");
    st.Bind(1, id);
    while (st.Step()) out[st.Text(0)] = st.Text(1);
    return out;
}

// An absent flag keeps its stored value, because only the given ones enter the map. Both given
// means one WriteData call, hence one version step.
void Operator::SetAccessFlags(const std::string& player, std::optional<bool> access, std::optional<bool> ban) {
    if (!access && !ban) throw OperatorError("give --access and/or --ban");
    std::map<std::string, std::string> values;
    if (access) values["PlayerAccess"] = *access ? "True" : "False";
    if (ban) values["PlayerBan"] = *ban ? "True" : "False";
    WriteData(PlayerId(player), kReadOnlyData, values);
}

void Operator::SetDeviceBinding(const std::string& player, const std::string& deviceId) {
    if (deviceId.empty()) throw OperatorError("the device id may not be empty");
    WriteData(PlayerId(player), kReadOnlyData, {{"DeviceID", deviceId}});
}

std::map<std::string, std::string> Operator::ReadOnlyData(const std::string& player) {
    std::string id = PlayerId(player);
    std::map<std::string, std::string> out;
    auto st = db_->Prepare("SELECT key, value FROM user_data WHERE player_id = ?1 AND kind = 1 ORDER BY key");
    st.Bind(1, id);
    while (st.Step()) out[st.Text(0)] = st.Text(1);
    return out;
}

// Shifts add up and may be negative: 3600 and then -600 leave 3000000 ms.
void Operator::ShiftClock(int64_t seconds) {
    Transaction tx(*db_, true);
    db_->Prepare(
           "INSERT INTO server_state(key, value) VALUES('clock_offset_ms', ?1) "
           "ON CONFLICT(key) DO UPDATE SET value = value + excluded.value")
        .Bind(1, seconds * 1000)
        .Run();
    tx.Commit();
}

// A missing row reads as offset 0 in ClockOffsetMs, so deleting it restores real time.
void Operator::ResetClock() {
    Transaction tx(*db_, true);
    db_->Prepare("DELETE FROM server_state WHERE key = 'clock_offset_ms'").Run();
    tx.Commit();
}

int64_t Operator::ClockOffsetMs() {
    auto st = db_->Prepare("SELECT value FROM server_state WHERE key = 'clock_offset_ms'");
    return st.Step() ? st.Int(0) : 0;
}

int64_t Operator::AddFault(const FaultSpec& fault) {
    std::string route = NormaliseRoute(fault.route);
    const auto& routes = Service::Routes();
    if (route != "*" && std::find(routes.begin(), routes.end(), route) == routes.end())
        throw OperatorError("no route is named \"" + fault.route + "\" (use a route such as /Client/GetTime, or *)");
    // A delay of 1500 with no code and no drop gives 0 + 1 + 0 = 1. A negative delay also counts
    // as one, and is turned away by the range check below.
    int kinds = (fault.errorCode != 0) + (fault.delayMs != 0) + (fault.drop ? 1 : 0);
    if (kinds != 1) throw OperatorError("a fault is exactly one of: an error code, a delay, a dropped reply");
    if (fault.errorCode != 0 && !IsKnownError(fault.errorCode))
        throw OperatorError("the server does not know the error code " + std::to_string(fault.errorCode));
    if (fault.delayMs < 0 || fault.delayMs > 600000) throw OperatorError("the delay must be 1 to 600000 ms");
    if (fault.count < 1) throw OperatorError("the count must be at least 1");
    Transaction tx(*db_, true);
    db_->Prepare("INSERT INTO faults(route, error_code, delay_ms, drop_reply, remaining) VALUES(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, route)
        .Bind(2, fault.errorCode)
        .Bind(3, fault.delayMs)
        .Bind(4, fault.drop ? 1 : 0)
        .Bind(5, fault.count)
        .Run();
    // SQLite keeps this value per connection, so it is read before anything else can insert
    // through db_.
    int64_t id = sqlite3_last_insert_rowid(db_->Handle());
    tx.Commit();
    return id;
}

std::vector<FaultRow> Operator::Faults() {
    std::vector<FaultRow> out;
    auto st = db_->Prepare("SELECT id, route, error_code, delay_ms, drop_reply, remaining FROM faults ORDER BY id");
    while (st.Step()) {
        FaultRow r;
        r.id = st.Int(0);
        r.spec.route = st.Text(1);
        r.spec.errorCode = static_cast<int>(st.Int(2));
        r.spec.delayMs = static_cast<int>(st.Int(3));
        r.spec.drop = st.Int(4) != 0;
        r.remaining = static_cast<int>(st.Int(5));
        // AddFault stores the count in remaining, so a listed spec shows the uses left.
        r.spec.count = r.remaining;
        out.push_back(r);
    }
    return out;
}

void Operator::ClearFaults() {
    Transaction tx(*db_, true);
    db_->Prepare("DELETE FROM faults").Run();
    tx.Commit();
}

// Highest value first, with ties ordered by player id so the listing is stable. The inner join
// omits statistics that have no matching player row.
std::vector<StatisticRow> Operator::Statistics(const std::string& name) {
    std::vector<StatisticRow> out;
    auto st = db_->Prepare(
        "SELECT s.player_id, p.display_name, s.name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
        "WHERE s.name = ?1 ORDER BY s.value DESC, s.player_id");
    st.Bind(1, name);
    while (st.Step()) out.push_back({st.Text(0), st.Text(1), st.Text(2), st.Int(3)});
    return out;
}

// An empty player skips the lookup, and the first half of the WHERE clause then admits every row;
// an unknown player still throws from PlayerId.
std::vector<CloudLogRow> Operator::CloudLog(const std::string& player) {
    std::vector<CloudLogRow> out;
    std::string id = player.empty() ? std::string() : PlayerId(player);
    auto st = db_->Prepare(
        "SELECT id, player_id, time_ms, text FROM cloud_log WHERE ?1 = '' OR player_id = ?1 ORDER BY id");
    st.Bind(1, id);
    while (st.Step()) out.push_back({st.Int(0), st.Text(1), st.Int(2), st.Text(3)});
    return out;
}

}  // namespace server
