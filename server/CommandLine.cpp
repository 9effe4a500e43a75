/*
 * Turns an argument list into a running server or a single operator action on the database, and
 * the outcome into an exit code. RunCommandLine has Parse sort the arguments into a Parsed, then
 * hands it to Serve or RunOperator, which pull their values out through Flag, OptFlag, ToInt and
 * ToFlag. Those helpers report bad input by throwing UsageError, which becomes exit code 2, while
 * other standard exceptions become 1. Parse knows nothing of the commands, so each command has to
 * call CheckFlags and CheckWords itself before it acts.
 */
#include "server/CommandLine.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/Config.h"
#include "server/Clock.h"
#include "server/Crypto.h"
#include "server/HttpServer.h"
#include "server/Operator.h"
#include "server/ServerConfig.h"
#include "server/Service.h"
#include "server/Text.h"

namespace server {

using nlohmann::json;

// Keep this text in step with the option lists, word counts and defaults in Serve and RunOperator,
// since nothing ties them together.
std::string UsageText() {
    return R"(game-server: the game's back end and its operator commands.

Serving:
  game-server serve --listen [HOST:]PORT --db FILE [--secret-key-file FILE] [--config FILE]
      Serves the back end over HTTP (POST <route>, JSON) until interrupted (Ctrl-C or SIGTERM).
      HOST defaults to 127.0.0.1 (this machine only); name another address to serve a network,
      and mind that the traffic is plain HTTP. PORT 0 picks a free port; the line
      "listening on http://HOST:PORT" tells which. FILE is the SQLite database (made if missing).
      --secret-key-file  a file holding the title's secret key, which authorises the /Server/
                         routes; keep it readable only by you. Without it the setting
                         "ServerSecretKeyFile" names the file. With neither, /Server/ routes
                         are refused. No key is built in.
      --config           a JSON file with "TitleId", "CurrencyID" (the economy catalog, an
                         array of item ids) and optionally "ServerLimits" (request limits,
                         workers, connection caps and timeouts; see the README) and
                         "StatisticAggregation" (statistic name -> "Max", "Last" or "Sum");
                         default: the game's configuration (game.json and the user's settings).

Operator commands (each acts on the database file, also while a server runs on it):
  game-server players --db FILE
      Lists the players: PlayFabId, entity id, e-mail, user name, display name, created, last login.
  game-server title-data set KEY VALUE --db FILE
  game-server title-data remove KEY --db FILE
  game-server title-data list --db FILE
  game-server mail send --player P --json MAIL [--key Mail_NAME] --db FILE
      Writes a mail entry into the player's user data. MAIL is a JSON object:
      {"Title":"...","Body":"...","Expiration":<Unix ms>,"Items":[{"ItemId":"90000","Amount":500}]}.
      The key defaults to "Mail_" followed by a new random name.
  game-server access set --player P [--access True|False] [--ban True|False] --db FILE
      Sets the read-only access flags "PlayerAccess" and "PlayerBan".
  game-server device set --player P --device-id ID --db FILE
      Sets or overwrites the player's device binding (read-only "DeviceID").
  game-server clock shift SECONDS --db FILE
      Moves the server clock by SECONDS (negative: back); shifts add up.
  game-server clock reset --db FILE
  game-server clock show --db FILE
  game-server fault add --route ROUTE (--error CODE | --delay-ms N | --drop) [--count N] --db FILE
      For the next N calls (default 1) of ROUTE (e.g. /Client/UpdateUserData, or * for every
      route): answer with error CODE (e.g. 1123), hold the reply N ms, or lose the reply after
      the call has been carried out.
  game-server fault list --db FILE
  game-server fault clear --db FILE
  game-server stats [--name NAME] --db FILE
      The ranking of one player statistic (default "MaxStage"), highest first.
  game-server cloud-log [--player P] --db FILE
      The lines written by the cloud function "AddLog", oldest first.

  P is a PlayFabId or an e-mail address.
  game-server --help   prints this text.
)";
}

