/*
 * Plays a parsed script against the running engine and turns the outcome into a ScriptResult.
 * RunFile reads the text and hands it to RunText, which parses the whole script first and then
 * passes the commands one by one to a Player. The Player moves the game on through Step, where
 * input pushed beforehand is played. After a command succeeds, the error lines caught by
 * ErrorCounter are matched against the declarations in ExpectedErrors, so a logged error can fail
 * a command that itself went well. Commands report failure as text, and an empty optional means
 * success.
 */
#include "engine/script/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/base/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/base/Log.h"
#include "engine/script/SceneQuery.h"
#include "engine/script/Screenshot.h"
#include "engine/script/ScriptCommand.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Bounds the lines kept for the result. With 12 errors logged, errorsLogged is 12 and firstErrors
// holds the first 5.
constexpr size_t kErrorsKept = 5;

// Default stream formatting drops trailing zeros and keeps six significant digits: 30.0 gives
// "30", 0.5 gives "0.5".
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Rounded to whole units for messages only: (479.6, 270.2) reads "(480, 270)". The tap itself uses
// the exact point.
std::string Point(Vector2 p) { return "(" + Num(std::round(p.x)) + ", " + Num(std::round(p.y)) + ")"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Counts the error lines written to the log while it lives; lines may come from any thread.
class ErrorCounter {
public:
    // The sink captures `this`, so the counter must stay at one address until the destructor
    // removes the sink. The mutex member already rules out copying and moving.
    ErrorCounter() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Error) return;
            std::lock_guard lock(mutex_);
            // The count has no cap, while the two lists do: 1200 errors between two reads give a
            // count of 1200 and 1000 unread lines.
            ++count_;
            if (first_.size() < kErrorsKept) first_.emplace_back(line);
            if (unread_.size() < kUnreadKept) unread_.emplace_back(line);
        });
    }
    ~ErrorCounter() { Log::RemoveSink(id_); }
    void CopyTo(ScriptResult& r) {
        std::lock_guard lock(mutex_);
        r.errorsLogged = count_;
        r.firstErrors = first_;
    }
    // The lines logged since the last call.
    std::vector<std::string> TakeUnread() {
        std::lock_guard lock(mutex_);
        // Swapping in an empty list under the lock means each kept line is handed out once and is
        // charged to one command only.
        return std::exchange(unread_, {});
    }

private:
    static constexpr size_t kUnreadKept = 1000;
    int id_ = 0;
    std::mutex mutex_;
    int count_ = 0;
    std::vector<std::string> first_;
    std::vector<std::string> unread_;
};

// The errors a script declares with `expect-error`: from that line on, an error line that
// contains the text belongs to the script; any other fails it.
class ExpectedErrors {
public:
    // Keeps the command's address, not a copy, so the parsed command list must neither change nor
    // go away while this object is in use.
    void Declare(const ScriptCommand& c) { declared_.push_back({&c, false}); }
    // The first error line no declaration covers, or nothing; marks the declarations met.
    std::optional<std::string> Unexpected(const std::vector<std::string>& lines) {
        std::optional<std::string> first;
        for (const std::string& line : lines) {
            bool covered = false;
            // No break here: one line can meet several declarations. With "net" and "timeout"
            // declared, "net timeout" meets both.
            for (auto& d : declared_)
                if (line.find(d.command->text) != std::string::npos) {
                    d.met = true;
                    covered = true;
                }
            // The loop goes on after the first uncovered line, so that later lines still mark
            // their declarations as met.
            if (!covered && !first) first = line;
        }
        return first;
    }
    // The first declaration no error met.
    const ScriptCommand* Unmet() const {
        for (const auto& d : declared_)
            if (!d.met) return d.command;
        return nullptr;
    }

private:
    struct Declared {
        const ScriptCommand* command;
        bool met;
    };
    std::vector<Declared> declared_;
};

// Carries out single commands and keeps the frame count and elapsed real time across them, so one
// Player must serve a whole script. Waiting, tapping, typing and key presses run frames through
// Step; expect, dump and log run none and see the state the previous command left.
class Player {
public:
    Player(Engine& eng, const ScriptOptions& options) : eng_(eng), options_(options) {}

