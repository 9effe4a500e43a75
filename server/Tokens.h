#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

class Db;

// Session tickets and entity tokens. Only their digest is stored, so the database holds no
// live credential.
enum class TokenKind : int { SessionTicket = 0, EntityToken = 1 };

std::string IssueToken(Db& db, TokenKind kind, const std::string& playerId, int64_t expiresMs);
// The player a token belongs to; nullopt when unknown, or expired (then `expired` is set).
std::optional<std::string> LookupToken(Db& db, TokenKind kind, const std::string& token, int64_t now,
                                       bool& expired);

// Tokens issued while the disk refuses writes, so that logging in does not need free space:
// held in memory (by digest) until they expire or the server stops, when the client logs in again.
class SpareTokens {
public:
    explicit SpareTokens(size_t capacity = 100000) : capacity_(capacity) {}
    // The new token; empty when the store is full even after dropping the expired ones.
    std::string Issue(TokenKind kind, const std::string& playerId, int64_t expiresMs, int64_t now);
    // As LookupToken.
    std::optional<std::string> Lookup(TokenKind kind, const std::string& token, int64_t now, bool& expired) const;

private:
    struct Entry {
        TokenKind kind;
        std::string playerId;
        int64_t expiresMs;
    };
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::map<std::array<unsigned char, 32>, Entry> tokens_;
};

}  // namespace server
