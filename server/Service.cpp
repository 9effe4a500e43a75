#include "server/Service.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <iomanip>
#include <sstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/Log.h"
#include "server/Db.h"
#include "server/Errors.h"
#include "server/Text.h"

namespace server {

using nlohmann::json;

namespace {

constexpr int kTicket = 0;
constexpr int kEntityToken = 1;
constexpr int kUserData = 0;
constexpr int kReadOnlyData = 1;
const char* const kEntityType = "title_player_account";

// A refusal on its way to the error envelope.
struct ApiError {
    int code;
    std::string message;
    json details = nullptr;
    int httpStatus = 0;  // 0: the code's usual status
};

[[noreturn]] void Fail(ErrorCode code, std::string message, json details = nullptr, int httpStatus = 0) {
    throw ApiError{static_cast<int>(code), std::move(message), std::move(details), httpStatus};
}

[[noreturn]] void FailField(const std::string& field, const std::string& message) {
    Fail(ErrorCode::InvalidParams, "Invalid input parameters", json{{field, json::array({message})}});
}

std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string SuccessEnvelope(json data) {
    json env = json::object();
    env["code"] = 200;
    env["status"] = "OK";
    env["data"] = std::move(data);
    return Dump(env);
}

// Reads of request fields, each refusing a wrong type with 1000 and the field's name.
const json* Member(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> OptString(const json& body, const char* name) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_string()) FailField(name, std::string("The ") + name + " field must be a string.");
    return v->get<std::string>();
}

std::string ReqString(const json& body, const char* name) {
    auto v = OptString(body, name);
    if (!v) FailField(name, std::string("The ") + name + " field is required.");
    return *v;
}

std::optional<bool> OptBool(const json& body, const char* name) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) FailField(name, std::string("The ") + name + " field must be true or false.");
    return v->get<bool>();
}

std::optional<int64_t> OptInt(const json& body, const char* name, int64_t lo, int64_t hi) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_number_integer())
        FailField(name, std::string("The ") + name + " field must be a whole number.");
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        FailField(name, std::string("The ") + name + " field is out of range.");
    int64_t n = v->get<int64_t>();
    if (n < lo || n > hi)
        FailField(name, std::string("The ") + name + " field must be between " + std::to_string(lo) + " and " +
                            std::to_string(hi) + ".");
    return n;
}

std::optional<std::vector<std::string>> OptStringArray(const json& body, const char* name) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_array()) FailField(name, std::string("The ") + name + " field must be an array of strings.");
    std::vector<std::string> out;
    for (const auto& e : *v) {
        if (!e.is_string()) FailField(name, std::string("The ") + name + " field must be an array of strings.");
        out.push_back(e.get<std::string>());
    }
    return out;
}

void CheckLength(const std::string& field, const std::string& value, size_t lo, size_t hi) {
    size_t n = CodePointCount(value);
    if (n < lo || n > hi)
        FailField(field, "The " + field + " field must be between " + std::to_string(lo) + " and " +
                             std::to_string(hi) + " characters long.");
}

json TokenJson(const std::string& token, int64_t expiresMs, const std::string& entityId) {
    return json{{"EntityToken", token},
                {"TokenExpiration", FormatIsoTime(expiresMs)},
                {"Entity", json{{"Id", entityId}, {"Type", kEntityType}}}};
}

std::string HeaderValue(const Headers& headers, const std::string& lowerName) {
    for (const auto& [k, v] : headers)
        if (AsciiLower(k) == lowerName) return v;
    return {};
}

// Encodes the last item of a page as the continuation token; only this server reads it back.
std::string HexOf(const std::string& s) {
    std::string out(s.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(s.data()), s.size());
    out.pop_back();
    return out;
}

std::optional<std::string> FromHex(const std::string& hex) {
    std::string out(hex.size() / 2, '\0');
    size_t len = 0;
    const char* end = nullptr;
    if (hex.size() % 2 != 0 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.data(), hex.size(), nullptr,
                       &len, &end) != 0 ||
        end != hex.data() + hex.size())
        return std::nullopt;
    out.resize(len);
    return out;
}

}  // namespace

std::string ErrorEnvelope(int httpStatus, int errorCode, const std::string& message) {
    json env = json::object();
    env["code"] = httpStatus;
    env["status"] = HttpStatusName(httpStatus);
    env["error"] = ErrorName(errorCode);
    env["errorCode"] = errorCode;
    env["errorMessage"] = message;
    return Dump(env);
}

struct Service::Impl {
    ServiceOptions options;
    std::shared_ptr<const Clock> clock;
    std::set<std::string> catalog;  // lower-case item ids

    std::mutex poolMutex;
    std::vector<std::unique_ptr<Db>> pool;

    // One request in progress.
    struct Ctx {
        Db& db;
        const Headers& headers;
        const json& body;
        int64_t now;
    };
    using RouteFn = json (Impl::*)(Ctx&);

    static const std::map<std::string, RouteFn>& RouteTable();

    explicit Impl(ServiceOptions o) : options(std::move(o)) {
        clock = options.clock ? options.clock : std::make_shared<SystemClock>();
        for (const auto& id : options.currencyIds) catalog.insert(AsciiLower(id));
        InitCrypto();
        auto db = OpenDb();
        EnsureSchema(*db);
        Release(std::move(db));
    }

    std::unique_ptr<Db> OpenDb() {
        Db::Options o;
        o.synchronousFull = options.durableWrites;
        return std::make_unique<Db>(options.databaseFile, o);
    }

    std::unique_ptr<Db> Acquire() {
        {
            std::lock_guard lock(poolMutex);
            if (!pool.empty()) {
                auto db = std::move(pool.back());
                pool.pop_back();
                return db;
            }
        }
        return OpenDb();
    }