    // The failure of one command, or nothing when it passed.
    std::optional<std::string> Run(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Tap: return Tap(c.name);
            case K::Wait: return WaitGame(c.seconds);
            case K::WaitReal: return WaitReal(c.seconds);
            case K::Frames:
                for (long i = 0; i < c.frames; ++i)
                    if (!Step()) return Quitted();
                return std::nullopt;
            case K::Until: return Until(c);
            case K::Type: return Type(c.text);
            case K::Key: return PressKey(c.key);
            case K::Expect: return Expect(c);
            case K::ExpectError: return std::nullopt;  // the runner keeps the declaration
            case K::Screenshot:
                if (auto e = PrepareOutput(c.text)) return e;
                if (!TakeScreenshot(Output(c.text)))
                    return "screenshot " + c.text + ": the picture could not be written";
                return std::nullopt;
            case K::Dump: return Dump(c.text);
            case K::Log: Log::Info("script: " + c.text); return std::nullopt;
            case K::Quit: return std::nullopt;
        }
        return std::nullopt;
    }

    long frames() const { return frames_; }

private:
    // One frame; false when the game was asked to quit (window closed, signal, the game itself).
    bool Step() {
        // At 60 frames per second this is about 0.0167 s, used both as the fast step and as the
        // paced frame's target length.
        const double dt = 1.0 / eng_.options().frameRate;
        double realDelta = dt;
        if (options_.fast) {
            eng_.Frame(dt);
        } else {
            Clock& clock = eng_.clock();
            const double start = clock.Now();
            // The first paced frame has no predecessor, so one is made up a period earlier. Its
            // delta is then exactly one period instead of the clock's whole reading.
            if (!paced_) last_ = start - dt;
            paced_ = true;
            realDelta = start - last_;
            eng_.Frame(realDelta);
            // Deltas run from start to start and so include both work and sleep. A frame that
            // takes 5 ms at 60 per second leaves about 11.7 ms to sleep.
            last_ = start;
            clock.SleepUntil(start + dt);
        }
        realElapsed_ += realDelta;
        ++frames_;
        // Asked after the frame, so the frame in which the quit came is still counted.
        return !eng_.QuitRequested();
    }

    static std::string Quitted() { return "the game quit before the script ended"; }

    std::optional<std::string> WaitGame(double seconds) {
        const double end = Time::GameTimeD() + seconds;
        // The small tolerance absorbs rounding in the summed frame times. At 60 frames per second
        // and time scale 1, a wait of 0.5 s should take 30 frames; a sum a hair below 0.5 would
        // otherwise add one more. The time scale is checked again before each frame, because the
        // game may stop time in the middle of a wait.
        while (Time::GameTimeD() < end - 1e-9) {
            // Game time stands still at time scale 0: the wait would never end.
            if (Time::TimeScale() <= 0)
                return "wait " + Num(seconds) + ": the game's time is stopped (time scale 0); use wait-real";
            if (!Step()) return Quitted();
        }
        return std::nullopt;
    }

    // Counts the deltas fed to the frames, not the wall clock: in fast mode 2 s at 60 frames per
    // second is 120 frames, however quickly they run. The time scale plays no part, so this also
    // ends while the game is paused.
    std::optional<std::string> WaitReal(double seconds) {
        const double end = realElapsed_ + seconds;
        while (realElapsed_ < end - 1e-9)
            if (!Step()) return Quitted();
        return std::nullopt;
    }

    // The condition is tested before the first frame, so an `until` that already holds costs no
    // time. Each round then checks the timeout, tries the taps and runs one frame.
    std::optional<std::string> Until(const ScriptCommand& c) {
        auto met = [&] { return (SceneQuery::FindFirstActive(c.name) != nullptr) == c.active; };
        // Why the last tap of a shown "tapping" object did not go through (covered, off the screen):
        // a wait that times out says so rather than leaving the reader to guess.
        std::vector<std::string> lastRefusal(c.taps.size());
        auto timedOut = [&] {
            const std::string head = "until " + c.name + (c.active ? " active: " : " inactive: ");
            // In the inactive case the lookup finds an object, because the message is built only
            // right after met() came out false.
            const std::string state =
                c.active ? "no active object of that name"
                         : "still active at " + SceneQuery::PathOf(SceneQuery::FindFirstActive(c.name));
            std::string taps;
            for (const std::string& why : lastRefusal)
                if (!why.empty()) taps += "; " + why;
            return head + state + " after " + Num(c.seconds) + " s" + taps;
        };
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = Time::GameTimeD();
        double stoppedTime = 0;  // real time of frames at time scale 0 counts, so a paused game cannot hang
        const double dt = 1.0 / eng_.options().frameRate;
        while (!met()) {
            const double elapsed = Time::GameTimeD() - gameStart + stoppedTime;
            if (elapsed >= c.seconds - 1e-9) {
                const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart);
                // Outside fast mode, in lockstep or with the option off, game time alone decides.
                // Otherwise both clocks must run out: a 30 s timeout at 60 frames per second may
                // pass its 1800 frames in a second of wall time, and the loop then goes on,
                // sleeping one period per round, until 30 s of wall time are over.
                if (!(options_.fast && options_.timeoutsAlsoOnWallClock && !MainThreadQueue::Lockstep()) ||
                    wall.count() >= c.seconds)
                    return timedOut();
                // The back end's replies take wall time: give them the timeout at the normal pace.
                std::this_thread::sleep_for(std::chrono::duration<double>(dt));
            }
            for (size_t i = 0; i < c.taps.size(); ++i) {
                // An object that is not showing is skipped without a word and keeps its earlier
                // refusal, if it had one.
                if (!SceneQuery::FindFirstActive(c.taps[i])) continue;
                auto refused = Tap(c.taps[i]);
                // A tap that goes through clears the reason, so a timeout reports only what
                // blocked the latest try. A refused tap does not end the wait.
                lastRefusal[i] = refused ? *refused : std::string();
            }
            // Read before the frame, since the frame itself may stop or restart time.
            const bool stopped = Time::TimeScale() <= 0;
            if (!Step()) return Quitted();
            if (stopped) stoppedTime += dt;
        }
        return std::nullopt;
    }

    // Why the player could not tap this object at its centre, or nothing (then `at` is the point).
    std::optional<std::string> Unreachable(GameObject* g, Vector2& at) {
        // The checks run from the object outwards: it needs a rectangle on a canvas, a centre on
        // the screen, and then to be what the pointer hits there. `at` may be filled in even when
        // a later check fails, so it counts only when nothing is returned.
        auto* rt = RectTransform::Of(g);
        if (!rt) return SceneQuery::PathOf(g) + " is not a UI object";
        if (!rt->canvas()) return SceneQuery::PathOf(g) + " is not on a canvas";
        Rect r = rt->CanvasRect();
        if (r.width <= 0 || r.height <= 0) return SceneQuery::PathOf(g) + " has an empty rectangle";
        at = {r.x + r.width / 2, r.y + r.height / 2};
        if (at.x < 0 || at.y < 0 || at.x > Canvas::kWidth || at.y > Canvas::kHeight)
            return SceneQuery::PathOf(g) + " has its centre " + Point(at) + " off the screen";
        auto hits = EventSystem::Current().RaycastAll(at);
        if (hits.empty())
            return "nothing at the centre " + Point(at) + " of " + SceneQuery::PathOf(g) + " takes the pointer";
        GameObject* top = hits.front().gameObject;
        // The topmost hit may be a descendant, such as the label inside a button; that still
        // counts as reaching the object.
        if (!top->transform()->IsChildOf(g->transform()))
            return SceneQuery::PathOf(g) + " is covered at its centre " + Point(at) + " by " + SceneQuery::PathOf(top);
        return std::nullopt;
    }

    // Goes through the input queue rather than calling the object, so whatever would stop a
    // player's pointer stops the script too. A tap that is sent takes one frame; a refused one
    // takes none.
    std::optional<std::string> Tap(const std::string& name) {
        auto candidates = SceneQuery::Find(name);
        if (candidates.empty()) {
            // The second search takes in inactive objects, only to tell a hidden object from a
            // misspelt name.
            if (!SceneQuery::Find(name, true).empty()) return "tap " + name + ": it is not active";
            return "tap " + name + ": no such object";
        }
        // Hits must see the widgets where this frame lays them out (the event system does the same).
        LayoutRebuilder::RebuildAll();
        GameObject* target = nullptr;
        Vector2 at;
        std::string firstReason;
        // Several objects may share the name: the first reachable one is tapped. If none is, the
        // message gives the first candidate's reason.
        for (GameObject* g : candidates) {
            auto why = Unreachable(g, at);
            if (!why) {
                target = g;
                break;
            }
            if (firstReason.empty()) firstReason = *why;
        }
        if (!target) return "tap " + name + ": " + firstReason;

        const std::string targetPath = SceneQuery::PathOf(target);  // the object may be gone after the frame
        auto& events = EventSystem::Current();
        // Raycasts here work in canvas units, while pointer events carry window positions.
        const Vector2 pixel = events.CanvasToWindow(at);
        InputEvent down;
        down.type = InputEventType::PointerDown;
        down.position = pixel;
        InputEvent up = down;
        up.type = InputEventType::PointerUp;
        Input::Push(down);
        Input::Push(up);
        // Press and release are both queued before this single frame.
        if (!Step()) return Quitted();
        // Work the frame ran before the input (a back-end reply) may have covered the object.
        if (GameObject* pressed = events.pointer().pointerPressRaycast.gameObject) {
            const std::string p = SceneQuery::PathOf(pressed);
            // The slash keeps siblings apart: for target "Menu/Play", "Menu/Play/Label" is
            // accepted but "Menu/PlayAgain" is not.
            if (p != targetPath && p.rfind(targetPath + "/", 0) != 0)
                return "tap " + name + ": the press landed on " + p + " (the screen changed just before it)";
        }
        return std::nullopt;
    }

    std::optional<std::string> Type(const std::string& text) {
        GameObject* focus = EventSystem::Current().currentSelectedGameObject();
        // Checked up front, so that text with nowhere to go fails the line instead of vanishing.
        if (!focus || !ExecuteEvents::CanHandle<ITextInputHandler>(focus))
            return "type: no input field has the focus (tap one first)";
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = text;
        Input::Push(e);
        if (!Step()) return Quitted();
        return std::nullopt;
    }

    // Key down and key up are queued together and played by one frame, so this is a press, not a
    // hold.
    std::optional<std::string> PressKey(Key key) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = key;
        Input::Push(e);
        e.type = InputEventType::KeyUp;
        Input::Push(e);
        if (!Step()) return Quitted();
        return std::nullopt;
    }

    // Looks once and does not wait; a script that needs time for a change puts an `until` before
    // it.
    std::optional<std::string> Expect(const ScriptCommand& c) {
        using C = ScriptCommand::Check;
        GameObject* g = SceneQuery::FindFirstActive(c.name);
        const std::string head = "expect " + c.name + ": ";
        // An object that does not exist passes as inactive too, since only active ones are looked
        // up.
        if (c.check == C::Inactive) {
            if (g) return head + "expected inactive, found active at " + SceneQuery::PathOf(g);
            return std::nullopt;
        }
        if (!g) {
            const std::string wanted = c.check == C::Text     ? "text " + Quoted(c.text)
                                       : c.check == C::Active ? "active"
                                                              : "interactable";
            const bool exists = !SceneQuery::Find(c.name, true).empty();
            return head + "expected " + wanted + ", found " + (exists ? "it inactive" : "no such object");
        }
        switch (c.check) {
            case C::Text: {
                auto shown = SceneQuery::ShownText(g);
                if (!shown)
                    return head + "expected text " + Quoted(c.text) + ", found no text on or below " +
                           SceneQuery::PathOf(g);
                if (*shown != c.text) return head + "expected text " + Quoted(c.text) + ", found " + Quoted(*shown);
                return std::nullopt;
            }
            case C::Interactable: {
                auto* s = g->GetComponent<Selectable>();
                if (!s)
                    return head + "expected interactable, found no button or other widget on " + SceneQuery::PathOf(g);
                if (!s->IsInteractable()) return head + "expected interactable, found not interactable";
                return std::nullopt;
            }
            // Active lands here: the object was found above, which is all that check asks.
            default: return std::nullopt;
        }
    }

    std::filesystem::path Output(const std::string& file) const {
        std::filesystem::path p(file);
        // With the output folder "out", "shots/a.png" becomes "out/shots/a.png"; an absolute path
        // is used as it stands.
        return p.is_relative() && !options_.outputDir.empty() ? options_.outputDir / p : p;
    }

    std::optional<std::string> PrepareOutput(const std::string& file) const {
        const auto parent = Output(file).parent_path();
        std::error_code ec;
        // A folder that already exists is no error. The parent is empty for a bare file name
        // without an output folder, and then there is nothing to make.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec) return "cannot make the folder " + parent.string() + ": " + ec.message();
        return std::nullopt;
    }

    std::optional<std::string> Dump(const std::string& file) {
        if (auto e = PrepareOutput(file)) return e;
        nlohmann::ordered_json doc = {{"frame", Time::FrameCount()}, {"gameTime", Time::GameTimeD()},
                              {"objects", SceneQuery::Dump()}};
        std::ofstream out(Output(file), std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Closing flushes the buffer, so a write that fails only at that point still shows in the
        // test below.
        out.close();
        if (!out) return "dump " + file + ": cannot write " + Output(file).string();
        return std::nullopt;
    }

    Engine& eng_;
    // A reference, so the options must outlive the player.
    const ScriptOptions& options_;
    long frames_ = 0;
    double realElapsed_ = 0;  // the real time fed to the frames
    bool paced_ = false;
    double last_ = 0;
};

}  // namespace

