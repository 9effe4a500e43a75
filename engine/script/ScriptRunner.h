#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptOptions {
    // Every frame advances exactly one frame period (1/60 s) of game and real time without waiting
    // for the wall clock. Otherwise frames are paced by the engine's clock, as Engine::Run does.
    bool fast = true;
    // Outside lockstep (engine::MainThreadQueue) fast frames outrun the back end's worker threads:
    // a reply that takes 50 ms arrives thousands of frames later. So, in fast mode without lockstep,
    // an `until` whose timeout has passed in game time goes on at the normal frame pace until it has
    // also passed on the wall clock. In lockstep replies land on fixed frames and this is not needed.
    bool timeoutsAlsoOnWallClock = true;
    // Relative screenshot and dump files go here (empty: the working folder).
    std::filesystem::path outputDir;
    // The folder that `include` files are relative to (empty: the working folder); RunFile uses
    // the script's own folder.
    std::filesystem::path includeDir;
};

// How a script ended.
struct ScriptResult {
    bool passed = true;
    int line = 0;          // the failing line (0: the script as a whole, e.g. an unreadable file)
    std::string reason;    // why it failed
    bool quit = false;     // it ended at `quit`
    long frames = 0;       // frames it ran
    int errorsLogged = 0;  // error lines the game logged while it ran
    std::vector<std::string> firstErrors;  // the first few of them

    int ExitCode() const { return passed ? 0 : 1; }
    // "script:LINE: reason" ("script: reason" without a line); empty when it passed.
    std::string FailureMessage() const;
    // "the game logged N errors during the script, the first: ..." ; empty when none was logged.
    std::string ErrorSummary() const;
};

// Plays a script against the current engine, whose scenes must already be built: taps go through
// the event system as the player's would, time advances frame by frame. It stops at the first
// failing line; an error the game logs fails the command during which it came, unless an earlier
// `expect-error TEXT` covers it (each such declaration must be met by the end).
// See the README for the commands.
class ScriptRunner {
public:
    [[nodiscard]] static ScriptResult RunText(std::string_view script, const ScriptOptions& options = {});
    [[nodiscard]] static ScriptResult RunFile(const std::filesystem::path& file, const ScriptOptions& options = {});
};

}  // namespace engine