    void Release(std::unique_ptr<Db> db) {
        std::lock_guard lock(poolMutex);
        if (pool.size() < 16) pool.push_back(std::move(db));
    }

    int64_t ClockOffset(Db& db) {
        auto st = db.Prepare("SELECT value FROM server_state WHERE key = 'clock_offset_ms'");
        return st.Step() ? st.Int(0) : 0;
    }

    struct Fault {
        int errorCode = 0;
        int delayMs = 0;
        bool drop = false;
    };

    // Takes one use of the oldest fault the operator set for this route, if any.
    std::optional<Fault> ConsumeFault(Db& db, const std::string& route) {
        {
            auto probe = db.Prepare(
                "SELECT EXISTS(SELECT 1 FROM faults WHERE remaining > 0 AND (route = ?1 OR route = '*'))");
            probe.Bind(1, route);
            if (!probe.Step() || probe.Int(0) == 0) return std::nullopt;
        }
        Transaction tx(db, true);
        std::optional<Fault> fault;
        int64_t id = 0, remaining = 0;
        {
            auto st = db.Prepare(
                "SELECT id, error_code, delay_ms, drop_reply, remaining FROM faults "
                "WHERE remaining > 0 AND (route = ?1 OR route = '*') ORDER BY id LIMIT 1");
            st.Bind(1, route);
            if (st.Step()) {
                id = st.Int(0);
                fault = Fault{static_cast<int>(st.Int(1)), static_cast<int>(st.Int(2)), st.Int(3) != 0};
                remaining = st.Int(4);
            }
        }
        if (fault) {
            if (remaining <= 1) {
                db.Prepare("DELETE FROM faults WHERE id = ?1").Bind(1, id).Run();
            } else {
                db.Prepare("UPDATE faults SET remaining = remaining - 1 WHERE id = ?1").Bind(1, id).Run();
            }
        }
        tx.Commit();
        return fault;
    }

    // ---- authentication ----

    std::string IssueToken(Db& db, int kind, const std::string& playerId, int64_t expiresMs) {
        std::string token = RandomHex(32);
        auto digest = TokenDigest(token);
        db.Prepare("INSERT INTO tokens(token_hash, kind, player_id, expires_ms) VALUES(?1, ?2, ?3, ?4)")
            .BindBlob(1, digest.data(), digest.size())
            .Bind(2, kind)
            .Bind(3, playerId)
            .Bind(4, expiresMs)
            .Run();
        return token;
    }

    // The player a token belongs to; nullopt when unknown, or expired (then `expired` is set).
    std::optional<std::string> LookupToken(Db& db, int kind, const std::string& token, int64_t now, bool& expired) {
        expired = false;
        auto digest = TokenDigest(token);
        auto st = db.Prepare("SELECT player_id, expires_ms FROM tokens WHERE token_hash = ?1 AND kind = ?2");
        st.BindBlob(1, digest.data(), digest.size()).Bind(2, kind);
        if (!st.Step()) return std::nullopt;
        if (st.Int(1) <= now) {
            expired = true;
            return std::nullopt;
        }
        return st.Text(0);
    }

    std::string RequireSession(Ctx& c) {
        std::string ticket = HeaderValue(c.headers, "x-authorization");
        if (ticket.empty()) Fail(ErrorCode::NotAuthenticated, "This call needs a login: the X-Authorization header is missing.");
        bool expired = false;
        auto player = LookupToken(c.db, kTicket, ticket, c.now, expired);
        if (!player)
            Fail(ErrorCode::NotAuthenticated,
                 expired ? "The session ticket has expired; log in again." : "The session ticket is not valid; log in again.");
        return *player;
    }

    struct EntityRef {
        std::string playerId;
        std::string entityId;
    };

    EntityRef RequireEntity(Ctx& c) {
        std::string token = HeaderValue(c.headers, "x-entitytoken");
        if (token.empty()) Fail(ErrorCode::EntityTokenMissing, "This call needs the X-EntityToken header.");
        bool expired = false;
        auto player = LookupToken(c.db, kEntityToken, token, c.now, expired);
        if (!player) {
            if (expired) Fail(ErrorCode::EntityTokenExpired, "The entity token has expired; log in again.");
            Fail(ErrorCode::EntityTokenInvalid, "The entity token is not valid; log in again.");
        }
        auto st = c.db.Prepare("SELECT entity_id FROM players WHERE id = ?1");
        st.Bind(1, *player);
        if (!st.Step()) Fail(ErrorCode::EntityTokenInvalid, "The entity token's player no longer exists.");
        return {*player, st.Text(0)};
    }

    void RequireSecret(Ctx& c) {
        if (options.secretKey.empty())
            Fail(ErrorCode::NotAuthorized, "Server-side calls are disabled: this server has no secret key.");
        std::string given = HeaderValue(c.headers, "x-secretkey");
        if (given.empty()) Fail(ErrorCode::NotAuthorized, "This call needs the title's secret key (X-SecretKey).");
        if (!SecretsEqual(given, options.secretKey)) Fail(ErrorCode::NotAuthorized, "The secret key is not valid.");
    }

    void CheckTitleId(const json& body) {
        auto title = OptString(body, "TitleId");
        if (!title || title->empty()) FailField("TitleId", "The TitleId field is required.");
        if (*title != options.titleId) Fail(ErrorCode::InvalidTitleId, "The TitleId does not match this title.");
    }

    bool PlayerExists(Db& db, const std::string& id) {
        auto st = db.Prepare("SELECT 1 FROM players WHERE id = ?1");
        st.Bind(1, id);
        return st.Step();
    }

    // ---- accounts ----

    static void CheckPassword(const std::string& password) { CheckLength("Password", password, 6, 100); }

    static void CheckEmail(const std::string& email) {
        if (!LooksLikeEmail(email)) FailField("Email", "Email address is not valid.");
    }

