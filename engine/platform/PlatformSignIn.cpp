/*
 * Keeps one process-wide sign-in state behind a mutex and answers sign-in requests with a locally
 * made user id. Activate has to run before Authenticate, which settles the outcome at once under
 * the lock and then posts the callback to the main-thread queue. The user id and the password
 * suffix come from protected storage and are made and stored there when absent or unusable, so
 * later runs arrive at the same account.
 */
#include "engine/platform/PlatformSignIn.h"

#include <mutex>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Config.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    bool debug = false;
    bool activated = false;
    bool authenticated = false;
    bool failing = false;
    // Empty whenever authenticated is false: Authenticate and Reset change the two together.
    std::string userId;
};

State& S() {
    static State s;
    return s;
}

const char* const kUserIdKey = "PlatformUserId";

bool IsValidUserId(const std::string& id) {
    if (id.size() < 2 || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// "g" and 20 digits, the shape of a games-service player id; it becomes part of an e-mail address.
std::string NewUserId() {
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id = "g";
    for (int i = 0; i < 20; ++i) id.push_back(static_cast<char>('0' + digit(rd)));
    return id;
}

// An unusable stored id is overwritten, so from then on this device signs in as a different user.
std::string DeviceUserId() {
    auto& store = ProtectedStorage::Instance();
    std::string id = store.GetString(kUserIdKey);
    if (IsValidUserId(id)) return id;
    if (!id.empty()) Log::Warning("platform sign-in: the stored user id is not valid; making a new one");
    id = NewUserId();
    store.SetString(kUserIdKey, id);
    return id;
}

const char* const kPasswordSuffixKey = "PlatformPasswordSuffix";

std::string PasswordSuffix() {
    auto& store = ProtectedStorage::Instance();
    std::string suffix = store.GetString(kPasswordSuffixKey);
    // Just the length is tested: any four stored characters are kept, because a new suffix changes
    // what AccountPassword returns for every user id.
    if (suffix.size() == 4) return suffix;
    static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device rd;
    // The bounds are inclusive and sizeof counts the terminating zero, so the last character's
    // index is sizeof minus 2.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kChars)) - 2);
    suffix.clear();
    for (int i = 0; i < 4; ++i) suffix.push_back(kChars[pick(rd)]);
    store.SetString(kPasswordSuffixKey, suffix);
    return suffix;
}

void Debug(const std::string& line) {
    if (S().debug) Log::Debug("platform sign-in: " + line);
}

}  // namespace

void PlatformSignIn::SetDebugLog(bool enabled) {
    std::lock_guard lock(S().mutex);
    S().debug = enabled;
}

void PlatformSignIn::Activate() {
    {
        std::lock_guard lock(S().mutex);
        S().activated = true;
    }
    Debug("activated");
}

bool PlatformSignIn::IsActivated() {
    std::lock_guard lock(S().mutex);
    return S().activated;
}

void PlatformSignIn::Authenticate(std::function<void(bool success)> callback) {
    bool ok;
    {
        std::lock_guard lock(S().mutex);
        const bool failing = S().failing || Settings::Instance().GetInt("PlatformSignInFails", 0) == 1;
        ok = S().activated && !failing;
        if (!S().activated) Log::Warning("platform sign-in: Authenticate before Activate");
        S().authenticated = ok;
        // DeviceUserId runs on success alone, so a failed attempt makes no id, but it does sign
        // out a user who was signed in before.
        S().userId = ok ? DeviceUserId() : std::string();
    }
    Debug(ok ? "authenticated" : "authentication failed");
    // ok is captured by value: the callback reports this attempt even if a Reset comes before the
    // queue runs it.
    MainThreadQueue::Post([callback = std::move(callback), ok] {
        if (callback) callback(ok);
    });
}

bool PlatformSignIn::IsAuthenticated() {
    std::lock_guard lock(S().mutex);
    return S().authenticated;
}

std::string PlatformSignIn::GetUserId() {
    std::lock_guard lock(S().mutex);
    return S().authenticated ? S().userId : std::string();
}

void PlatformSignIn::SetFailing(bool fail) {
    std::lock_guard lock(S().mutex);
    S().failing = fail;
}

// The debug flag and the stored id are left alone, so the next successful sign-in yields the same
// user id.
void PlatformSignIn::Reset() {
    std::lock_guard lock(S().mutex);
    S().activated = false;
    S().authenticated = false;
    S().failing = false;
    S().userId.clear();
}

std::string PlatformSignIn::AccountEmail(const std::string& userId) {
    return userId + Config::GetString("MailDomainSuffix");
}

std::string PlatformSignIn::AccountPassword(const std::string& userId) { return userId + PasswordSuffix(); }

}  // namespace engine
