/*
 * Turns the text of a play script into a flat list of commands, or into one error with its line.
 * ParseInto splits the text into lines and gives each command to ParseLine; an include line goes
 * to Include, which reads the file and calls ParseInto again one level deeper. All levels append
 * to the same ParsedScript, so included commands stand where the include line was. The first error
 * ends all levels, and ParseScript then empties the command list.
 */
#include "engine/script/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <optional>

namespace engine {

namespace {

// A carriage return counts as blank, so lines ending in CR LF read like those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts the next word off `rest`: a run of non-blanks, or a "double-quoted" name (object names
// may hold spaces). Empty when nothing is left; false when a quote is not closed.
bool NextWord(std::string_view& rest, std::string& word) {
    rest = Trim(rest);
    word.clear();
    if (rest.empty()) return true;
    if (rest.front() == '"') {
        // There is no escape for a quote, so a quoted name cannot contain one. From "Main Panel"
        // active the word is Main Panel and rest keeps the blank and active. An empty pair of
        // quotes gives an empty word, which callers treat as a missing one.
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return false;
        word = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        return true;
    }
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    word = std::string(rest.substr(0, end));
    rest.remove_prefix(end);
    return true;
}

std::optional<double> Seconds(const std::string& s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing characters, as in "5s", and isfinite refuses "inf" and "nan",
    // which from_chars accepts. An empty word fails through ec, so a missing number needs no test
    // of its own.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<long> Count(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "2.5" stops at the point and is refused, and a number too large for long fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

struct KeyName {
    const char* name;
    Key key;
};
// The error message of the key command spells out these names as well, so a new key has to be
// added in both places.
constexpr KeyName kKeys[] = {
    {"escape", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"tab", Key::Tab}};

// Reads one command line (not blank, not a comment). Empty error = read.
std::string ParseLine(std::string_view line, ScriptCommand& cmd) {
    std::string verb, word;
    std::string_view rest = line;
    // The result can be ignored: an unclosed quote leaves verb empty, and the line ends as an
    // unknown command.
    NextWord(rest, verb);
    // This helper and the ones below share rest and move it forward, so they have to be called in
    // the order of the words on the line.
    auto name = [&]() -> std::string {
        if (!NextWord(rest, cmd.name)) return verb + ": the quoted name has no closing \"";
        if (cmd.name.empty()) return verb + " needs an object name or path";
        return {};
    };
    // Ends commands with a fixed number of words: "tap Shop now" fails with the unexpected word
    // "now".
    auto noMore = [&]() -> std::string {
        rest = Trim(rest);
        if (!rest.empty()) return verb + ": unexpected \"" + std::string(rest) + "\"";
        return {};
    };
    auto seconds = [&]() -> std::string {
        NextWord(rest, word);
        auto v = Seconds(word);
        if (!v) return verb + " needs a number of seconds (0 or more), not \"" + word + "\"";
        cmd.seconds = *v;
        return noMore();
    };
    // Takes the remainder of the line as it stands, so inner spaces and quote characters become
    // part of the text.
    auto freeText = [&](const char* what) -> std::string {
        cmd.text = std::string(Trim(rest));
        if (cmd.text.empty()) return verb + " needs " + what;
        return {};
    };

    if (verb == "tap") {
        cmd.kind = ScriptCommand::Kind::Tap;
        if (auto e = name(); !e.empty()) return e;
        return noMore();
    }
    if (verb == "wait") {
        cmd.kind = ScriptCommand::Kind::Wait;
        return seconds();
    }
    if (verb == "wait-real") {
        cmd.kind = ScriptCommand::Kind::WaitReal;
        return seconds();
    }
    if (verb == "frames") {
        cmd.kind = ScriptCommand::Kind::Frames;
        NextWord(rest, word);
        auto v = Count(word);
        if (!v) return "frames needs a whole number of frames (0 or more), not \"" + word + "\"";
        cmd.frames = *v;
        return noMore();
    }
    if (verb == "until") {
        cmd.kind = ScriptCommand::Kind::Until;
        if (auto e = name(); !e.empty()) return e;
        // Defaults for the parts that may be left out. "until Shop" waits for Shop to be active,
        // while "until Shop inactive 5 tapping Ok" sets the state, the timeout and one object to
        // tap, in that fixed order.
        cmd.active = true;
        cmd.seconds = kDefaultUntilTimeout;
        NextWord(rest, word);
        if (word == "active" || word == "inactive") {
            cmd.active = word == "active";
            NextWord(rest, word);
        }
        // From here on word holds the next unread word, and empty means the line is used up.
        // "tapping" has to be let through, or it would be refused as a bad timeout.
        if (!word.empty() && word != "tapping") {
            auto v = Seconds(word);
            if (!v) return "until: \"" + word + "\" is neither active, inactive nor a timeout in seconds";
            cmd.seconds = *v;
            NextWord(rest, word);
        }
        // "tapping <name>": taps that object whenever it shows while waiting (choices that come
        // a varying number of times, such as the level-up cards of a stage). It may be given more
        // than once, for choices that may or may not come (the taming offer of a stage that is
        // won or lost).
        while (word == "tapping") {
            std::string target;
            if (!NextWord(rest, target) || target.empty()) return "until: tapping needs an object name or path";
            cmd.taps.push_back(target);
            NextWord(rest, word);
        }
        if (!word.empty()) return "until: unexpected \"" + word + "\"";
        // Still needed after the test of word: an unclosed quote leaves word empty but stays in
        // rest, and is reported here.
        return noMore();
    }
    if (verb == "type") {
        cmd.kind = ScriptCommand::Kind::Type;
        return freeText("the text to type");
    }
    if (verb == "key") {
        cmd.kind = ScriptCommand::Kind::Key;
        NextWord(rest, word);
        for (const KeyName& k : kKeys)
            if (word == k.name) cmd.key = k.key;
        // Relies on key being Unknown before the loop; ParseInto passes a newly made command for
        // each line.
        if (cmd.key == Key::Unknown) return "key needs escape, enter, backspace or tab, not \"" + word + "\"";
        return noMore();
    }
    if (verb == "expect") {
        cmd.kind = ScriptCommand::Kind::Expect;
        if (auto e = name(); !e.empty()) return e;
        rest = Trim(rest);
        // Tested before NextWord, which would cut the text at its first space: "expect Title
        // text=Level 2" has to keep "Level 2". Nothing after the equals sign is accepted as an
        // empty text.
        if (rest.substr(0, 5) == "text=") {
            cmd.check = ScriptCommand::Check::Text;
            cmd.text = std::string(rest.substr(5));  // the rest of the line, spaces inside kept
            return {};
        }
        NextWord(rest, word);
        if (word == "active") cmd.check = ScriptCommand::Check::Active;
        else if (word == "inactive") cmd.check = ScriptCommand::Check::Inactive;
        else if (word == "interactable") cmd.check = ScriptCommand::Check::Interactable;
        else return "expect needs text=..., active, inactive or interactable after the name, not \"" + word + "\"";
        return noMore();
    }
    if (verb == "expect-error") {
        cmd.kind = ScriptCommand::Kind::ExpectError;
        return freeText("the text of the error it expects");
    }
    if (verb == "screenshot" || verb == "dump") {
        const bool shot = verb == "screenshot";
        cmd.kind = shot ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
        if (!NextWord(rest, cmd.text)) return verb + ": the quoted file name has no closing \"";
        const std::string ext = shot ? ".png" : ".json";
        // Comparing with <= refuses a bare ".png" and keeps the subtraction from going below zero.
        // "a.png" has 5 characters and is compared from index 1. Case counts, so "a.PNG" is
        // refused.
        if (cmd.text.size() <= ext.size() || cmd.text.compare(cmd.text.size() - ext.size(), ext.size(), ext) != 0)
            return verb + " needs a file name ending in " + ext +
                   (cmd.text.empty() ? "" : ", not \"" + cmd.text + "\"");
        return noMore();
    }
    if (verb == "log") {
        cmd.kind = ScriptCommand::Kind::Log;
        return freeText("a text");
    }
    if (verb == "quit") {
        cmd.kind = ScriptCommand::Kind::Quit;
        return noMore();
    }
    return "unknown command \"" + verb + "\"";
}

}  // namespace

namespace {

// Deep enough for any library of scripts; a file that includes itself stops here.
constexpr int kMaxIncludeDepth = 8;

// Declared ahead because Include and ParseInto call each other.
bool ParseInto(std::string_view text, const std::filesystem::path& includeDir, int depth, ParsedScript& out,
               const std::string& fileName, int includeLine);

// `include FILE` on line `lineNo` (the line of the top script when nested).
bool Include(std::string_view rest, const std::filesystem::path& includeDir, int depth, ParsedScript& out,
             int lineNo, const std::string& where) {
    std::string file;
    // Records the error and returns false, so that each check below can report and leave in one
    // statement.
    auto fail = [&](std::string error) {
        out.errorLine = lineNo;
        out.error = where + std::move(error);
        return false;
    };
    if (!NextWord(rest, file)) return fail("include: the quoted file name has no closing \"");
    if (file.empty()) return fail("include needs a file name");
    if (!Trim(rest).empty()) return fail("include: unexpected \"" + std::string(Trim(rest)) + "\"");
    // The top script has depth 0, so includes work at depths 0 to 7 and an include line at depth 8
    // is refused before its file is opened.
    if (depth >= kMaxIncludeDepth) return fail("include: nested more than " + std::to_string(kMaxIncludeDepth) +
                                               " deep at " + file + " (does a file include itself?)");
    // An absolute file name replaces includeDir, as the path operator defines it.
    const std::filesystem::path path = includeDir / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("include: cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    // Nested includes are looked up from the included file's own folder: common/a.txt included
    // from scripts looks for its files in scripts/common. lineNo is passed on unchanged, so deeper
    // levels still report the top script's line.
    return ParseInto(content.str(), path.parent_path(), depth + 1, out, file, lineNo);
}

bool ParseInto(std::string_view text, const std::filesystem::path& includeDir, int depth, ParsedScript& out,
               const std::string& fileName, int includeLine) {
    int lineNo = 0;
    for (size_t pos = 0;;) {
        const size_t nl = text.find('\n', pos);
        const size_t end = nl == std::string_view::npos ? text.size() : nl;
        ++lineNo;
        std::string_view line = Trim(text.substr(pos, end - pos));
        // '#' starts a comment only as the first non-blank character; later in a line it belongs
        // to the command.
        if (!line.empty() && line.front() != '#') {
            // Lines of an included file report at the include line, naming where they came from.
            const int reportLine = fileName.empty() ? lineNo : includeLine;
            const std::string origin = fileName.empty() ? std::string() : fileName + ":" + std::to_string(lineNo);
            const std::string where = origin.empty() ? std::string() : "in " + origin + ": ";
            // A copy of the view, because ParseLine has to get the line with its verb.
            std::string_view rest = line;
            std::string verb;
            NextWord(rest, verb);
            if (verb == "include") {
                // The deeper level has already filled in the error, so it is passed up unchanged.
                if (!Include(rest, includeDir, depth, out, reportLine, where)) return false;
            } else {
                ScriptCommand cmd;
                cmd.line = reportLine;
                cmd.origin = origin;
                if (std::string error = ParseLine(line, cmd); !error.empty()) {
                    out.errorLine = reportLine;
                    out.error = where + std::move(error);
                    return false;
                }
                out.commands.push_back(std::move(cmd));
            }
        }
        // The test comes after the line is handled, so a last line without a newline is read too.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return true;
}

}  // namespace

ParsedScript ParseScript(std::string_view text, const std::filesystem::path& includeDir) {
    ParsedScript out;
    // Commands read before the error are dropped, so a faulty script yields none of its commands,
    // while the error and its line stay in the result.
    if (!ParseInto(text, includeDir, 0, out, "", 0)) out.commands.clear();
    return out;
}

}  // namespace engine
