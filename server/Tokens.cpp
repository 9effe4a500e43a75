/*
 * Issues random login tokens and resolves them to player ids, in the database or, through
 * SpareTokens, in memory. Both stores are keyed by the token's digest, so the plain token exists
 * just in the returned string. Lookups match the kind as well, and set `expired` to tell an
 * outdated token from an unknown one.
 */
#include "server/Tokens.h"

#include "server/Crypto.h"
#include "server/Db.h"

namespace server {

std::string IssueToken(Db& db, TokenKind kind, const std::string& playerId, int64_t expiresMs) {
    std::string token = RandomHex(32);
    auto digest = TokenDigest(token);
    db.Prepare("INSERT INTO tokens(token_hash, kind, player_id, expires_ms) VALUES(?1, ?2, ?3, ?4)")
        .BindBlob(1, digest.data(), digest.size())
        .Bind(2, static_cast<int>(kind))
        .Bind(3, playerId)
        .Bind(4, expiresMs)
        .Run();
    return token;
}

std::optional<std::string> LookupToken(Db& db, TokenKind kind, const std::string& token, int64_t now,
                                       bool& expired) {
    expired = false;
    auto digest = TokenDigest(token);
    auto st = db.Prepare("SELECT player_id, expires_ms FROM tokens WHERE token_hash = ?1 AND kind = ?2");
    st.BindBlob(1, digest.data(), digest.size()).Bind(2, static_cast<int>(kind));
    if (!st.Step()) return std::nullopt;
    // Expiry is inclusive: a token with expires_ms 5000 is refused at 5000.
    if (st.Int(1) <= now) {
        expired = true;
        return std::nullopt;
    }
    return st.Text(0);
}

std::string SpareTokens::Issue(TokenKind kind, const std::string& playerId, int64_t expiresMs, int64_t now) {
    std::lock_guard lock(mutex_);
    // Expired entries are swept out only when the map is full; if that frees no room, the empty
    // string tells the caller no token was issued.
    if (tokens_.size() >= capacity_)
        std::erase_if(tokens_, [now](const auto& t) { return t.second.expiresMs <= now; });
    if (tokens_.size() >= capacity_) return {};
    std::string token = RandomHex(32);
    tokens_[TokenDigest(token)] = Entry{kind, playerId, expiresMs};
    return token;
}

std::optional<std::string> SpareTokens::Lookup(TokenKind kind, const std::string& token, int64_t now,
                                               bool& expired) const {
    expired = false;
    std::lock_guard lock(mutex_);
    // Spares the digest when no token is held.
    if (tokens_.empty()) return std::nullopt;
    auto it = tokens_.find(TokenDigest(token));
    if (it == tokens_.end() || it->second.kind != kind) return std::nullopt;
    if (it->second.expiresMs <= now) {
        expired = true;
        return std::nullopt;
    }
    return it->second.playerId;
}

}  // namespace server