    static void CheckDisplayName(const std::string& name) {
        CheckLength("DisplayName", name, 3, 25);
        if (HasControlCharacter(name)) FailField("DisplayName", "The DisplayName may not hold control characters.");
    }

    json Login(Ctx& c) {
        const json& b = c.body;
        CheckTitleId(b);
        std::string email = ReqString(b, "Email");
        std::string password = ReqString(b, "Password");
        CheckEmail(email);
        CheckPassword(password);

        std::string playerId, hash, entityId;
        {
            Transaction read(c.db, false);
            auto st = c.db.Prepare("SELECT id, password_hash, entity_id FROM players WHERE email_key = ?1");
            st.Bind(1, AsciiLower(email));
            if (!st.Step()) Fail(ErrorCode::AccountNotFound, "User not found");
            playerId = st.Text(0);
            hash = st.Text(1);
            entityId = st.Text(2);
        }
        // The hash check runs outside any transaction, so one slow login holds up nobody.
        if (!VerifyPassword(password, hash)) Fail(ErrorCode::InvalidEmailOrPassword, "Invalid email address or password");

        Transaction tx(c.db, true);
        if (!PlayerExists(c.db, playerId)) Fail(ErrorCode::AccountNotFound, "User not found");
        c.db.Prepare("DELETE FROM tokens WHERE player_id = ?1 AND expires_ms <= ?2").Bind(1, playerId).Bind(2, c.now).Run();
        int64_t ticketExpires = c.now + options.sessionLifetimeSeconds * 1000;
        int64_t tokenExpires = c.now + options.entityTokenLifetimeSeconds * 1000;
        std::string ticket = IssueToken(c.db, kTicket, playerId, ticketExpires);
        std::string token = IssueToken(c.db, kEntityToken, playerId, tokenExpires);
        c.db.Prepare("UPDATE players SET last_login_ms = ?2 WHERE id = ?1").Bind(1, playerId).Bind(2, c.now).Run();
        tx.Commit();
        engine::Log::Info("server: login of player " + playerId);
        return json{{"SessionTicket", ticket},
                    {"PlayFabId", playerId},
                    {"NewlyCreated", false},
                    {"EntityToken", TokenJson(token, tokenExpires, entityId)}};
    }

    // Which unique name an account would take from someone else, as the error to answer.
    void CheckNamesFree(Db& db, const std::string& emailKey, const std::optional<std::string>& usernameKey,
                        const std::optional<std::string>& displayKey) {
        {
            auto st = db.Prepare("SELECT 1 FROM players WHERE email_key = ?1");
            st.Bind(1, emailKey);
            if (st.Step()) Fail(ErrorCode::EmailAddressNotAvailable, "Email address not available");
        }
        if (usernameKey) {
            auto st = db.Prepare("SELECT 1 FROM players WHERE username_key = ?1");
            st.Bind(1, *usernameKey);
            if (st.Step()) Fail(ErrorCode::UsernameNotAvailable, "Username not available");
        }
        if (displayKey) {
            auto st = db.Prepare("SELECT 1 FROM players WHERE display_name_key = ?1");
            st.Bind(1, *displayKey);
            if (st.Step()) Fail(ErrorCode::NameNotAvailable, "Name not available");
        }
    }

    json Register(Ctx& c) {
        const json& b = c.body;
        CheckTitleId(b);
        bool requireBoth = OptBool(b, "RequireBothUsernameAndEmail").value_or(true);
        auto email = OptString(b, "Email");
        auto username = OptString(b, "Username");
        auto password = OptString(b, "Password");
        auto displayName = OptString(b, "DisplayName");

        // Every faulty field is named at once, as the hosted service does.
        json details = json::object();
        auto add = [&](const char* field, const std::string& msg) { details[field].push_back(msg); };
        // This server logs in by e-mail only, so an account always has one.
        if (!email || email->empty()) add("Email", "The Email field is required.");
        else if (!LooksLikeEmail(*email)) add("Email", "Email address is not valid.");
        if (!username || username->empty()) {
            if (requireBoth) add("Username", "The Username field is required.");
            username.reset();
        } else {
            size_t n = CodePointCount(*username);
            if (n < 3 || n > 20) add("Username", "The Username field must be between 3 and 20 characters long.");
            else if (HasWhitespaceOrControl(*username)) add("Username", "The Username may not hold blanks or control characters.");
        }
        if (!password) add("Password", "The Password field is required.");
        else {
            size_t n = CodePointCount(*password);
            if (n < 6 || n > 100) add("Password", "The Password field must be between 6 and 100 characters long.");
        }
        if (displayName) {
            size_t n = CodePointCount(*displayName);
            if (n < 3 || n > 25) add("DisplayName", "The DisplayName field must be between 3 and 25 characters long.");
            else if (HasControlCharacter(*displayName)) add("DisplayName", "The DisplayName may not hold control characters.");
        }
        if (!details.empty()) Fail(ErrorCode::InvalidParams, "Invalid input parameters", details);

        const std::string emailKey = AsciiLower(*email);
        std::optional<std::string> usernameKey, displayKey;
        if (username) usernameKey = AsciiLower(*username);
        if (displayName) displayKey = AsciiLower(*displayName);
        {
            Transaction read(c.db, false);
            CheckNamesFree(c.db, emailKey, usernameKey, displayKey);
        }
        // Hashing takes a while: done before the write transaction, names checked again inside it.
        std::string hash = HashPassword(*password, options.passwordCost);

        Transaction tx(c.db, true);
        CheckNamesFree(c.db, emailKey, usernameKey, displayKey);
        std::string playerId, entityId;
        do {
            playerId = RandomPlayerId();
        } while (PlayerExists(c.db, playerId));
        for (;;) {
            entityId = RandomPlayerId();
            auto st = c.db.Prepare("SELECT 1 FROM players WHERE entity_id = ?1");
            st.Bind(1, entityId);
            if (!st.Step()) break;
        }
        {
            auto st = c.db.Prepare(
                "INSERT INTO players(id, entity_id, email, email_key, username, username_key, display_name, "
                "display_name_key, password_hash, created_ms, last_login_ms, data_version, readonly_version) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10, 0, 1)");
            st.Bind(1, playerId).Bind(2, entityId).Bind(3, *email).Bind(4, emailKey);
            if (username) st.Bind(5, *username).Bind(6, *usernameKey);
            else st.BindNull(5).BindNull(6);
            if (displayName) st.Bind(7, *displayName).Bind(8, *displayKey);
            else st.BindNull(7).BindNull(8);
            st.Bind(9, hash).Bind(10, c.now);
            st.Run();
        }
        // Every account starts with its access flags; only the operator side changes them.
        PutData(c.db, playerId, kReadOnlyData, "PlayerAccess", "True", "Public", c.now);
        PutData(c.db, playerId, kReadOnlyData, "PlayerBan", "False", "Public", c.now);
        int64_t ticketExpires = c.now + options.sessionLifetimeSeconds * 1000;
        int64_t tokenExpires = c.now + options.entityTokenLifetimeSeconds * 1000;
        std::string ticket = IssueToken(c.db, kTicket, playerId, ticketExpires);
        std::string token = IssueToken(c.db, kEntityToken, playerId, tokenExpires);
        tx.Commit();
        engine::Log::Info("server: new player " + playerId);
        json data{{"PlayFabId", playerId},
                  {"SessionTicket", ticket},
                  {"EntityToken", TokenJson(token, tokenExpires, entityId)}};
        if (username) data["Username"] = *username;
        return data;
    }