namespace {

// The arguments by kind, still unchecked against any command. Names in flags and switches keep
// their dashes, so look-ups use "--db", not "db". For `title-data set K V --db f` words holds
// title-data, set, K and V, and flags maps --db to f.
struct Parsed {
    std::vector<std::string> words;
    std::map<std::string, std::string> flags;
    std::set<std::string> switches;
};

// Flags that take no value.
const std::set<std::string> kSwitches = {"--drop", "--help", "-h"};

// Options may stand before, between or after the words, because position matters only among the
// words themselves. Stops at the first argument it can't accept, with error filled in.
bool Parse(const std::vector<std::string>& args, Parsed& p, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before the general "--" case, or `--drop --count 2` would take --count as the
        // value of --drop.
        if (kSwitches.count(a)) {
            p.switches.insert(a);
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string name = a, value;
            // Only the first '=' splits, so a value may hold more of them: `--key=a=b` gives the
            // name --key and the value a=b.
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
            } else {
                if (i + 1 >= args.size()) {
                    error = a + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            // Both spellings end up under the same name, so `--db a --db=b` is refused here too
            // instead of one value silently replacing the other.
            if (p.flags.count(name)) {
                error = name + " is given twice";
                return false;
            }
            p.flags[name] = value;
        } else {
            // An argument with a single dash lands here, unless it is -h, which is what lets
            // `clock shift -60` pass its negative number as a plain word.
            p.words.push_back(a);
        }
    }
    return true;
}

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty value counts as missing, so `--db=` is refused just like leaving --db out.
std::string Flag(const Parsed& p, const std::string& name) {
    auto it = p.flags.find(name);
    if (it == p.flags.end() || it->second.empty()) throw UsageError(name + " is required");
    return it->second;
}

// Unlike Flag, hands back an empty value as given: `--key=` yields "", and only a missing option
// yields nullopt and so the caller's default.
std::optional<std::string> OptFlag(const Parsed& p, const std::string& name) {
    auto it = p.flags.find(name);
    if (it == p.flags.end()) return std::nullopt;
    return it->second;
}

// Accepts the text only if the whole of it is a decimal number within int64_t. std::from_chars
// reads a minus sign but no plus, hence the skipped '+': "+60" gives 60 and "-60" gives -60. "12x"
// fails because ptr stops at the x, "" because there is nothing to read, and a number too large
// because ec is set.
int64_t ToInt(const std::string& text, const std::string& what) {
    int64_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (!text.empty() && *b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || ptr != e || b == e) throw UsageError(what + " must be a whole number (got \"" + text + "\")");
    return v;
}

bool ToFlag(const std::string& text, const std::string& what) {
    std::string t = AsciiLower(text);
    if (t == "true") return true;
    if (t == "false") return false;
    throw UsageError(what + " must be True or False (got \"" + text + "\")");
}

// Refuses options the chosen command doesn't use, which would otherwise be ignored without a word:
// `players --player x` fails here. The set is taken by value so that --db can be added to it.
void CheckFlags(const Parsed& p, std::set<std::string> allowed) {
    allowed.insert("--db");
    for (const auto& [name, value] : p.flags)
        if (!allowed.count(name)) throw UsageError("unknown option " + name + " for this command");
    for (const auto& s : p.switches)
        if (!allowed.count(s)) throw UsageError("unknown option " + s + " for this command");
}

// count includes the command and its subcommand, so `title-data set KEY VALUE` needs 4. Passing
// this check is what makes indexing p.words up to count - 1 valid.
void CheckWords(const Parsed& p, size_t count) {
    if (p.words.size() != count) throw UsageError("wrong number of arguments");
}

std::string TimeText(int64_t ms) { return ms > 0 ? FormatIsoTime(ms) : "-"; }

// Returns the key without surrounding white space, so a newline left at the end of the file by an
// editor doesn't become part of it.
std::string ReadSecretFile(const std::string& file, std::ostream& err) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) throw std::runtime_error("cannot read the secret key file " + file);
    // Any permission bit for group or others is enough: mode 0640 warns and 0600 doesn't. It is
    // only a warning, so the server still starts.
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        err << "warning: the secret key file " << file << " can be read by other users; chmod 600 it\n";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the secret key file " + file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string key = TrimWhitespace(ss.str());
    if (key.empty()) throw std::runtime_error("the secret key file " + file + " is empty");
    return key;
}

