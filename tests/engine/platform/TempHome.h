/*
 * Gives each test its own throwaway home. SetUp makes the folder, remembers the three environment
 * variables, redirects them and only then resets the stores; TearDown walks the same steps back. A
 * fixture that overrides either method must call this one too.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "support/files.h"
#include "support/quiet_log.h"

using testsupport::Mode;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Points XDG_CONFIG_HOME / XDG_DATA_HOME (and HOME) at a fresh temporary folder and the shared
// stores at it; puts everything back afterwards.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the template has to be a writable array, not a
        // string literal.
        char tmpl[] = "/tmp/engine-platform-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        Save("XDG_CONFIG_HOME", savedConfig_);
        Save("XDG_DATA_HOME", savedData_);
        Save("HOME", savedHome_);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        // Reset without a path works out the file from the environment, so it has to follow the
        // setenv calls above.
        engine::Settings::Reset();
        engine::ProtectedStorage::Reset();
        engine::Device::ClearOverride();
        quietLog_.emplace();
    }

    void TearDown() override {
        quietLog_.reset();
        engine::Device::ClearOverride();
        // The stores outlive the test, so they are pointed away from the files the test used
        // before the folder goes.
        engine::Settings::Reset(root_ / "unused-settings.json");
        engine::ProtectedStorage::Reset(root_ / "unused-protected" / "protected.json");
        Restore("XDG_CONFIG_HOME", savedConfig_);
        Restore("XDG_DATA_HOME", savedData_);
        Restore("HOME", savedHome_);
        // With an error_code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path root_;

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // An unset variable leaves the slot empty, so Restore can unset it again instead of
        // setting it to "".
        const char* v = std::getenv(name);
        if (v) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) ::setenv(name, slot->c_str(), 1);
        else ::unsetenv(name);
    }
    std::optional<std::string> savedConfig_, savedData_, savedHome_;
    std::optional<testsupport::QuietLog> quietLog_;
};