    json GetPlayerProfile(Ctx& c) {
        std::string caller = RequireSession(c);
        std::string target = OptString(c.body, "PlayFabId").value_or("");
        if (target.empty()) target = caller;
        bool showName = false;
        if (const json* pc = Member(c.body, "ProfileConstraints")) {
            if (!pc->is_object()) FailField("ProfileConstraints", "The ProfileConstraints field must be an object.");
            showName = OptBool(*pc, "ShowDisplayName").value_or(false);
        }
        auto st = c.db.Prepare("SELECT display_name FROM players WHERE id = ?1");
        st.Bind(1, target);
        if (!st.Step()) Fail(ErrorCode::AccountNotFound, "User not found");
        json profile{{"PlayerId", target}, {"TitleId", options.titleId}};
        if (showName && !st.IsNull(0)) profile["DisplayName"] = st.Text(0);
        return json{{"PlayerProfile", profile}};
    }

    json UpdateDisplayName(Ctx& c) {
        std::string caller = RequireSession(c);
        std::string name = ReqString(c.body, "DisplayName");
        CheckDisplayName(name);
        std::string key = AsciiLower(name);
        {
            auto st = c.db.Prepare("SELECT 1 FROM players WHERE display_name_key = ?1 AND id <> ?2");
            st.Bind(1, key).Bind(2, caller);
            if (st.Step()) Fail(ErrorCode::NameNotAvailable, "Name not available");
        }
        c.db.Prepare("UPDATE players SET display_name = ?2, display_name_key = ?3 WHERE id = ?1")
            .Bind(1, caller)
            .Bind(2, name)
            .Bind(3, key)
            .Run();
        return json{{"DisplayName", name}};
    }

    // ---- user data ----

    static void PutData(Db& db, const std::string& player, int kind, const std::string& key, const std::string& value,
                        const std::string& permission, int64_t now) {
        db.Prepare(
              "INSERT INTO user_data(player_id, kind, key, value, permission, updated_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
              "ON CONFLICT(player_id, kind, key) DO UPDATE SET value = excluded.value, "
              "permission = excluded.permission, updated_ms = excluded.updated_ms")
            .Bind(1, player)
            .Bind(2, kind)
            .Bind(3, key)
            .Bind(4, value)
            .Bind(5, permission)
            .Bind(6, now)
            .Run();
    }

    static int64_t DataVersion(Db& db, const std::string& player, int kind) {
        auto st = db.Prepare("SELECT data_version, readonly_version FROM players WHERE id = ?1");
        st.Bind(1, player);
        if (!st.Step()) return 0;
        return kind == kUserData ? st.Int(0) : st.Int(1);
    }

