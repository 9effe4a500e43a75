/*
 * Checks how a back-end client is chosen and built from configuration and settings, and how
 * platform sign-in produces an id, an email and a password. Every test runs in one fixture that
 * points the data folder, settings and protected storage at a scratch folder first and undoes this
 * afterwards. The server tests create a client through game::CreateBackendClient, wait for its
 * answers, and in one case read the server's database file directly. Sign-in answers arrive later
 * through a callback, so a fixture helper pumps until they come. The settings, storage, sign-in
 * state and queue are shared by the whole process, which is why they are reset around each test.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "client_fixture.h"
#include "apps/game/BackendConnection.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/platform/Settings.h"
#include "server/Operator.h"

using namespace clienttest;

namespace {

// Settings, protected storage and the data folder inside a scratch folder.
class LocalFolders : public ::testing::Test {
protected:
    ScratchDir dir;
    // Empty means the variable was not set at all, which Restore must tell apart from a variable
    // set to an empty value.
    std::optional<std::string> oldData, oldConfig;

    // Copies the value, because the pointer from getenv may no longer be valid after the setenv
    // calls in SetUp.
    static std::optional<std::string> Env(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        // The 1 tells setenv to overwrite; with 0 the scratch path would stay in place.
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    }

    void SetUp() override {
        // Both old values must be read before the calls below replace them.
        oldData = Env("XDG_DATA_HOME");
        oldConfig = Env("XDG_CONFIG_HOME");
        ::setenv("XDG_DATA_HOME", (dir.Path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
        engine::Settings::Reset(dir.Path() / "settings.json");
        engine::ProtectedStorage::Reset(dir.Path() / "protected.json");
        engine::PlatformSignIn::Reset();
        engine::MainThreadQueue::Clear();
    }
    void TearDown() override {
        engine::PlatformSignIn::Reset();
        engine::MainThreadQueue::Clear();
        // gtest runs TearDown after a failed ASSERT too, so lockstep ends here even when a test
        // returned before switching it off itself.
        engine::MainThreadQueue::SetLockstep(false);
        Restore("XDG_DATA_HOME", oldData);
        Restore("XDG_CONFIG_HOME", oldConfig);
        engine::Settings::Reset();
        engine::ProtectedStorage::Reset();
    }

    // Returns the callback's result. No answer also gives false, but then the pump's EXPECT has
    // already failed the test. ASSERT is not possible here, since it needs a function returning
    // void.
    static bool SignIn() {
        std::optional<bool> answer;
        engine::PlatformSignIn::Authenticate([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }
};

}  // namespace

TEST_F(LocalFolders, TheDefaultConfigurationRunsTheServerInsideTheGame) {
    std::string error;
    auto client = game::CreateBackendClient("", &error);
    ASSERT_TRUE(client) << error;
    EXPECT_EQ(client->Transport().Describe(), "embedded");
    EXPECT_EQ(client->TitleId(), engine::Config::GetString("TitleId"));
    auto up = ClientTest::SignUp(*client, "me@example.com", "meuser", "secret1");
    ASSERT_TRUE(up.Ok()) << up.error->GenerateErrorReport();
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::DataDir() / "server.db"));

    // Every configured currency is an item of the embedded catalog.
    auto ids = engine::Config::Get("CurrencyID");
    // Without this check an empty list would let the loop below pass while testing nothing.
    ASSERT_EQ(ids.size(), 8u);
    for (const auto& id : ids) EXPECT_TRUE(ClientTest::Add(*client, 1, id.get<std::string>()).Ok()) << id;
    // The first client is gone before the second opens the same file, so the login below can only
    // succeed from what was stored there.
    client.reset();

    // A second start finds the same account in the same file.
    auto again = game::CreateBackendClient("", &error);
    ASSERT_TRUE(again);
    EXPECT_TRUE(ClientTest::LogIn(*again, "me@example.com", "secret1").Ok());
}

// The game's configuration makes MaxStage a Max statistic in the server inside the game too.
TEST_F(LocalFolders, TheEmbeddedServerKeepsTheHighestMaxStage) {
    std::string error;
    auto client = game::CreateBackendClient("", &error);
    ASSERT_TRUE(client) << error;
    ASSERT_TRUE(ClientTest::SignUp(*client, "me@example.com", "meuser", "secret1").Ok());
    // The higher value goes first: keeping the last value would leave 50 and a sum would give 150,
    // so only a maximum yields 100.
    for (int stage : {100, 50}) {
        UpdatePlayerStatisticsRequest r;
        r.Statistics = {{"MaxStage", stage, std::nullopt}};
        ASSERT_TRUE(
            Await<UpdatePlayerStatisticsResult>([&](auto ok, auto err) { client->UpdatePlayerStatistics(r, ok, err); })
                .Ok());
    }
    server::Operator op(engine::Paths::DataDir() / "server.db");
    // Must be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(op.Statistics("MaxStage").size(), 1u);
    EXPECT_EQ(op.Statistics("MaxStage")[0].value, 100);
}

// In lockstep the embedded server keeps the frames' time: from its start, 1/60 s a frame. The start
// is a fixed morning unless the settings move it, never the wall clock.
void ServerClockFollowsTheFrames(const char* setting, int64_t startMs) {
    engine::MainThreadQueue::SetLockstep(true);
    // A null setting leaves the key unwritten, so the default start time applies.
    if (setting) engine::Settings::Instance().SetString("EmbeddedClockStartMs", setting);
    auto eng = std::make_unique<engine::Engine>();
    std::string error;
    auto client = game::CreateBackendClient("", &error);
    ASSERT_TRUE(client) << error;
    // Answers come with the frames: one is run after each call until it is answered.
    auto framesUntil = [&](const bool& done) {
        // The flag is taken by reference, so a callback run by a frame ends the loop. At 1/60 s a
        // frame, 600 frames give up after 10 s of game time.
        for (int i = 0; i < 600 && !done; ++i) eng->AdvanceFrames(1);
        return done;
    };
    bool signedUp = false;
    RegisterPlayFabUserRequest up;
    up.Email = "me@example.com";
    up.Username = "meuser";
    up.Password = "secret1";
    client->RegisterPlayFabUser(up, [&](const RegisterPlayFabUserResult&) { signedUp = true; },
                                [&](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    ASSERT_TRUE(framesUntil(signedUp));
    auto serverTime = [&] {
        bool done = false;
        // Stays -1 on an error or when no answer comes, which makes the caller's comparison fail.
        int64_t ms = -1;
        client->GetTime([&](const GetTimeResult& t) { ms = t.TimeUnixMs, done = true; },
                        [&](const PlayFabError&) { done = true; });
        framesUntil(done);
        return ms;
    };
    // A call made after a frame is answered with that frame's time.
    const auto frameMs = [&] { return static_cast<int64_t>(std::llround(eng->realTime() * 1000)); };
    // Read before the call, because waiting for the answer advances at least one frame.
    int64_t before = frameMs();
    const int64_t first = serverTime();
    EXPECT_EQ(first, startMs + before);
    eng->AdvanceFrames(599);  // with the call's own frame: 600 frames, 10 s
    before = frameMs();
    EXPECT_EQ(serverTime(), startMs + before);
    // Holds only if the first call took exactly one frame: 1 + 599 = 600 frames, 600 / 60 = 10 s.
    // A second frame would add about 17 ms.
    EXPECT_EQ(startMs + before - first, 10000);
    client.reset();
    eng.reset();
    engine::MainThreadQueue::SetLockstep(false);
}

TEST_F(LocalFolders, InLockstepTheEmbeddedServersClockStartsOnAFixedMorning) {
    ServerClockFollowsTheFrames(nullptr, 1798790400000);  // 2027-01-01 08:00 UTC
}

TEST_F(LocalFolders, InLockstepTheEmbeddedServersClockFollowsTheFrames) {
    // Eight hours before the default start (28,800,000 ms), so a server that ignored the setting
    // would fail.
    ServerClockFollowsTheFrames("1798761600000", 1798761600000);
    // An ASSERT in the helper leaves only the helper, so the test has to stop itself.
    if (HasFatalFailure()) return;

    // Text that is not a number must make creation fail with an error naming the key, not fall
    // back to the default start.
    engine::Settings::Instance().SetString("EmbeddedClockStartMs", "soon");
    engine::MainThreadQueue::SetLockstep(true);
    std::string error;
    EXPECT_FALSE(game::CreateBackendClient("", &error));
    EXPECT_NE(error.find("EmbeddedClockStartMs"), std::string::npos) << error;
    engine::MainThreadQueue::SetLockstep(false);
}

TEST_F(LocalFolders, AServerAddressInTheSettingsSelectsHttp) {
    server::ServiceOptions o;
    o.databaseFile = dir.Path() / "remote.db";
    // The same title as the game's own configuration, since the client takes its title from there.
    o.titleId = engine::Config::GetString("TitleId");
    o.currencyIds = {kGold};
    o.passwordCost = server::PasswordCost::Minimum();
    server::Service service(o);
    server::HttpServer http(service);
    ASSERT_TRUE(http.Start());
    std::string address = "http://127.0.0.1:" + std::to_string(http.Port());
    // Must be set before the client is created, as that is when the transport is chosen.
    engine::Settings::Instance().SetString("BackendAddress", address);

    auto client = game::CreateBackendClient();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Transport().Describe(), address);
    EXPECT_TRUE(ClientTest::SignUp(*client, "me@example.com", "meuser", "secret1").Ok());
    client.reset();
}

TEST_F(LocalFolders, AConfigurationWithoutATitleIsRefused) {
    engine::Settings::Instance().SetString("TitleId", "");
    std::string error;
    EXPECT_FALSE(game::CreateBackendClient("", &error));
    EXPECT_NE(error.find("TitleId"), std::string::npos);
}

TEST_F(LocalFolders, PlatformSignInNeedsActivationAndKeepsOneIdPerDevice) {
    EXPECT_FALSE(SignIn());
    EXPECT_EQ(engine::PlatformSignIn::GetUserId(), "");

    engine::PlatformSignIn::Activate();
    ASSERT_TRUE(SignIn());
    const std::string id = engine::PlatformSignIn::GetUserId();
    // The letter g and 20 digits; the search below starts at index 1 to skip the letter.
    ASSERT_EQ(id.size(), 21u);
    EXPECT_EQ(id[0], 'g');
    EXPECT_EQ(id.find_first_not_of("0123456789", 1), std::string::npos);

    // The same device later: the same id, from protected storage.
    engine::PlatformSignIn::Reset();
    engine::ProtectedStorage::Reset(dir.Path() / "protected.json");
    // Needed again: as the start of this test shows, sign-in fails after a reset until it is
    // activated.
    engine::PlatformSignIn::Activate();
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(engine::PlatformSignIn::GetUserId(), id);

    // Another device (its own protected storage) has its own id.
    engine::ProtectedStorage::Reset(dir.Path() / "other-device.json");
    // Sign-in was not reset here, so this also shows that the id is looked up in the current
    // storage, not reused from the last sign-in.
    ASSERT_TRUE(SignIn());
    EXPECT_NE(engine::PlatformSignIn::GetUserId(), id);

    // A damaged stored id is replaced.
    engine::ProtectedStorage::Instance().SetString("PlatformUserId", "not valid!");
    ASSERT_TRUE(SignIn());
    EXPECT_NE(engine::PlatformSignIn::GetUserId(), "not valid!");
}

TEST_F(LocalFolders, PlatformSignInCanBeMadeToFail) {
    engine::PlatformSignIn::Activate();
    engine::PlatformSignIn::SetFailing(true);
    EXPECT_FALSE(SignIn());
    EXPECT_FALSE(engine::PlatformSignIn::IsAuthenticated());
    EXPECT_EQ(engine::PlatformSignIn::GetUserId(), "");
    engine::PlatformSignIn::SetFailing(false);
    EXPECT_TRUE(SignIn());
    // The setting alone is enough to fail, with SetFailing already off, and the id of the previous
    // success must be gone.
    engine::Settings::Instance().SetInt("PlatformSignInFails", 1);
    EXPECT_FALSE(SignIn());
    EXPECT_EQ(engine::PlatformSignIn::GetUserId(), "");
}

TEST_F(LocalFolders, PlatformAccountCredentialsComeFromSettingsAndStayStable) {
    // Created before the first password is made, so lines logged while the suffix is generated are
    // captured too.
    engine::LogCapture log;
    const std::string id = "g12345678901234567890";
    const std::string email = engine::PlatformSignIn::AccountEmail(id);
    EXPECT_EQ(email, id + engine::Config::GetString("MailDomainSuffix"));
    EXPECT_NE(email.find('@'), std::string::npos);

    const std::string password = engine::PlatformSignIn::AccountPassword(id);
    // The password is the id followed by a four-character suffix: 21 + 4 = 25.
    ASSERT_EQ(password.size(), id.size() + 4);
    EXPECT_EQ(password.substr(0, id.size()), id);
    const std::string suffix = password.substr(id.size());
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetString("PlatformPasswordSuffix"), suffix);
    EXPECT_EQ(engine::PlatformSignIn::AccountPassword(id), password) << "made once, then kept";

    // A suffix set for the deployment is used as it stands.
    engine::ProtectedStorage::Instance().SetString("PlatformPasswordSuffix", "Zq7!");
    EXPECT_EQ(engine::PlatformSignIn::AccountPassword(id), id + "Zq7!");
    // Neither the generated suffix nor the one set by hand may appear in a log line.
    for (auto& [level, line] : log.Lines()) {
        EXPECT_EQ(line.find(suffix), std::string::npos) << line;
        EXPECT_EQ(line.find("Zq7!"), std::string::npos) << line;
    }
}
