/*
 * Opens an address from the config by handing it to xdg-open, or to a launcher set in its place.
 * OpenConfigured and OpenUrl both turn config values into addresses with AddressOf and end in
 * Open, which checks the address, then whether the opener is enabled, and then starts it. The
 * enabled flag and the launcher live in one static State without a lock.
 */
#include "engine/platform/Desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/platform/Config.h"
#include "engine/base/Log.h"

extern char** environ;

namespace engine {

namespace {
struct State {
    bool enabled = false;
    Desktop::Launcher launcher;
};
State& S() {
    static State s;
    return s;
}

// Only s is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A web page or a mail link, in one piece: no blank or control character anywhere.
bool IsOpenableAddress(const std::string& a) {
    // As unsigned char, bytes from 0x80 up pass; as negative signed values they would count as
    // blanks.
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (StartsWithNoCase(a, scheme)) return a.size() > std::strlen(scheme);
    return false;
}

bool IsPlainMailAddress(const std::string& a) {
    size_t at = a.find('@');
    return at != std::string::npos && at > 0 && at + 1 < a.size() && a.find(':') == std::string::npos &&
           a.find('/') == std::string::npos;
}

// The address a config value opens as, if any.
std::optional<std::string> AddressOf(const std::string& value) {
    if (value.empty()) return std::nullopt;
    return IsPlainMailAddress(value) ? "mailto:" + value : value;
}

// Starts xdg-open and reaps it on a thread of its own, which logs a failed exit.
bool SpawnOpener(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so args must stay unchanged until the spawn
    // returns.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error(std::string("Desktop: cannot start ") + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Copied because the detached thread can outlive args.
    std::string what = args.back();
    std::thread([pid, what] {
        int status = 0;
        // The wait blocks until the opener exits, and without it the ended child would stay a
        // zombie; a signal only restarts the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Warning("Desktop: the opener failed for " + what + " (status " + std::to_string(status) + ")");
    }).detach();
    return true;
}

Desktop::OpenResult Open(const std::string& address) {
    // Checked before the enabled flag, so a bad address answers Refused even while the opener is
    // off.
    if (!IsOpenableAddress(address)) {
        Log::Warning("Desktop: refused to open \"" + address + "\": not an http, https or mailto address");
        return Desktop::OpenResult::Refused;
    }
    State& s = S();
    if (!s.enabled) {
        Log::Info("Desktop: would open " + address + " (no desktop to open it on)");
        return Desktop::OpenResult::Logged;
    }
    std::vector<std::string> argv{"xdg-open", address};
    bool started = s.launcher ? s.launcher(argv) : SpawnOpener(argv);
    if (!started) return Desktop::OpenResult::Failed;
    Log::Info("Desktop: opened " + address);
    // Opened means that the opener started; a later failure of xdg-open shows only in the log.
    return Desktop::OpenResult::Opened;
}
}  // namespace

Desktop::OpenResult Desktop::OpenConfigured(const std::string& configKey) {
    auto address = AddressOf(Config::GetString(configKey));
    if (!address) {
        Log::Warning("Desktop: refused to open the address of \"" + configKey + "\": the config holds none");
        return OpenResult::Refused;
    }
    return Open(*address);
}

Desktop::OpenResult Desktop::OpenUrl(const std::string& address) {
    for (const std::string& key : Config::Keys()) {
        // Compared after AddressOf, so a config value of a@b matches "mailto:a@b" but not "a@b".
        // The keys come from the defaults file, while their values may come from user settings. An
        // empty value matches nothing.
        if (AddressOf(Config::GetString(key)) == address) return Open(address);
    }
    Log::Warning("Desktop: refused to open \"" + address + "\": not an address of the game's config");
    return OpenResult::Refused;
}

void Desktop::SetOpenerEnabled(bool enabled) { S().enabled = enabled; }
bool Desktop::OpenerEnabled() { return S().enabled; }
void Desktop::SetLauncher(Launcher launcher) { S().launcher = std::move(launcher); }

}  // namespace engine