    json ReadData(Ctx& c, int kind) {
        std::string caller = RequireSession(c);
        std::string target = OptString(c.body, "PlayFabId").value_or("");
        if (target.empty()) target = caller;
        const bool publicOnly = target != caller;
        if (publicOnly && !PlayerExists(c.db, target)) Fail(ErrorCode::AccountNotFound, "User not found");
        auto keys = OptStringArray(c.body, "Keys");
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
                st.Bind(1, target).Bind(2, kind).Bind(3, key);
                if (st.Step()) addRow(key, st.Text(0), st.Text(1), st.Int(2));
            }
        } else {
            auto st = c.db.Prepare(
                "SELECT key, value, permission, updated_ms FROM user_data WHERE player_id = ?1 AND kind = ?2 ORDER BY key");
            st.Bind(1, target).Bind(2, kind);
            while (st.Step()) addRow(st.Text(0), st.Text(1), st.Text(2), st.Int(3));
        }
        return json{{"Data", data}, {"DataVersion", DataVersion(c.db, target, kind)}};
    }

    json GetUserData(Ctx& c) { return ReadData(c, kUserData); }
    json GetUserReadOnlyData(Ctx& c) { return ReadData(c, kReadOnlyData); }

    // One key of a write: its new value, or nullopt to delete it.
    struct KeyWrite {
        std::string key;
        std::optional<std::string> value;
    };

    std::vector<KeyWrite> ParseDataWrite(const json& b, std::string& permission) {
        std::vector<KeyWrite> writes;
        std::set<std::string> seen;
        auto addKey = [&](const std::string& raw, std::optional<std::string> value) {
            std::string key = TrimWhitespace(raw);
            if (key.empty()) FailField("Data", "A key may not be empty.");
            if (key[0] == '!') FailField("Data", "A key may not begin with '!'.");
            if (CodePointCount(key) > options.limits.maxKeyLength)
                Fail(ErrorCode::KeyLengthExceeded,
                     "The key is longer than " + std::to_string(options.limits.maxKeyLength) + " characters.");
            if (value && value->size() > options.limits.maxValueBytes)
                Fail(ErrorCode::DataLengthExceeded, "The value of \"" + key + "\" is longer than " +
                                                        std::to_string(options.limits.maxValueBytes) + " bytes.");
            if (!seen.insert(key).second) {
                // The later mention wins, as if the keys were written in order.
                for (auto& w : writes)
                    if (w.key == key) w.value = value;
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
        if (auto remove = OptStringArray(b, "KeysToRemove"))
            for (const auto& k : *remove) addKey(k, std::nullopt);
        if (static_cast<int>(writes.size()) > options.limits.maxKeysPerWrite)
            Fail(ErrorCode::TooManyKeys, "A write may name at most " + std::to_string(options.limits.maxKeysPerWrite) +
                                             " keys; this one names " + std::to_string(writes.size()) + ".");
        permission = OptString(b, "Permission").value_or("Private");
        if (permission != "Private" && permission != "Public")
            FailField("Permission", "The Permission field must be \"Private\" or \"Public\".");
        return writes;
    }

    // Counts one write of each key against its rate window; refuses the whole write when one is over.
    void CountKeyWrites(Ctx& c, const std::string& player, int kind, const std::vector<KeyWrite>& writes) {
        const int64_t window = static_cast<int64_t>(options.limits.keyWriteWindowSeconds) * 1000;
        for (const auto& w : writes) {
            int64_t start = c.now, count = 0;
            {
                auto st = c.db.Prepare(
                    "SELECT window_start_ms, count FROM key_writes WHERE player_id = ?1 AND kind = ?2 AND key = ?3");
                st.Bind(1, player).Bind(2, kind).Bind(3, w.key);
                if (st.Step() && c.now - st.Int(0) < window && c.now >= st.Int(0)) {
                    start = st.Int(0);
                    count = st.Int(1);
                }
            }
            if (count >= options.limits.keyWritesPerWindow)
                Fail(ErrorCode::DataUpdateRateExceeded,
                     "The key \"" + w.key + "\" was written too often; try again in a few seconds.");
            c.db.Prepare(
                    "INSERT INTO key_writes(player_id, kind, key, window_start_ms, count) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(player_id, kind, key) DO UPDATE SET window_start_ms = excluded.window_start_ms, "
                    "count = excluded.count")
                .Bind(1, player)
                .Bind(2, kind)
                .Bind(3, w.key)
                .Bind(4, start)
                .Bind(5, count + 1)
                .Run();
        }
    }

    int64_t ApplyDataWrite(Ctx& c, const std::string& player, int kind, const std::vector<KeyWrite>& writes,
                           const std::string& permission) {
        for (const auto& w : writes) {
            if (w.value) {
                PutData(c.db, player, kind, w.key, *w.value, permission, c.now);
            } else {
                c.db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND kind = ?2 AND key = ?3")
                    .Bind(1, player)
                    .Bind(2, kind)
                    .Bind(3, w.key)
                    .Run();
            }
        }
        if (!writes.empty()) {
            if (kind == kUserData)
                c.db.Prepare("UPDATE players SET data_version = data_version + 1 WHERE id = ?1").Bind(1, player).Run();
            else
                c.db.Prepare("UPDATE players SET readonly_version = readonly_version + 1 WHERE id = ?1")
                    .Bind(1, player)
                    .Run();
        }
        return DataVersion(c.db, player, kind);
    }

    json UpdateUserData(Ctx& c) {
        std::string caller = RequireSession(c);
        std::string permission;
        auto writes = ParseDataWrite(c.body, permission);
        for (const auto& w : writes)
            if (w.value && w.key.rfind("Mail_", 0) == 0) {
                std::string msg = "Keys that begin with \"Mail_\" are written only by the operator; a client may "
                                  "delete them but not create or change them (\"" + w.key + "\").";
                Fail(ErrorCode::InvalidParams, msg, json{{"Data", json::array({msg})}});
            }
        CountKeyWrites(c, caller, kUserData, writes);
        return json{{"DataVersion", ApplyDataWrite(c, caller, kUserData, writes, permission)}};
    }

    json ServerUpdateUserReadOnlyData(Ctx& c) {
        RequireSecret(c);
        std::string player = ReqString(c.body, "PlayFabId");
        std::string permission;
        auto writes = ParseDataWrite(c.body, permission);
        if (!PlayerExists(c.db, player)) Fail(ErrorCode::AccountNotFound, "User not found");
        CountKeyWrites(c, player, kReadOnlyData, writes);
        return json{{"DataVersion", ApplyDataWrite(c, player, kReadOnlyData, writes, permission)}};
    }

    // ---- title data, time, statistics ----

    json GetTitleData(Ctx& c) {
        RequireSession(c);
        auto keys = OptStringArray(c.body, "Keys");
        json data = json::object();
        if (keys) {
            for (const auto& key : *keys) {
                auto st = c.db.Prepare("SELECT value FROM title_data WHERE key = ?1");
                st.Bind(1, key);
                if (st.Step()) data[key] = st.Text(0);
            }
        } else {
            auto st = c.db.Prepare("SELECT key, value FROM title_data ORDER BY key");
            while (st.Step()) data[st.Text(0)] = st.Text(1);
        }
        return json{{"Data", data}};
    }

    json GetTime(Ctx& c) {
        RequireSession(c);
        return json{{"Time", FormatIsoTime(c.now)}};
    }

    json UpdatePlayerStatistics(Ctx& c) {
        std::string caller = RequireSession(c);
        const json* stats = Member(c.body, "Statistics");
        if (!stats) FailField("Statistics", "The Statistics field is required.");
        if (!stats->is_array()) FailField("Statistics", "The Statistics field must be an array.");
        for (const auto& s : *stats) {
            if (!s.is_object()) FailField("Statistics", "Each statistic must be an object.");
            std::string name = ReqString(s, "StatisticName");
            if (name.empty() || CodePointCount(name) > options.limits.maxKeyLength)
                FailField("StatisticName", "The StatisticName must be 1 to " +
                                               std::to_string(options.limits.maxKeyLength) + " characters long.");
            auto value = OptInt(s, "Value", INT32_MIN, INT32_MAX);
            if (!value) FailField("Value", "The Value field is required.");
            OptInt(s, "Version", 0, UINT32_MAX);
            c.db.Prepare(
                    "INSERT INTO statistics(player_id, name, value, version, updated_ms) VALUES(?1, ?2, ?3, 0, ?4) "
                    "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, updated_ms = excluded.updated_ms")
                .Bind(1, caller)
                .Bind(2, name)
                .Bind(3, *value)
                .Bind(4, c.now)
                .Run();
        }
        return json::object();
    }

    // ---- cloud functions ----

    json ExecuteCloudScript(Ctx& c) {
        std::string caller = RequireSession(c);
        std::string function = ReqString(c.body, "FunctionName");
        json param = nullptr;
        if (const json* p = Member(c.body, "FunctionParameter")) param = *p;
        OptBool(c.body, "GeneratePlayStreamEvent");
        size_t argBytes = param.is_null() ? 0 : Dump(param).size();
        if (argBytes > options.limits.maxCloudArgumentBytes)
            Fail(ErrorCode::CloudScriptFunctionArgumentSizeExceeded,
                 "The function argument is larger than " + std::to_string(options.limits.maxCloudArgumentBytes) +
                     " bytes.");

        json result{{"FunctionName", function},
                    {"Logs", json::array()},
                    {"Revision", 0},
                    {"ExecutionTimeSeconds", 0},
                    {"ProcessorTimeSeconds", 0},
                    {"MemoryConsumedBytes", 0},
                    {"APIRequestsIssued", 0},
                    {"HttpRequestsIssued", 0}};
        // A function that rejects its argument answers like a script that threw.
        auto scriptError = [&](const std::string& message) {
            result["Error"] = json{{"Error", "JavascriptException"}, {"Message", message}, {"StackTrace", ""}};
            return result;
        };
        if (function == "AddLog") {
            if (!param.is_object() || !param.contains("text") || !param["text"].is_string())
                return scriptError("AddLog expects the argument {\"text\": string}.");
            c.db.Prepare("INSERT INTO cloud_log(player_id, time_ms, text) VALUES(?1, ?2, ?3)")
                .Bind(1, caller)
                .Bind(2, c.now)
                .Bind(3, param["text"].get<std::string>())
                .Run();
            return result;
        }
        if (function == "BindDevice") {
            if (!param.is_object() || !param.contains("DeviceId") || !param["DeviceId"].is_string() ||
                param["DeviceId"].get<std::string>().empty())
                return scriptError("BindDevice expects the argument {\"DeviceId\": non-empty string}.");
            std::string device = param["DeviceId"].get<std::string>();
            // The caller binds only its own account, and only this key.
            ApplyDataWrite(c, caller, kReadOnlyData, {KeyWrite{"DeviceID", device}}, "Public");
            result["FunctionResult"] = json{{"DeviceID", device}};
            return result;
        }
        Fail(ErrorCode::CloudScriptNotFound, "No cloud function is named \"" + function + "\".");
    }

    // ---- inventory ----

    struct ItemRequest {
        EntityRef who;
        std::string collection;
    };

    ItemRequest InventoryContext(Ctx& c) {
        ItemRequest r{RequireEntity(c), "default"};
        if (const json* e = Member(c.body, "Entity")) {
            if (!e->is_object()) FailField("Entity", "The Entity field must be an object.");
            auto type = OptString(*e, "Type");
            if (type && *type != kEntityType)
                FailField("Entity", std::string("The entity type must be \"") + kEntityType + "\".");
            auto id = OptString(*e, "Id");
            if (id && !id->empty() && *id != r.who.entityId)
                Fail(ErrorCode::NotAuthorized, "An entity token gives access to its own entity only.", nullptr, 403);
        }
        if (auto coll = OptString(c.body, "CollectionId"); coll && !coll->empty()) {
            if (CodePointCount(*coll) > options.limits.maxKeyLength)
                FailField("CollectionId", "The CollectionId is too long.");
            r.collection = *coll;
        }
        return r;
    }

    json GetInventoryItems(Ctx& c) {
        ItemRequest r = InventoryContext(c);
        int64_t count = OptInt(c.body, "Count", 1, 50).value_or(10);
        std::string afterItem, afterStack;
        bool hasToken = false;
        if (auto token = OptString(c.body, "ContinuationToken"); token && !token->empty()) {
            size_t dot = token->find('.');
            std::optional<std::string> item, stack;
            if (dot != std::string::npos) {
                item = FromHex(token->substr(0, dot));
                stack = FromHex(token->substr(dot + 1));
            }
            if (!item || !stack) FailField("ContinuationToken", "The ContinuationToken is not valid.");
            afterItem = *item;
            afterStack = *stack;
            hasToken = true;
        }
        auto st = c.db.Prepare(
            "SELECT item_id, stack_id, amount FROM inventory WHERE player_id = ?1 AND collection = ?2 "
            "AND (?3 = 0 OR (item_id, stack_id) > (?4, ?5)) ORDER BY item_id, stack_id LIMIT ?6");
        st.Bind(1, r.who.playerId).Bind(2, r.collection).Bind(3, hasToken ? 1 : 0).Bind(4, afterItem).Bind(5, afterStack);
        st.Bind(6, count + 1);
        json items = json::array();
        std::string lastItem, lastStack;
        bool more = false;
        while (st.Step()) {
            if (static_cast<int64_t>(items.size()) == count) {
                more = true;
                break;
            }
            lastItem = st.Text(0);
            lastStack = st.Text(1);
            items.push_back(json{{"Id", lastItem}, {"StackId", lastStack}, {"Amount", st.Int(2)}, {"Type", "currency"}});
        }
        json data = json::object();
        // A collection that has never held anything answers without an item list (a new player).
        if (!items.empty() || hasToken) data["Items"] = items;
        if (more) data["ContinuationToken"] = HexOf(lastItem) + "." + HexOf(lastStack);
        return data;
    }

    json ChangeInventory(Ctx& c, bool add) {
        ItemRequest r = InventoryContext(c);
        const json* item = Member(c.body, "Item");
        if (!item) FailField("Item", "The Item field is required.");
        if (!item->is_object()) FailField("Item", "The Item field must be an object.");
        std::string id = AsciiLower(ReqString(*item, "Id"));
        std::string stack = OptString(*item, "StackId").value_or("");
        if (stack.empty()) stack = "default";
        if (CodePointCount(stack) > options.limits.maxKeyLength) FailField("StackId", "The StackId is too long.");
        auto amount = OptInt(c.body, "Amount", INT32_MIN, INT32_MAX);
        if (!amount) FailField("Amount", "The Amount field is required.");
        if (*amount <= 0) FailField("Amount", "The Amount must be above 0.");
        std::string idempotency = OptString(c.body, "IdempotencyId").value_or("");
        if (CodePointCount(idempotency) > options.limits.maxKeyLength)
            FailField("IdempotencyId", "The IdempotencyId is too long.");
        bool deleteEmpty = add ? false : OptBool(c.body, "DeleteEmptyStacks").value_or(false);
        if (!catalog.count(id)) Fail(ErrorCode::ItemNotFound, "No catalog item has the id \"" + id + "\".");

        if (!idempotency.empty()) {
            auto st = c.db.Prepare("SELECT transaction_id FROM inventory_ops WHERE player_id = ?1 AND idempotency_id = ?2");
            st.Bind(1, r.who.playerId).Bind(2, idempotency);
            // A repeated id is answered as before and changes nothing again.
            if (st.Step()) return json{{"TransactionIds", json::array({st.Text(0)})}, {"IdempotencyId", idempotency}};
        }
        int64_t balance = 0;
        bool exists = false;
        {
            auto st = c.db.Prepare(
                "SELECT amount FROM inventory WHERE player_id = ?1 AND collection = ?2 AND item_id = ?3 AND stack_id = ?4");
            st.Bind(1, r.who.playerId).Bind(2, r.collection).Bind(3, id).Bind(4, stack);
            if (st.Step()) {
                balance = st.Int(0);
                exists = true;
            }
        }
        int64_t next = add ? balance + *amount : balance - *amount;
        if (add && next > INT32_MAX)
            FailField("Amount", "The balance would pass " + std::to_string(INT32_MAX) + ".");
        if (!add && next < 0)
            Fail(ErrorCode::InsufficientFunds, "The amount " + std::to_string(*amount) + " is more than the balance " +
                                                   std::to_string(balance) + ".");
        if (!add && next == 0 && deleteEmpty) {
            c.db.Prepare("DELETE FROM inventory WHERE player_id = ?1 AND collection = ?2 AND item_id = ?3 AND stack_id = ?4")
                .Bind(1, r.who.playerId)
                .Bind(2, r.collection)
                .Bind(3, id)
                .Bind(4, stack)
                .Run();
        } else if (exists || next > 0 || add) {
            c.db.Prepare(
                    "INSERT INTO inventory(player_id, collection, item_id, stack_id, amount) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(player_id, collection, item_id, stack_id) DO UPDATE SET amount = excluded.amount")
                .Bind(1, r.who.playerId)
                .Bind(2, r.collection)
                .Bind(3, id)
                .Bind(4, stack)
                .Bind(5, next)
                .Run();
        }
        std::string transaction = RandomHex(16);
        if (idempotency.empty()) {
            idempotency = RandomHex(16);
        } else {
            c.db.Prepare(
                    "INSERT INTO inventory_ops(player_id, idempotency_id, transaction_id, created_ms) VALUES(?1, ?2, ?3, ?4)")
                .Bind(1, r.who.playerId)
                .Bind(2, idempotency)
                .Bind(3, transaction)
                .Bind(4, c.now)
                .Run();
        }
        return json{{"TransactionIds", json::array({transaction})}, {"IdempotencyId", idempotency}};
    }

    json AddInventoryItems(Ctx& c) { return ChangeInventory(c, true); }
    json SubtractInventoryItems(Ctx& c) { return ChangeInventory(c, false); }

    // Routes that run their own transactions (the password hash sits between a read and a write).
    static bool ManagesOwnTransactions(const std::string& route) {
        return route == "/Client/LoginWithEmailAddress" || route == "/Client/RegisterPlayFabUser";
    }

    static bool IsReadOnly(const std::string& route) {
        return route == "/Client/GetPlayerProfile" || route == "/Client/GetUserData" ||
               route == "/Client/GetUserReadOnlyData" || route == "/Client/GetTitleData" ||
               route == "/Client/GetTime" || route == "/Inventory/GetInventoryItems";
    }

    Reply Error(int status, int code, const std::string& message, const json& details = nullptr) {
        json env = json::object();
        env["code"] = status;
        env["status"] = HttpStatusName(status);
        env["error"] = ErrorName(code);
        env["errorCode"] = code;
        env["errorMessage"] = message;
        if (!details.is_null()) env["errorDetails"] = details;
        Reply r;
        r.status = status;
        if (status == 429) {
            r.retryAfterSeconds = 1;
            env["retryAfterSeconds"] = r.retryAfterSeconds;
        }
        r.body = Dump(env);
        return r;
    }

    Reply Handle(const std::string& route, const Headers& headers, const std::string& body) {
        const auto started = std::chrono::steady_clock::now();
        Reply reply = HandleInner(route, headers, body);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::ostringstream line;
        line << "server: " << route << " " << reply.status << " (" << std::fixed << std::setprecision(1) << ms
             << " ms)";
        engine::Log::Write(reply.status == 200 ? engine::LogLevel::Debug : engine::LogLevel::Info, line.str());
        return reply;
    }

    Reply HandleInner(const std::string& route, const Headers& headers, const std::string& body) {
        auto it = RouteTable().find(route);
        if (it == RouteTable().end()) return Error(404, 1000, "No such route: " + route);
        std::string contentType = AsciiLower(HeaderValue(headers, "content-type"));
        if (contentType.rfind("application/json", 0) != 0)
            return Error(400, static_cast<int>(ErrorCode::InvalidContentType),
                         "The request's Content-Type must be application/json.");
        if (body.size() > options.limits.maxBodyBytes)
            return Error(413, 1000, "The request body of " + std::to_string(body.size()) +
                                        " bytes is larger than the limit of " +
                                        std::to_string(options.limits.maxBodyBytes) + " bytes.");
        json parsed = body.empty() ? json::object() : json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return Error(400, 1000, "The request body must be a JSON object (UTF-8).");

        std::unique_ptr<Db> db;
        Reply reply;
        std::optional<Fault> fault;
        try {
            db = Acquire();
            fault = ConsumeFault(*db, route);
            if (fault && fault->errorCode != 0) {
                reply = Error(HttpStatusForError(fault->errorCode), fault->errorCode,
                              "Fault injected by the operator.");
            } else {
                Ctx ctx{*db, headers, parsed, clock->NowMs() + ClockOffset(*db)};
                json data;
                if (ManagesOwnTransactions(route)) {
                    data = (this->*(it->second))(ctx);
                } else {
                    Transaction tx(*db, !IsReadOnly(route));
                    data = (this->*(it->second))(ctx);
                    tx.Commit();
                }
                reply.status = 200;
                reply.body = SuccessEnvelope(std::move(data));
            }
        } catch (const ApiError& e) {
            int status = e.httpStatus ? e.httpStatus : HttpStatusForError(e.code);
            reply = Error(status, e.code, e.message, e.details);
        } catch (const DbError& e) {
            if (e.Busy()) {
                reply = Error(400, static_cast<int>(ErrorCode::ConcurrentEditError),
                              "The data is busy with another request; try again.");
            } else {
                engine::Log::Error(std::string("server: ") + route + " failed: " + e.what());
                reply = Error(500, static_cast<int>(ErrorCode::ServiceUnavailable), "The server met an internal error.");
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("server: ") + route + " failed: " + e.what());
            reply = Error(500, static_cast<int>(ErrorCode::ServiceUnavailable), "The server met an internal error.");
        }
        if (db) Release(std::move(db));
        if (fault) {
            reply.delayMs = fault->delayMs;
            reply.drop = fault->drop;
        }
        return reply;
    }
};

const std::map<std::string, Service::Impl::RouteFn>& Service::Impl::RouteTable() {
    static const std::map<std::string, RouteFn> table = {
        {"/Client/LoginWithEmailAddress", &Impl::Login},
        {"/Client/RegisterPlayFabUser", &Impl::Register},
        {"/Client/GetPlayerProfile", &Impl::GetPlayerProfile},
        {"/Client/UpdateUserTitleDisplayName", &Impl::UpdateDisplayName},
        {"/Client/GetUserData", &Impl::GetUserData},
        {"/Client/GetUserReadOnlyData", &Impl::GetUserReadOnlyData},
        {"/Client/UpdateUserData", &Impl::UpdateUserData},
        {"/Server/UpdateUserReadOnlyData", &Impl::ServerUpdateUserReadOnlyData},
        {"/Client/GetTitleData", &Impl::GetTitleData},
        {"/Client/GetTime", &Impl::GetTime},
        {"/Client/UpdatePlayerStatistics", &Impl::UpdatePlayerStatistics},
        {"/Client/ExecuteCloudScript", &Impl::ExecuteCloudScript},
        {"/Inventory/GetInventoryItems", &Impl::GetInventoryItems},
        {"/Inventory/AddInventoryItems", &Impl::AddInventoryItems},
        {"/Inventory/SubtractInventoryItems", &Impl::SubtractInventoryItems},
    };
    return table;
}

Service::Service(ServiceOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Service::~Service() = default;

Reply Service::Handle(const std::string& route, const Headers& headers, const std::string& body) {
    return impl_->Handle(route, headers, body);
}

const ServiceOptions& Service::Options() const { return impl_->options; }

int64_t Service::NowMs() {
    auto db = impl_->Acquire();
    int64_t now = impl_->clock->NowMs() + impl_->ClockOffset(*db);
    impl_->Release(std::move(db));
    return now;
}

const std::vector<std::string>& Service::Routes() {
    static const std::vector<std::string> routes = [] {
        std::vector<std::string> r;
        for (const auto& [name, fn] : Impl::RouteTable()) r.push_back(name);
        return r;
    }();
    return routes;
}

}  // namespace server
