// The game against game-server as its own process, over HTTP: the server killed (SIGKILL) in the
// middle of play and started again loses nothing the game was told was saved, and the state the
// game kept on the device reaches the server at the next login.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "account_fixture.h"
#include "backend/client/HttpTransport.h"

namespace {

const std::filesystem::path kServerBinary =
    std::filesystem::path(GAME_BINARY_DIR) / "apps" / "game-server" / "game-server";

class HttpPlay : public AccountScene {
protected:
    pid_t pid = -1;
    int port = 0;
    FILE* out = nullptr;

    void SetUp() override {
        AccountScene::SetUp();
        if (!std::filesystem::exists(kServerBinary)) GTEST_SKIP() << "game-server is not built";
        service.reset();  // the process serves this time
        nlohmann::json config{{"TitleId", engine::Config::GetString("TitleId")}, {"CurrencyID", engine::Config::Get("CurrencyID")}};
        std::ofstream(scratch.Path() / "server-config.json") << config.dump();
    }
    void TearDown() override {
        Kill();
        AccountScene::TearDown();
    }

    void Serve() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        std::vector<std::string> args = {kServerBinary.string(), "serve", "--listen", listen, "--db", DbFile().string(),
                                         "--config", (scratch.Path() / "server-config.json").string()};
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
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
        const std::string text = line;
        ASSERT_EQ(text.rfind("listening on http://127.0.0.1:", 0), 0u) << text;
        port = std::stoi(text.substr(text.rfind(':') + 1));
    }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (out) ::fclose(out);
        out = nullptr;
    }
    // The game over HTTP, started (again).
    void StartOverHttp() {
        engine::Settings::Instance().SetString("BackendAddress", "http://127.0.0.1:" + std::to_string(port));
        Boot(false);
    }
    bool Save(int level) {
        hub->nPlayerLevel = level;
        const int saves = pm->SavesConfirmed();
        hub->UpdateData();
        return RunUntil([&] { return pm->SavesConfirmed() > saves && !pm->Pump().Pending() && !pm->Pump().IsInFlight(); });
    }
};

TEST_F(HttpPlay, KillingTheServerLosesNothingAcknowledgedAndTheKeptStateArrivesNextTime) {
    Serve();
    StartOverHttp();
    EXPECT_EQ(pm->Client()->Transport().Describe(), "http://127.0.0.1:" + std::to_string(port));
    SignUpAndEnter();
    hub->nTutorialTalkIndex = 22;
    ASSERT_TRUE(Save(10));

    // The server dies in the middle of play; the player changes something the game must keep.
    Kill();
    hub->nPlayerLevel = 11;
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return !hub->bIsConnect || !PopUps().empty(); }, 20));
    // The game tells the player it cannot reach its back end, and ends when the notice is closed.
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }, 20));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "unsent-record.json"));
    CloseAllPopUps();
    EXPECT_GE(quits, 1);

    // The server comes back on the same file; the game starts again and logs in by itself.
    Serve();
    StartOverHttp();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 30)) << LastPopUp();
    EXPECT_EQ(hub->nPlayerLevel, 11);
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(scratch.Path() / "unsent-record.json"); }, 20));

    // And that state is now the server's: a start with nothing kept finds it there.
    Kill();
    Serve();
    StartOverHttp();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 30));
    EXPECT_EQ(hub->nPlayerLevel, 11);
}

}  // namespace
