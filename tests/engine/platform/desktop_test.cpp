/*
 * Checks which addresses Desktop hands to the system opener and with what arguments. Most tests
 * swap the launcher for one that records its argument list, so nothing is started; the last one
 * clears it and runs a real child process against a script. Config supplies the addresses, and
 * values planted in Settings override it, which is how bad or odd addresses get in without
 * touching the game's config file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_home_fixture.h"
#include "engine/platform/Config.h"
#include "engine/platform/Desktop.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

using namespace engine;

namespace {

using Result = Desktop::OpenResult;
using Args = std::vector<std::string>;

// The game's config (assets/config/game.json) with the opener on and a launcher that records.
class DesktopOpen : public TempHome {
protected:
    void SetUp() override {
        // The base goes first: the config is reloaded when the environment and the settings
        // already point at the temporary home.
        TempHome::SetUp();
        Config::Reload();
        Desktop::SetOpenerEnabled(true);
        // Returning true stands for a successful start, which OpenConfigured and OpenUrl report as
        // Opened.
        Desktop::SetLauncher([this](const Args& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The launcher holds this fixture's address, so it must be gone before the fixture is.
        Desktop::SetLauncher({});
        Desktop::SetOpenerEnabled(false);
        TempHome::TearDown();
    }
    std::vector<Args> launched;
};

}  // namespace

// OpenUrl accepts the store page because the config holds that same text. The mail entry is kept
// as a bare address, and the mailto: prefix is added on the way out.
TEST_F(DesktopOpen, OpensTheConfiguredStorePageAndMailLink) {
    const std::string store = Config::GetString("StoreUrl");
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(Desktop::OpenConfigured("StoreUrl"), Result::Opened);
    EXPECT_EQ(Desktop::OpenConfigured("SupportEmail"), Result::Opened);
    EXPECT_EQ(Desktop::OpenUrl(store), Result::Opened);
    EXPECT_EQ(launched, (std::vector<Args>{{"xdg-open", store},
                                           {"xdg-open", "mailto:" + Config::GetString("SupportEmail")},
                                           {"xdg-open", store}}));
}

TEST_F(DesktopOpen, RefusesAddressesTheConfigDoesNotHoldOrThatAreNoPageOrMail) {
    Settings::Instance().SetString("ConnectivityProbeUrl", "file:///etc/passwd");  // a user override
    // The scheme is a good one here, so the refusal comes from the blanks alone.
    Settings::Instance().SetString("AppVersion", "https://with a blank.invalid/");
    struct Case {
        bool byKey;
        std::string what;
    };
    // With byKey false, what is the address itself and goes to OpenUrl; with true it is a config
    // key and goes to OpenConfigured. The file address appears in both forms, so being held in the
    // config is shown not to be enough.
    const Case cases[] = {
        {false, "https://elsewhere.invalid/"},  // not in the config
        {false, "--help"},
        {false, "file:///etc/passwd"},     // held, but no page
        {true, "ConnectivityProbeUrl"},    // the same by its key
        {true, "AppVersion"},              // a blank inside
        {true, "BackendAddress"},          // "embedded": no address at all
        {true, "NoSuchKey"},
        {true, "CurrencyID"},              // not a text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so that an earlier refusal cannot satisfy the check for a
        // later one.
        LogCapture log;
        EXPECT_EQ(c.byKey ? Desktop::OpenConfigured(c.what) : Desktop::OpenUrl(c.what), Result::Refused);
        EXPECT_TRUE(log.Contains("Desktop: refused"));
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(DesktopOpen, WithoutADesktopTheAddressIsOnlyLogged) {
    Desktop::SetOpenerEnabled(false);
    LogCapture log;
    EXPECT_EQ(Desktop::OpenConfigured("StoreUrl"), Result::Logged);
    EXPECT_TRUE(log.Contains(Config::GetString("StoreUrl")));
    EXPECT_TRUE(launched.empty());
}

// The real opener: a stand-in xdg-open first on PATH writes down the arguments it got.
TEST_F(DesktopOpen, StartsXdgOpenWithoutAShell) {
    // An empty launcher brings back the real one, which looks for xdg-open on PATH.
    Desktop::SetLauncher({});
    const auto bin = std::filesystem::path(getenv("HOME")) / "bin";
    const auto out = std::filesystem::path(getenv("HOME")) / "args.txt";
    const auto pwned = std::filesystem::path(getenv("HOME")) / "pwned";
    // The script prints one line per argument, so an address split in two would show as two lines.
    // It writes to a .tmp name and renames it, so the wait below never sees a half-written
    // args.txt.
    WriteFile(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                                    ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // A shell would run the touch and create the pwned file. ${IFS} stands in for a blank, since
    // an address with a real blank is refused before it gets as far as the launcher.
    const std::string address = "https://store.invalid/?a=1&b=$(touch${IFS}" + pwned.string() + ");c=`id`|x";
    Settings::Instance().SetString("StoreUrl", address);
    const char* oldPath = getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);

    EXPECT_EQ(Desktop::OpenConfigured("StoreUrl"), Result::Opened);
    // Opened means started, not finished, so the test polls for the script's output: at most 500
    // waits of 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(out), address + "\n");  // one argument, exactly as configured
    EXPECT_FALSE(std::filesystem::exists(pwned));

    // No opener installed: a clear failure.
    ::setenv("PATH", (std::filesystem::path(getenv("HOME")) / "empty").c_str(), 1);
    LogCapture log;
    // The new PATH names a folder without xdg-open, so the start itself fails; that has to come
    // back as Failed and not as Opened.
    EXPECT_EQ(Desktop::OpenConfigured("StoreUrl"), Result::Failed);
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
    ::setenv("PATH", savedPath.c_str(), 1);
}
