// The game against game-server as its own process, over HTTP: the server killed (SIGKILL) in the
// middle of play and started again loses nothing the game was told was saved, and the state the
// game kept on the device reaches the server at the next login.

#include <fstream>

#include "account_fixture.h"
#include "backend/client/HttpTransport.h"
#include "support/server_process.h"

namespace {

class HttpPlay : public AccountScene {
protected:
    testsupport::ServerProcess server;

    void SetUp() override {
        AccountScene::SetUp();
        if (!std::filesystem::exists(testsupport::ServerProcess::Binary())) GTEST_SKIP() << "game-server is not built";
        service.reset();  // the process serves this time
        nlohmann::json config{{"TitleId", engine::Config::GetString("TitleId")}, {"CurrencyID", engine::Config::Get("CurrencyID")}};
        std::ofstream(scratch.Path() / "server-config.json") << config.dump();
    }
    void TearDown() override {
        Kill();
        AccountScene::TearDown();
    }

    // On the port of the last start (any free one the first time), so a game started again finds it.
    void Serve() {
        server.Start(server.port(), {"--db", DbFile().string(), "--config", (scratch.Path() / "server-config.json").string()});
    }
    void Kill() { server.Kill(); }
    // The game over HTTP, started (again).
    void StartOverHttp() {
        engine::Settings::Instance().SetString("BackendAddress", "http://127.0.0.1:" + std::to_string(server.port()));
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
    EXPECT_EQ(pm->Client()->Transport().Describe(), "http://127.0.0.1:" + std::to_string(server.port()));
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
