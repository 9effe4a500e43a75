// Accounts: sign-up, login (throttled), profile and display name.
#include "engine/base/Log.h"
#include "server/Clock.h"
#include "server/Crypto.h"
#include "server/Db.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/Text.h"
#include "server/Tokens.h"
#include "server/UserDataStore.h"

namespace server::routes {

namespace {

const char* const kEntityType = "title_player_account";

// Callers pass the same expiresMs they issued the token with, so the time the client reads matches
// the stored one.
json TokenJson(const std::string& token, int64_t expiresMs, const std::string& entityId) {
    return json{{"EntityToken", token},
                {"TokenExpiration", FormatIsoTime(expiresMs)},
                {"Entity", json{{"Id", entityId}, {"Type", kEntityType}}}};
}

// A missing or empty title is a field error, a wrong one has an error code of its own. Login and
// Register call this before anything else.
void CheckTitleId(Ctx& c) {
    auto title = OptString(c.body, "TitleId");
    if (!title || title->empty()) FailField("TitleId", "The TitleId field is required.");
    if (*title != c.service.options.titleId) Fail(ErrorCode::InvalidTitleId, "The TitleId does not match this title.");
}

// Stops at the first fault, whereas Register gathers all of them. Register repeats the bounds 3
// and 25, so both places have to change together.
void CheckDisplayName(const std::string& name) {
    CheckLength("DisplayName", name, 3, 25);
    if (HasControlCharacter(name)) FailField("DisplayName", "The DisplayName may not hold control characters.");
}

// Which unique name an account would take from someone else, as the error to answer.
void CheckNamesFree(Db& db, const std::string& emailKey, const std::optional<std::string>& usernameKey,
                    const std::optional<std::string>& displayKey) {
    {
        // The email is tested first, then the username, then the display name, so when several are
        // taken the first decides the error. The arguments must be lowercased by AsciiLower, as
        // the stored keys are: "Bob" and "BOB" collide.
        auto st = db.Prepare("SELECT 1 FROM players WHERE email_key = ?1");
        st.Bind(1, emailKey);
        if (st.Step()) Fail(ErrorCode::EmailAddressNotAvailable, "Email address not available");
    }
    // A sign-up without a username or display name has nothing to collide on, so its lookup is
    // skipped.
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

// A login refused for too many failures answers 1199 before any hashing is spent on it.
void RefuseWhileThrottled(Ctx& c, const std::string& accountKey) {
    ServiceState& s = c.service;
    int64_t wait = s.failedLoginsByAccount.WaitMs(accountKey, c.now);
    // The longer wait is reported: 2000 ms for the account and 5000 ms for the address answer
    // 5000. Without a peer address only the account limit applies.
    if (!c.peer.empty()) wait = std::max(wait, s.failedLoginsByAddress.WaitMs(c.peer, c.now));
    if (wait > 0) FailThrottled("Too many failed logins; try again later.", wait);
}

// A null accountKey charges the address alone, for a login that matched no account.
void CountFailure(Ctx& c, const std::string* accountKey) {
    if (accountKey) c.service.failedLoginsByAccount.Count(*accountKey, c.now);
    if (!c.peer.empty()) c.service.failedLoginsByAddress.Count(c.peer, c.now);
}

// A password check counts as a failure from before it starts, so that guesses sent at once
// cannot all pass the limit while none has failed yet; a success gives the count back.
struct LoginReservation {
    Ctx& c;
    // Held by reference, so the key and the context must outlive the reservation; in Login both
    // do.
    const std::string& accountKey;
    // Filled in by TryTake and handed back to Release, so the count returns to the window it was
    // taken from.
    int64_t accountWindow = 0;
    int64_t addressWindow = 0;

    // Takes a count from both limits or throws. There is no destructor to give them back: unless
    // Succeeded is called, the attempt stays counted, also when the password check itself throws.
    LoginReservation(Ctx& ctx, const std::string& key) : c(ctx), accountKey(key) {
        ServiceState& s = c.service;
        int64_t wait = 0;
        if (!s.failedLoginsByAccount.TryTake(accountKey, c.now, &wait, &accountWindow))
            FailThrottled("Too many failed logins; try again later.", wait);
        if (!c.peer.empty() && !s.failedLoginsByAddress.TryTake(c.peer, c.now, &wait, &addressWindow)) {
            // The account was charged just above; without this, a refusal by the address limit
            // would also use up one of the account's tries.
            s.failedLoginsByAccount.Release(accountKey, accountWindow);
            FailThrottled("Too many failed logins; try again later.", wait);
        }
    }
    // The account's failures are dropped altogether, but the address gets back only this attempt,
    // so one good login does not wipe out failures against other accounts from the same address.
    void Succeeded() {
        c.service.failedLoginsByAccount.Forget(accountKey);
        if (!c.peer.empty()) c.service.failedLoginsByAddress.Release(c.peer, addressWindow);
    }
};

// Each sign-up costs a password hash and an account: one address gets a few per window.
void TakeSignUp(Ctx& c) {
    // Without a peer address there is no key to count under.
    if (c.peer.empty()) return;
    int64_t wait = 0;
    if (!c.service.signUpsByAddress.TryTake(c.peer, c.now, &wait))
        FailThrottled("Too many sign-ups from this address; try again later.", wait);
}

}  // namespace

// Cheap refusals come first: field checks, throttling and the account lookup all precede the
// password hash, and tokens are issued only after it matches.
json Login(Ctx& c) {
    CheckTitleId(c);
    std::string email = ReqString(c.body, "Email");
    std::string password = ReqString(c.body, "Password");
    if (!LooksLikeEmail(email)) FailField("Email", "Email address is not valid.");
    CheckLength("Password", password, 6, 100);
    // The same form Register stores in email_key, so the case of ASCII letters does not matter
    // when logging in. It is also the throttling key, so other spellings of one email share one
    // count.
    const std::string accountKey = AsciiLower(email);
    RefuseWhileThrottled(c, accountKey);

    std::string playerId, hash, entityId;
    {
        auto st = c.db.Prepare("SELECT id, password_hash, entity_id FROM players WHERE email_key = ?1");
        st.Bind(1, accountKey);
        if (!st.Step()) {
            // There is no account to charge, so the failure counts against the address only.
            CountFailure(c, nullptr);
            Fail(ErrorCode::AccountNotFound, "User not found");
        }
        // The row is copied out so that the statement ends with this block and no read stays open
        // during the slow hash check.
        playerId = st.Text(0);
        hash = st.Text(1);
        entityId = st.Text(2);
    }
    LoginReservation attempt(c, accountKey);
    // The hash check runs outside any transaction, so one slow login holds up nobody.
    if (!c.service.hashes.Run([&] { return VerifyPassword(password, hash); }))
        Fail(ErrorCode::InvalidEmailOrPassword, "Invalid email address or password");
    // Given back before the write below, so a database error there is not counted as a wrong
    // password.
    attempt.Succeeded();

    const ServiceOptions& o = c.service.options;
    // Both expiries are fixed once, so the database tokens, the tokens held in memory and the
    // answer agree. Lifetimes are in seconds: 3600 becomes 3600000 ms.
    const int64_t ticketExpires = c.now + o.sessionLifetimeSeconds * 1000;
    const int64_t tokenExpires = c.now + o.entityTokenLifetimeSeconds * 1000;
    // Shared by both paths below, so the client gets the same shape of answer wherever its tokens
    // are held.
    auto answer = [&](const std::string& ticket, const std::string& token) {
        return json{{"SessionTicket", ticket},
                    {"PlayFabId", playerId},
                    {"NewlyCreated", false},
                    {"EntityToken", TokenJson(token, tokenExpires, entityId)}};
    };
    json data;
    try {
        data = c.Write([&](Ctx& w) {
            // The account was read before the hash check and may have been deleted since.
            if (!PlayerExists(w.db, playerId)) Fail(ErrorCode::AccountNotFound, "User not found");
            w.db.Prepare("DELETE FROM tokens WHERE player_id = ?1 AND expires_ms <= ?2").Bind(1, playerId).Bind(2, w.now).Run();
            // Issued before the trimming below, so the new tokens count towards the cap, which
            // applies to each kind separately. With a cap of 5 and five unexpired tickets, the
            // sixth is added and the one that expires first is deleted.
            std::string ticket = IssueToken(w.db, TokenKind::SessionTicket, playerId, ticketExpires);
            std::string token = IssueToken(w.db, TokenKind::EntityToken, playerId, tokenExpires);
            // Only the newest logins of a player stay valid, so logging in over and over does not
            // grow the database.
            for (TokenKind kind : {TokenKind::SessionTicket, TokenKind::EntityToken})
                w.db.Prepare(
                        "DELETE FROM tokens WHERE player_id = ?1 AND kind = ?2 AND token_hash NOT IN "
                        "(SELECT token_hash FROM tokens WHERE player_id = ?1 AND kind = ?2 ORDER BY expires_ms DESC "
                        "LIMIT ?3)")
                    .Bind(1, playerId)
                    .Bind(2, static_cast<int>(kind))
                    .Bind(3, c.service.options.limits.maxSessionsPerPlayer)
                    .Run();
            w.db.Prepare("UPDATE players SET last_login_ms = ?2 WHERE id = ?1").Bind(1, playerId).Bind(2, w.now).Run();
            return answer(ticket, token);
        });
    } catch (const DbError& e) {
        // A full disk must not lock every player out: the login is held in memory instead, and
        // the player reads and plays on while saves wait for space.
        if (!e.NoSpace()) throw;
        // New tokens are needed here, because those issued inside the failed write are not in the
        // database. last_login_ms keeps its old value on this path.
        std::string ticket = c.service.spareTokens.Issue(TokenKind::SessionTicket, playerId, ticketExpires, c.now);
        std::string token = c.service.spareTokens.Issue(TokenKind::EntityToken, playerId, tokenExpires, c.now);
        // An empty token means the memory store is full too; the login then fails with the
        // original database error.
        if (ticket.empty() || token.empty()) throw;
        engine::Log::Warning("server: the database refused the login's write (" + std::string(e.what()) +
                             "); player " + playerId + " is logged in until the server stops");
        data = answer(ticket, token);
    }
    engine::Log::Info("server: login of player " + playerId);
    return data;
}

// Names are checked twice: before hashing, to refuse cheaply, and again inside the write, where
// the answer decides. Nothing is stored until the fields, the sign-up limit and the hash are done.
json Register(Ctx& c) {
    const json& b = c.body;
    CheckTitleId(c);
    // When the field is absent a username is required; only an explicit false makes it optional.
    bool requireBoth = OptBool(b, "RequireBothUsernameAndEmail").value_or(true);
    auto email = OptString(b, "Email");
    auto username = OptString(b, "Username");
    auto password = OptString(b, "Password");
    auto displayName = OptString(b, "DisplayName");

    // Every faulty field is named at once, as the hosted service does.
    json details = json::object();
    // The first message for a field turns its null entry into an array, and later ones are
    // appended.
    auto add = [&](const char* field, const std::string& msg) { details[field].push_back(msg); };
    // This server logs in by e-mail only, so an account always has one.
    if (!email || email->empty()) add("Email", "The Email field is required.");
    else if (!LooksLikeEmail(*email)) add("Email", "Email address is not valid.");
    if (!username || username->empty()) {
        if (requireBoth) add("Username", "The Username field is required.");
        // An empty username is treated as none, so NULL is stored below rather than an empty
        // string that the next such account would collide with.
        username.reset();
    } else {
        // Counted in code points, so "Zoë" has 3 and passes although it takes four bytes in UTF-8.
        size_t n = CodePointCount(*username);
        if (n < 3 || n > 20) add("Username", "The Username field must be between 3 and 20 characters long.");
        else if (HasWhitespaceOrControl(*username)) add("Username", "The Username may not hold blanks or control characters.");
    }
    // An empty password passes this test and is refused by the length check instead.
    if (!password) add("Password", "The Password field is required.");
    else {
        size_t n = CodePointCount(*password);
        if (n < 6 || n > 100) add("Password", "The Password field must be between 6 and 100 characters long.");
    }
    // Optional, but unlike the username an empty one is refused, as its length 0 is below 3.
    if (displayName) {
        size_t n = CodePointCount(*displayName);
        if (n < 3 || n > 25) add("DisplayName", "The DisplayName field must be between 3 and 25 characters long.");
        else if (HasControlCharacter(*displayName)) add("DisplayName", "The DisplayName may not hold control characters.");
    }
    // Past this line email and password hold values, so they are dereferenced below without a
    // test; username and displayName may still be absent.
    if (!details.empty()) Fail(ErrorCode::InvalidParams, "Invalid input parameters", details);
    // Taken only once the fields are valid, so a mistyped form uses up none of the address's
    // sign-ups. A name that proves taken further down does.
    TakeSignUp(c);

    const std::string emailKey = AsciiLower(*email);
    std::optional<std::string> usernameKey, displayKey;
    if (username) usernameKey = AsciiLower(*username);
    if (displayName) displayKey = AsciiLower(*displayName);
    {
        // One transaction gives the three lookups the same view of the table, and it ends with the
        // block, before the hashing.
        Transaction read(c.db, false);
        CheckNamesFree(c.db, emailKey, usernameKey, displayKey);
    }
    // Hashing takes a while: done before the write, names checked again inside it.
    const PasswordCost cost = c.service.options.passwordCost;
    std::string hash = c.service.hashes.Run([&] { return HashPassword(*password, cost); });

    const ServiceOptions& o = c.service.options;
    json data = c.Write([&](Ctx& w) {
        // Another sign-up may have taken one of the names while this one was hashing.
        CheckNamesFree(w.db, emailKey, usernameKey, displayKey);
        std::string playerId, entityId;
        // Draws again until the id is unused. This runs inside the write, as does the insert that
        // claims the id.
        do {
            playerId = RandomPlayerId();
        } while (PlayerExists(w.db, playerId));
        // PlayerExists looks at the id column only, so entity ids need a query of their own.
        for (;;) {
            entityId = RandomPlayerId();
            auto st = w.db.Prepare("SELECT 1 FROM players WHERE entity_id = ?1");
            st.Bind(1, entityId);
            if (!st.Step()) break;
        }
        {
            // ?10 fills both created_ms and last_login_ms. readonly_version starts at 1 and stays
            // there through the two flags put below, since PutData moves no version.
            auto st = w.db.Prepare(
                "INSERT INTO players(id, entity_id, email, email_key, username, username_key, display_name, "
                "display_name_key, password_hash, created_ms, last_login_ms, data_version, readonly_version) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10, 0, 1)");
            st.Bind(1, playerId).Bind(2, entityId).Bind(3, *email).Bind(4, emailKey);
            // A name and its lookup key are set or left NULL together; a name without its key
            // would not be found by CheckNamesFree.
            if (username) st.Bind(5, *username).Bind(6, *usernameKey);
            else st.BindNull(5).BindNull(6);
            if (displayName) st.Bind(7, *displayName).Bind(8, *displayKey);
            else st.BindNull(7).BindNull(8);
            st.Bind(9, hash).Bind(10, w.now);
            st.Run();
        }
        // Every account starts with its access flags; only the operator side changes them.
        PutData(w.db, playerId, DataKind::ReadOnly, "PlayerAccess", "True", "Private", w.now);
        PutData(w.db, playerId, DataKind::ReadOnly, "PlayerBan", "False", "Private", w.now);
        // Counted from w.now, the time also stored as created_ms, whereas Login counts from c.now.
        const int64_t ticketExpires = w.now + o.sessionLifetimeSeconds * 1000;
        const int64_t tokenExpires = w.now + o.entityTokenLifetimeSeconds * 1000;
        std::string ticket = IssueToken(w.db, TokenKind::SessionTicket, playerId, ticketExpires);
        std::string token = IssueToken(w.db, TokenKind::EntityToken, playerId, tokenExpires);
        json answer{{"PlayFabId", playerId},
                    {"SessionTicket", ticket},
                    {"EntityToken", TokenJson(token, tokenExpires, entityId)}};
        if (username) answer["Username"] = *username;
        return answer;
    });
    engine::Log::Info("server: new player " + data["PlayFabId"].get<std::string>());
    return data;
}

json GetPlayerProfile(Ctx& c) {
    std::string target = OptString(c.body, "PlayFabId").value_or("");
    // A missing or empty PlayFabId means the caller's own profile.
    if (target.empty()) target = c.caller;
    bool showName = false;
    if (const json* pc = Member(c.body, "ProfileConstraints")) {
        if (!pc->is_object()) FailField("ProfileConstraints", "The ProfileConstraints field must be an object.");
        showName = OptBool(*pc, "ShowDisplayName").value_or(false);
    }
    auto st = c.db.Prepare("SELECT display_name FROM players WHERE id = ?1");
    st.Bind(1, target);
    if (!st.Step()) Fail(ErrorCode::AccountNotFound, "User not found");
    json profile{{"PlayerId", target}, {"TitleId", c.service.options.titleId}};
    // The name is left out when it was not asked for or the player has none; neither is an error.
    if (showName && !st.IsNull(0)) profile["DisplayName"] = st.Text(0);
    return json{{"PlayerProfile", profile}};
}

json UpdateDisplayName(Ctx& c) {
    std::string name = ReqString(c.body, "DisplayName");
    CheckDisplayName(name);
    std::string key = AsciiLower(name);
    {
        // The player's own row is excluded, so changing only the case of a name, "Bob" to "BOB",
        // is allowed although the key stays the same.
        auto st = c.db.Prepare("SELECT 1 FROM players WHERE display_name_key = ?1 AND id <> ?2");
        st.Bind(1, key).Bind(2, c.caller);
        if (st.Step()) Fail(ErrorCode::NameNotAvailable, "Name not available");
    }
    // Name and key change in one statement; with a stale key the old name would stay reserved and
    // the new one would look free to others.
    c.db.Prepare("UPDATE players SET display_name = ?2, display_name_key = ?3 WHERE id = ?1")
        .Bind(1, c.caller)
        .Bind(2, name)
        .Bind(3, key)
        .Run();
    return json{{"DisplayName", name}};
}

}  // namespace server::routes
