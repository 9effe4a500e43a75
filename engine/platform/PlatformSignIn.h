#pragma once
#include <functional>
#include <string>

namespace engine {

// Stand-in for the phone's platform sign-in (on a phone: the platform's games service).
// On this platform the local user is this device's user: the id is made once per device and
// kept in protected storage ("PlatformUserId"). Answers come on a later frame through the
// main-thread queue, never inside the call.
class PlatformSignIn {
public:
    // Writes what the sign-in does to the log (Debug level).
    static void SetDebugLog(bool enabled);
    // Makes this the platform's sign-in; Authenticate fails until it has run.
    static void Activate();
    static bool IsActivated();

    // Signs the local user in; callback(true) on success.
    static void Authenticate(std::function<void(bool success)> callback);
    static bool IsAuthenticated();
    // The local user's id after a successful Authenticate; empty before.
    static std::string GetUserId();

    // The back-end account of a platform user: its e-mail is the user id followed by the
    // deployment's mail-domain suffix (config "MailDomainSuffix"); its password is the user id
    // followed by a 4-character secret suffix kept in protected storage ("PlatformPasswordSuffix"),
    // made once per installation when absent. Neither suffix is ever logged.
    static std::string AccountEmail(const std::string& userId);
    static std::string AccountPassword(const std::string& userId);

    // While set (or while the setting "PlatformSignInFails" is 1), every Authenticate fails.
    static void SetFailing(bool fail);
    // Back to the start: not activated, not signed in, not failing (tests).
    static void Reset();
};

}  // namespace engine