int Serve(const Parsed& p, std::ostream& out, std::ostream& err, const std::atomic<bool>* stop) {
    CheckFlags(p, {"--listen", "--secret-key-file", "--config"});
    CheckWords(p, 1);
    std::string listen = Flag(p, "--listen");
    std::string db = Flag(p, "--db");

    HttpServerOptions http;
    std::string portText = listen;
    // Splits at the last colon, as an IPv6 host has colons of its own: "::1:8080" gives host "::1"
    // and port 8080. "8080" has none and leaves http.host at its default, while ":8080" is refused
    // for its empty host.
    size_t colon = listen.rfind(':');
    if (colon != std::string::npos) {
        http.host = listen.substr(0, colon);
        portText = listen.substr(colon + 1);
        if (http.host.empty()) throw UsageError("--listen needs HOST:PORT or PORT");
    }
    int64_t port = ToInt(portText, "the port");
    // Tested while still 64 bits wide, so 4294975376 is refused here instead of narrowing to 8080
    // in the cast below.
    if (port < 0 || port > 65535) throw UsageError("the port must be 0 to 65535");
    http.port = static_cast<int>(port);

    ServiceOptions options;
    options.databaseFile = db;
    json titleId, currencies, limits, aggregation;
    if (auto config = OptFlag(p, "--config")) {
        std::ifstream in(*config);
        if (!in) throw std::runtime_error("cannot read the configuration file " + *config);
        // With exceptions turned off a syntax error gives a discarded value, which is no object,
        // so the one test below covers broken JSON as well as a wrong top level.
        json parsed = json::parse(in, nullptr, false);
        if (!parsed.is_object()) throw std::runtime_error("the configuration file " + *config + " is not a JSON object");
        // A missing key becomes a JSON null, which the checks further down refuse for TitleId and
        // CurrencyID. Nothing is merged: with --config, none of these four values falls back to
        // the game's configuration.
        titleId = parsed.value("TitleId", json());
        currencies = parsed.value("CurrencyID", json());
        limits = parsed.value("ServerLimits", json());
        aggregation = parsed.value("StatisticAggregation", json());
    } else {
        titleId = engine::Config::Get("TitleId");
        currencies = engine::Config::Get("CurrencyID");
        limits = engine::Config::Get("ServerLimits");
        aggregation = engine::Config::Get("StatisticAggregation");
    }
    ApplyServerLimits(limits, options.limits, http);
    options.statisticAggregation = ReadStatisticAggregation(aggregation);
    if (!titleId.is_string() || titleId.get<std::string>().empty())
        throw std::runtime_error("the configuration has no \"TitleId\"");
    options.titleId = titleId.get<std::string>();
    if (!currencies.is_array() || currencies.empty())
        throw std::runtime_error("the configuration has no \"CurrencyID\" array of item ids");
    for (const auto& c : currencies) {
        if (!c.is_string() || c.get<std::string>().empty())
            throw std::runtime_error("every \"CurrencyID\" entry must be a non-empty string");
        options.currencyIds.push_back(c.get<std::string>());
    }

    // The option wins over the setting, and an empty `--secret-key-file=` counts as not given. The
    // setting is read from the game's configuration even when --config names another file.
    std::string keyFile = OptFlag(p, "--secret-key-file").value_or("");
    if (keyFile.empty()) keyFile = engine::Config::GetString("ServerSecretKeyFile");
    if (!keyFile.empty()) options.secretKey = ReadSecretFile(keyFile, err);
    else err << "warning: no secret key file; the /Server/ routes will be refused\n";

    if (http.host != "127.0.0.1" && http.host != "localhost" && http.host != "::1")
        err << "warning: serving on " << http.host << " makes the server reachable from other machines over plain HTTP\n";

    // server is declared after service, which it is given, so it is destroyed first, also when
    // Start fails and the throw unwinds both.
    Service service(options);
    HttpServer server(service, http);
    std::string error;
    if (!server.Start(&error)) throw std::runtime_error(error);
    // Host and port are asked of the server, as port 0 lets the system pick one. std::endl
    // flushes, so a program that waits for this line on a pipe gets it at once.
    out << "listening on http://" << server.Host() << ":" << server.Port() << std::endl;
    while (!(stop && stop->load())) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Reached within about 50 ms of *stop turning true, the interval at which the loop looks. With
    // a null stop the loop has no end.
    server.Stop();
    out << "stopped" << std::endl;
    return 0;
}

