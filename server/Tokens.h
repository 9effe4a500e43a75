#pragma once
#include <cstdint>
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

}  // namespace server
