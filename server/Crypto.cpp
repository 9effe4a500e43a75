/*
 * Wraps libsodium for random ids, token digests, password hashes and the comparison of secrets.
 * The functions that need the library set up reach InitCrypto first, so their callers need no
 * set-up step. RandomPlayerId builds on RandomHex, and SecretsEqual on TokenDigest.
 */
#include "server/Crypto.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace server {

void InitCrypto() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string RandomHex(size_t bytes) {
    InitCrypto();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing NUL, so 8 bytes need 17 chars; pop_back then drops the
    // NUL and leaves 16.
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), raw.data(), raw.size());
    out.pop_back();
    return out;
}

std::string RandomPlayerId() {
    std::string id = RandomHex(8);
    for (char& c : id)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return id;
}

std::array<unsigned char, 32> TokenDigest(std::string_view token) {
    InitCrypto();
    std::array<unsigned char, 32> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return out;
}

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
    InitCrypto();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
    InitCrypto();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // Hashing first gives two 32-byte inputs, so sodium_memcmp can compare secrets of different
    // lengths.
    auto da = TokenDigest(a);
    auto db = TokenDigest(b);
    return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace server
