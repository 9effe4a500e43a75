// game-server as its own process: serve, operator commands beside it, and a clean stop.
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "ServerHarness.h"

using namespace servertest;

namespace {

const std::filesystem::path kBinary = std::filesystem::path(GAME_BINARY_DIR) / "apps" / "game-server" / "game-server";

class GameServerProcess : public ::testing::Test {
protected:
    ScratchDir dir;
    pid_t pid = -1;
    FILE* out = nullptr;
    int port = 0;

    void SetUp() override {
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "game-server is not built at " << kBinary;
        std::ofstream config(dir.Path() / "config.json");
        config << R"({"TitleId":")" << kTitle << R"(","CurrencyID":[")" << kGold << R"("]})";
    }

    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out) ::fclose(out);
    }

    std::string Db() const { return (dir.Path() / "server.db").string(); }

    // Starts `game-server serve` and reads the port from its first line.
    void Serve(std::vector<std::string> extra) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<std::string> args = {kBinary.string(), "serve", "--listen", "127.0.0.1:0", "--db", Db(),
                                         "--config", (dir.Path() / "config.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            ::setenv("XDG_CONFIG_HOME", (dir.Path() / "config-home").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (dir.Path() / "data-home").c_str(), 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = ::fdopen(fds[0], "r");
        char line[256] = {};
        ASSERT_NE(::fgets(line, sizeof line, out), nullptr) << "game-server printed nothing";
        std::string text = line;
        ASSERT_EQ(text.rfind("listening on http://127.0.0.1:", 0), 0u) << text;
        port = std::stoi(text.substr(text.rfind(':') + 1));
    }

    int Operator(std::vector<std::string> args) {
        std::string cmd = kBinary.string();
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " --db '" + Db() + "' > /dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }

    httplib::Result Post(const std::string& route, const json& body, httplib::Headers headers = {}) {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(std::chrono::seconds(5));
        return c.Post(route.c_str(), headers, body.dump(), "application/json");
    }

    int StopAndWait() {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(GameServerProcess, ServesTakesOperatorCommandsWhileRunningAndStopsCleanly) {
    std::filesystem::path keyFile = dir.Path() / "secret.key";
    {
        std::ofstream k(keyFile);
        k << kSecret << "\n";
    }
    ::chmod(keyFile.c_str(), 0600);
    Serve({"--secret-key-file", keyFile.string()});

    auto reg = Post("/Client/RegisterPlayFabUser",
                    json{{"TitleId", kTitle}, {"Email", "me@example.com"}, {"Username", "meuser"}, {"Password", "secret1"}});
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->status, 200) << reg->body;
    json data = json::parse(reg->body)["data"];
    std::string ticket = data["SessionTicket"];

    EXPECT_EQ(Operator({"fault", "add", "--route", "/Client/GetTime", "--error", "1123"}), 0);
    auto faulted = Post("/Client/GetTime", json::object(), {{"X-Authorization", ticket}});
    ASSERT_TRUE(faulted);
    EXPECT_EQ(json::parse(faulted->body)["errorCode"], 1123);
    EXPECT_EQ(Post("/Client/GetTime", json::object(), {{"X-Authorization", ticket}})->status, 200);

    json lift{{"PlayFabId", data["PlayFabId"]}, {"Data", {{"PlayerBan", "False"}}}};
    EXPECT_EQ(json::parse(Post("/Server/UpdateUserReadOnlyData", lift)->body)["errorCode"], 1089);
    EXPECT_EQ(Post("/Server/UpdateUserReadOnlyData", lift, {{"X-SecretKey", kSecret}})->status, 200);

    EXPECT_EQ(StopAndWait(), 0);
}

TEST_F(GameServerProcess, WithoutAKeyFileTheServerRoutesAreRefused) {
    Serve({});
    auto r = Post("/Server/UpdateUserReadOnlyData", json{{"PlayFabId", "X"}, {"Data", json::object()}},
                  {{"X-SecretKey", kSecret}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(json::parse(r->body)["errorCode"], 1089);
    EXPECT_EQ(StopAndWait(), 0);
}