// Needs at least one word, which RunCommandLine makes sure of. Within a command the option and
// word checks come before the call on op, so bad usage changes nothing through it.
int RunOperator(const Parsed& p, std::ostream& out) {
    const std::string& cmd = p.words[0];
    const std::string sub = p.words.size() > 1 ? p.words[1] : "";
    Operator op(Flag(p, "--db"));

    if (cmd == "players") {
        CheckFlags(p, {});
        CheckWords(p, 1);
        out << "PlayFabId\tEntityId\tEmail\tUsername\tDisplayName\tCreated\tLastLogin\n";
        for (const auto& r : op.Players())
            out << r.playFabId << '\t' << r.entityId << '\t' << r.email << '\t' << r.username << '\t'
                << r.displayName << '\t' << TimeText(r.createdMs) << '\t' << TimeText(r.lastLoginMs) << '\n';
        return 0;
    }
    if (cmd == "title-data") {
        CheckFlags(p, {});
        if (sub == "set") {
            CheckWords(p, 4);
            op.SetTitleData(p.words[2], p.words[3]);
            out << "title data \"" << p.words[2] << "\" set\n";
        } else if (sub == "remove") {
            CheckWords(p, 3);
            op.RemoveTitleData(p.words[2]);
            out << "title data \"" << p.words[2] << "\" removed\n";
        } else if (sub == "list") {
            CheckWords(p, 2);
            for (const auto& [k, v] : op.TitleData()) out << k << '\t' << v << '\n';
        } else {
            throw UsageError("title-data takes set, remove or list");
        }
        return 0;
    }
    if (cmd == "mail") {
        CheckFlags(p, {"--player", "--key", "--json"});
        if (sub != "send") throw UsageError("mail takes send");
        CheckWords(p, 2);
        std::string key = OptFlag(p, "--key").value_or("Mail_" + RandomHex(8));
        op.SendMail(Flag(p, "--player"), key, Flag(p, "--json"));
        out << "mail \"" << key << "\" written\n";
        return 0;
    }
    if (cmd == "access") {
        CheckFlags(p, {"--player", "--access", "--ban"});
        if (sub != "set") throw UsageError("access takes set");
        CheckWords(p, 2);
        std::optional<bool> access, ban;
        if (auto a = OptFlag(p, "--access")) access = ToFlag(*a, "--access");
        if (auto b = OptFlag(p, "--ban")) ban = ToFlag(*b, "--ban");
        op.SetAccessFlags(Flag(p, "--player"), access, ban);
        out << "access flags set\n";
        return 0;
    }
    if (cmd == "device") {
        CheckFlags(p, {"--player", "--device-id"});
        if (sub != "set") throw UsageError("device takes set");
        CheckWords(p, 2);
        op.SetDeviceBinding(Flag(p, "--player"), Flag(p, "--device-id"));
        out << "device binding set\n";
        return 0;
    }
    if (cmd == "clock") {
        CheckFlags(p, {});
        if (sub == "shift") {
            CheckWords(p, 3);
            op.ShiftClock(ToInt(p.words[2], "SECONDS"));
        } else if (sub == "reset") {
            CheckWords(p, 2);
            op.ResetClock();
        } else if (sub != "show") {
            throw UsageError("clock takes shift, reset or show");
        }
        // Shift, reset and show all end here, so a change is confirmed by the offset read back
        // after it. The division drops the fraction towards zero: 1500 ms prints as 1 s.
        out << "clock offset " << op.ClockOffsetMs() / 1000 << " s\n";
        return 0;
    }
    if (cmd == "fault") {
        if (sub == "add") {
            CheckFlags(p, {"--route", "--error", "--delay-ms", "--drop", "--count"});
            CheckWords(p, 2);
            FaultSpec f;
            f.route = Flag(p, "--route");
            if (auto e = OptFlag(p, "--error")) f.errorCode = static_cast<int>(ToInt(*e, "--error"));
            if (auto d = OptFlag(p, "--delay-ms")) f.delayMs = static_cast<int>(ToInt(*d, "--delay-ms"));
            f.drop = p.switches.count("--drop") != 0;
            if (auto c = OptFlag(p, "--count")) f.count = static_cast<int>(ToInt(*c, "--count"));
            int64_t id = op.AddFault(f);
            out << "fault " << id << " added\n";
        } else if (sub == "list") {
            CheckFlags(p, {});
            CheckWords(p, 2);
            for (const auto& r : op.Faults()) {
                // One label stands for the fault, with error before drop before delay: a spec with
                // errorCode 1123 and drop both set prints as "error 1123".
                std::string kind = r.spec.errorCode ? "error " + std::to_string(r.spec.errorCode)
                                   : r.spec.drop    ? std::string("drop")
                                                    : "delay " + std::to_string(r.spec.delayMs) + " ms";
                out << r.id << '\t' << r.spec.route << '\t' << kind << '\t' << r.remaining << " left\n";
            }
        } else if (sub == "clear") {
            CheckFlags(p, {});
            CheckWords(p, 2);
            op.ClearFaults();
            out << "faults cleared\n";
        } else {
            throw UsageError("fault takes add, list or clear");
        }
        return 0;
    }
    if (cmd == "stats") {
        CheckFlags(p, {"--name"});
        CheckWords(p, 1);
        // Counts rows, so equal values get different ranks: 90, 90 and 80 print as 1, 2 and 3.
        int rank = 0;
        for (const auto& r : op.Statistics(OptFlag(p, "--name").value_or("MaxStage")))
            out << ++rank << '\t' << r.playFabId << '\t' << r.displayName << '\t' << r.value << '\n';
        return 0;
    }
    if (cmd == "cloud-log") {
        CheckFlags(p, {"--player"});
        CheckWords(p, 1);
        for (const auto& r : op.CloudLog(OptFlag(p, "--player").value_or("")))
            out << TimeText(r.timeMs) << '\t' << r.playFabId << '\t' << r.text << '\n';
        return 0;
    }
    throw UsageError("unknown command \"" + cmd + "\"");
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::atomic<bool>* stopRequested) {
    Parsed p;
    std::string error;
    if (!Parse(args, p, error)) {
        err << "game-server: " << error << "\n(game-server --help shows the commands)\n";
        return 2;
    }
    if (p.switches.count("--help") || p.switches.count("-h")) {
        out << UsageText();
        return 0;
    }
    if (p.words.empty()) {
        err << UsageText();
        return 2;
    }
    try {
        if (p.words[0] == "serve") return Serve(p, out, err, stopRequested);
        return RunOperator(p, out);
    } catch (const UsageError& e) {
        // This handler has to stay above the one for std::exception, from which UsageError
        // derives; the other way round, bad usage would exit with 1.
        err << "game-server: " << e.what() << "\n(game-server --help shows the commands)\n";
        return 2;
    } catch (const std::exception& e) {
        err << "game-server: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace server
