#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// One line of a play script, checked and ready to run. Only the fields of its kind are set.
struct ScriptCommand {
    enum class Kind { Tap, Wait, WaitReal, Frames, Until, Type, Key, Expect, ExpectError, Screenshot, Dump, Log, Quit };
    // What `expect` checks.
    enum class Check { Text, Active, Inactive, Interactable };

    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line in the script (of the `include` line for an included command)
    std::string origin;    // "FILE:LINE" of an included command, empty for the script's own lines
    std::string name;      // object name or path (tap, until, expect)
    std::string text;      // type, log, expect text=, expect-error, the file of screenshot and dump
    std::vector<std::string> taps;  // until: the objects tapped whenever they show while it waits
    double seconds = 0;    // wait, wait-real, until's timeout (game time)
    long frames = 0;       // frames
    bool active = true;    // until: wait for active (true) or inactive (false)
    Check check = Check::Active;
    engine::Key key = engine::Key::Unknown;
};

// The commands of a script, or the first line that cannot be read and why.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when every line was read
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// Reads a whole script before anything runs, so that a typo on the last line fails at once
// instead of after a minute of play. Lines whose first non-blank character is '#' are comments.
// `include FILE` puts the commands of another script in its place, read at the same time; FILE
// is relative to `includeDir` (the including script's folder), and an included file's own
// includes to its folder.
ParsedScript ParseScript(std::string_view text, const std::filesystem::path& includeDir = {});

// The seconds `until` waits when the line names no timeout.
constexpr double kDefaultUntilTimeout = 30.0;

}  // namespace engine