std::string ScriptResult::FailureMessage() const {
    if (passed) return {};
    // Gives "script:12: tap Play: no such object", or "script: cannot read FILE" when no line is
    // to blame.
    return line > 0 ? "script:" + std::to_string(line) + ": " + reason : "script: " + reason;
}

std::string ScriptResult::ErrorSummary() const {
    if (errorsLogged == 0) return {};
    // Counts expected errors as well, so a script that passed can still have a summary.
    std::string s = "the game logged " + std::to_string(errorsLogged) + (errorsLogged == 1 ? " error" : " errors") +
                    " during the script";
    if (!firstErrors.empty()) s += ", the first: " + firstErrors.front();
    return s;
}

// A script that does not parse returns before the engine is touched or the log is listened to.
// From then on the first failure ends the loop, and the frame and error counts are filled in
// either way.
ScriptResult ScriptRunner::RunText(std::string_view script, const ScriptOptions& options) {
    ScriptResult result;
    ParsedScript parsed = ParseScript(script, options.includeDir);
    if (!parsed.ok()) {
        result.passed = false;
        result.line = parsed.errorLine;
        result.reason = parsed.error;
        return result;
    }
    ErrorCounter errors;
    ExpectedErrors expected;
    Player player(Engine::Get(), options);
    auto fail = [&](const ScriptCommand& c, const std::string& why) {
        result.passed = false;
        result.line = c.line;
        // For an included command the line is that of the `include`, so the reason names the real
        // place: "in FILE:LINE: ...".
        result.reason = c.origin.empty() ? why : "in " + c.origin + ": " + why;
    };
    // An error the game logs fails the command during which it came, unless the script expects it.
    auto unexpectedError = [&]() -> std::optional<std::string> {
        // Lockstep: the back end's work for the frames run so far (and what it logs) is done.
        if (MainThreadQueue::Lockstep()) MainThreadQueue::WaitForAnswers(60);
        auto line = expected.Unexpected(errors.TakeUnread());
        if (!line) return std::nullopt;
        return "the game logged an error: " + *line + " (a script that expects it says expect-error TEXT)";
    };
    for (const ScriptCommand& c : parsed.commands) {
        if (c.kind == ScriptCommand::Kind::ExpectError) {
            // Errors logged before the declaration are not covered by it.
            if (auto e = unexpectedError()) {
                fail(c, *e);
                break;
            }
            expected.Declare(c);
            continue;
        }
        auto failure = player.Run(c);
        // The command's own failure takes precedence; logged errors are looked at only when it
        // passed.
        if (!failure) failure = unexpectedError();
        if (failure) {
            fail(c, *failure);
            break;
        }
        // Tested after the error check, so an unexpected error still fails a script that is about
        // to quit.
        if (c.kind == ScriptCommand::Kind::Quit) {
            result.quit = true;
            break;
        }
    }
    // Also reached after `quit`. It is skipped after a failure, so that the first reason is not
    // overwritten.
    if (result.passed)
        if (const ScriptCommand* unmet = expected.Unmet())
            fail(*unmet, "expect-error " + unmet->text + ": the game logged no error containing it");
    result.frames = player.frames();
    errors.CopyTo(result);
    return result;
}

// A file that cannot be opened leaves the line at 0, as no line was read. An empty file is not a
// failure here and reaches the parser as empty text.
ScriptResult ScriptRunner::RunFile(const std::filesystem::path& file, const ScriptOptions& options) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScriptResult r;
        r.passed = false;
        r.reason = "cannot read " + file.string();
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A copy, because the caller's options are const. It lives until RunText returns, which covers
    // the player's reference to it.
    ScriptOptions withFolder = options;
    if (withFolder.includeDir.empty()) withFolder.includeDir = file.parent_path();
    return RunText(text.str(), withFolder);
}

}  // namespace engine
