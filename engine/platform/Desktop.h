#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens web pages and mail links with the desktop's opener: xdg-open, started directly with the
// address as its one argument, so no shell ever reads the address. Only addresses that the
// deployment config holds (engine::Config: assets/config/game.json, or the user setting that
// overrides one of its keys) are opened, and only http, https and mailto ones; anything else is
// refused with a log line. Until the game turns the opener on (it does when it shows a window),
// an address is only logged. Main thread only.
class Desktop {
public:
    enum class OpenResult { Opened, Logged, Refused, Failed };

    // The address held under a config key ("StoreUrl"); a plain mail address ("SupportEmail")
    // opens as a mailto link.
    static OpenResult OpenConfigured(const std::string& configKey);
    // An address given as such: opened only when a config key holds it.
    static OpenResult OpenUrl(const std::string& address);

    static void SetOpenerEnabled(bool enabled);
    static bool OpenerEnabled();

    // Starts the opener instead of xdg-open (tests): gets the argument vector and answers whether
    // it started. An empty launcher puts xdg-open back.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
};

}  // namespace engine
