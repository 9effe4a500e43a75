// The game: a window when a display is there, headless otherwise.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "apps/game/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Letterbox.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/script/Screenshot.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/Random.h"

namespace {

constexpr const char* kTitle = "Shield Defence";

const char* kUsage =
    "Usage: game [options]\n"
    "  --headless            no window, even when a display is there\n"
    "  --frames N            run N frames, then stop\n"
    "  --screenshot FILE.png write the last frame as PNG (headless: drawn off-screen;\n"
    "                        one frame unless --frames is given)\n"
    "  --size WxH            window or screenshot size in pixels (default: 2340x1110 headless,\n"
    "                        fitted to the desktop with a window)\n"
    "  --device-id ID        act as another device (1-64 of A-Z a-z 0-9 - _)\n"
    "  --script FILE         play a script (see the README), then stop: exit code 0 when it\n"
    "                        passes, 1 and \"script:LINE: reason\" when a line fails\n"
    "  --fast                every frame advances 1/60 s of game and real time at once,\n"
    "                        without waiting for the wall clock; a back-end call is answered\n"
    "                        at the start of the next frame (after its delay in frame time)\n"
    "  --seed N              every random draw of the game comes from this seed (0 or more)\n"
    "  --backend URL         play against a running game-server (http://HOST:PORT); default:\n"
    "                        the setting \"BackendAddress\", else the back end inside the game\n"
    "  --help                this text\n";

// The defaults double as "not given" marks: frames -1 sets no limit, a size of 0 lets main choose,
// and an empty string switches its option off. The seed needs its own flag, because 0 is a seed
// the player may ask for.
struct Options {
    bool headless = false;
    long frames = -1;
    std::string screenshot;
    int width = 0, height = 0;
    std::string deviceId;
    std::string script;
    bool fast = false;
    bool seeded = false;
    uint64_t seed = 0;
    std::string backend;
};

// Digits alone pass, so signs, blanks and trailing text are refused before std::stol could accept
// them in part. Twelve digits at the most stay far inside a 64-bit long. out is written only on
// success.
bool ParseCount(const std::string& s, long& out) {
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stol(s);
    return true;
}

// Twenty digits is the length of the largest 64-bit value, 18446744073709551615, so the length
// test alone is not enough: 99999999999999999999 also has twenty and is caught by the range error
// below.
bool ParseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull reports overflow through errno and leaves it alone on success, so an old ERANGE has
    // to be cleared first.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while in "1280x720x2" the
// second part "720x2" fails in ParseCount. Both sides are checked before w or h is written, so the
// caller never gets half a size.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!ParseCount(s.substr(0, x), a) || !ParseCount(s.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Returns 0 to run, or the exit code (help: 0 through `done`).
int Parse(int argc, char** argv, Options& o, bool& done) {
    done = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Fetches the option's value from the next argument and moves i past it, so that the loop
        // does not read the value as an option. The text is taken as it stands; each branch checks
        // it for itself.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "game: " << a << " needs a value\n" << kUsage;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            done = true;
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            // Usage errors return 2, which keeps them apart from the 1 that main returns for a
            // failed script or screenshot.
            if (!value(v)) return 2;
            if (!ParseCount(v, o.frames)) {
                std::cerr << "game: --frames needs a whole number of frames, not \"" << v << "\"\n";
                return 2;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return 2;
            if (o.screenshot.empty()) {
                std::cerr << "game: --screenshot needs a file name\n";
                return 2;
            }
        } else if (a == "--size") {
            if (!value(v)) return 2;
            if (!ParseSize(v, o.width, o.height)) {
                std::cerr << "game: --size needs WIDTHxHEIGHT (1 to 16384 each), not \"" << v << "\"\n";
                return 2;
            }
        } else if (a == "--device-id") {
            if (!value(o.deviceId)) return 2;
            if (!engine::Device::IsValidIdentifier(o.deviceId)) {
                std::cerr << "game: --device-id needs 1 to 64 characters of A-Z a-z 0-9 - _\n";
                return 2;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return 2;
            if (o.script.empty()) {
                std::cerr << "game: --script needs a file name\n";
                return 2;
            }
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--backend") {
            if (!value(o.backend)) return 2;
            if (o.backend.empty()) {
                std::cerr << "game: --backend needs an address, e.g. http://127.0.0.1:8080\n";
                return 2;
            }
        } else if (a == "--seed") {
            if (!value(v)) return 2;
            if (!ParseSeed(v, o.seed)) {
                std::cerr << "game: --seed needs a whole number from 0 to 18446744073709551615, not \"" << v << "\"\n";
                return 2;
            }
            o.seeded = true;
        } else {
            std::cerr << "game: unknown option \"" << a << "\"\n" << kUsage;
            return 2;
        }
    }
    // Checked after the loop, so the order of the two options does not matter. The -1 default
    // means not given, so even --frames 0 is refused beside a script.
    if (!o.script.empty() && o.frames >= 0) {
        std::cerr << "game: --frames does not go with --script (a script says \"frames N\" itself)\n";
        return 2;
    }
    return 0;
}

// Does no more than pass the request on; the --fast loop in main asks QuitRequested before each
// frame and then leaves in the ordinary way.
void OnSignal(int) { engine::Engine::RequestQuitFromSignal(); }

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    bool done = false;
    // Code 0 alone cannot tell help from a normal start, so done ends the program after --help.
    if (int rc = Parse(argc, argv, opt, done); rc != 0 || done) return rc;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!opt.deviceId.empty()) engine::Device::SetOverride(opt.deviceId);
    engine::Log::SetFile(engine::Paths::DataDir() / "game.log");
    // Without a window there is no one to listen: keep the sound silent.
    if (opt.headless) engine::AudioSystem::SetPreferredDriver(engine::AudioDriver::None);

    // Before anything draws a random number: the whole run replays from the seed.
    if (opt.seeded) engine::Random::InitState(opt.seed);

    // Fast: frames are fed exactly one frame period each (below, and by the script runner); the
    // manual clock makes sure that nothing else waits for the wall clock either.
    std::unique_ptr<engine::Clock> clock;
    if (opt.fast) clock = std::make_unique<engine::ManualClock>();
    else clock = std::make_unique<engine::RealClock>();
    // Fast: back-end replies land on fixed frames, and the embedded server keeps the frames' time.
    engine::MainThreadQueue::SetLockstep(opt.fast);
    engine::Engine eng(std::move(clock));
    auto& render = eng.GetSystem<engine::RenderSystem>();

    // Stays false for --headless, for a missing display and for a window that fails to open, so
    // the code below asks this flag and not opt.headless.
    bool windowed = false;
    if (!opt.headless) {
        if (HasDisplay()) {
            windowed = render.UseWindow(kTitle, opt.width, opt.height);
            if (!windowed) engine::Log::Warning("No window could be opened: running headless");
        } else {
            engine::Log::Info("No display ($DISPLAY and $WAYLAND_DISPLAY are unset): running headless");
        }
    }
    // Pages and mail links open on the desktop only when the game shows itself there.
    engine::Desktop::SetOpenerEnabled(windowed);
    const int w = opt.width > 0 ? opt.width : engine::kReferenceWidth;
    const int h = opt.height > 0 ? opt.height : engine::kReferenceHeight;
    // Headless nothing is drawn frame by frame; a screenshot draws its one frame when asked for.
    if (!windowed) render.UseNone(w, h);

    // The lockstep flag has to be set by now: building the scenes creates the back-end client,
    // which reads it to choose the embedded server's clock.
    game::SceneOptions scenes;
    scenes.backendAddress = opt.backend;
    game::BuildScenes(scenes);

    int rc = 0;
    if (!opt.script.empty()) {
        engine::ScriptOptions so;
        so.fast = opt.fast;
        engine::ScriptResult result = engine::ScriptRunner::RunFile(opt.script, so);
        if (!result.passed) {
            std::cerr << result.FailureMessage() << "\n";
            rc = 1;
        } else {
            std::cout << "Script " << opt.script << " passed in " << result.frames << " frames\n";
        }
        // Errors logged during the script are listed even when it passed, and they leave the exit
        // code alone.
        if (result.errorsLogged > 0) std::cerr << "script: " << result.ErrorSummary() << "\n";
    } else {
        long frames = opt.frames;
        // A headless screenshot without --frames would otherwise run on until a quit request, as
        // -1 means no limit. With a window the run does go on, and the picture is taken at the
        // end.
        if (frames < 0 && !windowed && !opt.screenshot.empty()) frames = 1;
        if (opt.fast) {
            // At a rate of 60 each call advances 1/60 s, about 0.0167 s, however long the frame
            // took to compute. A negative count loops until a quit is requested, and 0 runs no
            // frame.
            const double period = 1.0 / eng.options().frameRate;
            for (long i = 0; (frames < 0 || i < frames) && !eng.QuitRequested(); ++i) eng.Frame(period);
        } else {
            eng.Run(frames);
        }
    }

    // A failed script skips the picture and keeps its exit code 1.
    if (rc == 0 && !opt.screenshot.empty()) {
        if (engine::TakeScreenshot(opt.screenshot))
            std::cout << "Screenshot " << opt.screenshot << " (" << render.ScreenWidth() << " x " << render.ScreenHeight()
                      << ")\n";
        else
            rc = 1;
    }
    return rc;
}
