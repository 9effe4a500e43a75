#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// libsodium set-up; safe to call often. Throws when the library cannot start.
void InitCrypto();

// `bytes` random bytes as lower-case hex.
std::string RandomHex(size_t bytes);
// An id in the style of the hosted service's player ids: 16 upper-case hex digits.
std::string RandomPlayerId();

// Tickets and tokens are kept only as this digest, so the database holds no live credential.
std::array<unsigned char, 32> TokenDigest(std::string_view token);

// Cost of the argon2id password hash. Interactive by default; tests lower it.
struct PasswordCost {
    unsigned long long opsLimit;
    size_t memLimit;
    static PasswordCost Interactive();
    static PasswordCost Minimum();  // for tests only
};

// The crypto_pwhash_str text (argon2id, parameters and salt included). Throws on failure.
std::string HashPassword(std::string_view password, const PasswordCost& cost);
bool VerifyPassword(std::string_view password, const std::string& hash);

// Constant-time comparison of two secrets of any length.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace server
