#pragma once
// The game's scenes with the login on top, headless, against a back end in this process on a
// scratch database (cheap password hashing, a clock the test moves). Folders for the settings,
// the protected storage and the data are the test's own; rebuilding the scenes is the game
// started again on the same device. Widgets are found by name and pressed through the event system.
// The back end answers in lockstep: a call sent during one frame is answered at the start of the
// next (its delays counted in frame time), whatever the machine's load.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/game/Scenes.h"
#include "backend/Login.h"
#include "backend/PlayfabManager.h"
#include "backend/client/InProcessTransport.h"
#include "core/GameManager.h"
#include "core/PopUpUI.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/Config.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/Clock.h"
#include "server/Operator.h"
#include "server/Service.h"
#include "support/scratch_dir.h"
#include "support/tap.h"

class AccountScene : public ::testing::Test {
protected:
    static constexpr const char* kEmail = "hero@example.com";
    static constexpr const char* kPassword = "secret123";
    static constexpr const char* kNickname = "방패용사";

    void SetUp() override {
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(v);
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv("XDG_DATA_HOME", (scratch.Path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (scratch.Path() / "config").c_str(), 1);
        engine::Settings::Reset(scratch.Path() / "settings.json");
        engine::ProtectedStorage::Reset(scratch.Path() / "protected.json");
        engine::PlatformSignIn::Reset();
        engine::Device::SetOverride("deviceA");
        engine::Input::Clear();
        engine::MainThreadQueue::Clear();
        engine::MainThreadQueue::SetLockstep(true);
        savedLocale = engine::LocaleTable::Instance().GetLocale();
        StartService();
    }

    void TearDown() override {
        eng.reset();
        service.reset();
        engine::MainThreadQueue::Clear();
        engine::MainThreadQueue::SetLockstep(false);
        engine::Input::Clear();
        engine::Device::ClearOverride();
        engine::PlatformSignIn::Reset();
        engine::Settings::Reset();
        engine::ProtectedStorage::Reset();
        engine::LocaleTable::Instance().SetLocale(savedLocale);
        for (auto& [name, value] : saved) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }

    std::filesystem::path DbFile() const { return scratch.Path() / "server.db"; }

    void StartService() {
        server::ServiceOptions o;
        o.databaseFile = DbFile();
        o.titleId = engine::Config::GetString("TitleId");
        for (const auto& id : engine::Config::Get("CurrencyID")) o.currencyIds.push_back(id.get<std::string>());
        o.passwordCost = server::PasswordCost::Minimum();
        o.clock = clock;
        o.durableWrites = false;
        o.limits = serverLimits;
        service = std::make_shared<server::Service>(o);
    }

    // The game started (again): new engine, new scenes, the test's back end, one frame.
    void Start() { Boot(true); }
    // As Start; without `testBackEnd` the game keeps the back end its scenes connected to.
    void Boot(bool testBackEnd) {
        eng.reset();
        engine::MainThreadQueue::Clear();
        eng = std::make_unique<engine::Engine>();
        eng->GetSystem<engine::RenderSystem>().UseNone(engine::kReferenceWidth, engine::kReferenceHeight);
        game::BuildScenes();
        hub = GameManager::instance;
        pm = PlayfabManager::instance;
        login = hub->loginUI;
        if (testBackEnd) {
            InProcessTransportOptions to;
            to.timeoutMs = transportTimeoutMs;
            pm->SetClient(std::make_unique<BackendClient>(std::make_shared<InProcessTransport>(service, to),
                                                          BackendClientSettings{engine::Config::GetString("TitleId"), ""}));
        }
        pm->SetUnsentRecordFile(scratch.Path() / "unsent-record.json");
        hub->quitHandler = [this] { ++quits; };
        // Messages are compared in English, whatever the machine's language.
        hub->nLanguageIndex = 0;
        hub->currentLocale = engine::Locale::English;
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        Frame();
    }

    server::Operator Op() { return server::Operator(DbFile()); }

    // Off: the server's clock stands still until the test moves it (for exact elapsed times).
    bool serverClockFollowsFrames = true;

    // Frames of 1/60 s; the server's clock moves with them, as a real one would. It moves once the
    // calls of the frame before have been answered, so each call sees its sending frame's time.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::MainThreadQueue::WaitForAnswers(60);
            if (serverClockFollowsFrames) clock->AdvanceMs(frameMs_[frameCount_++ % 3]);
            eng->AdvanceFrames(1);
        }
    }
    // Runs frames (game time moves 1/60 s each) until `done`; false once `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames for that long, so that the back end's chains of calls have played out.
    void Settle(double seconds = 1.5) { Frame(static_cast<int>(seconds * 60)); }

    // The first shown object of that name, depth first from the roots.
    engine::GameObject* Find(const std::string& name) const { return eng->world().Find(name); }
    bool Shown(const std::string& name) const { return Find(name) != nullptr; }

    void TapAt(engine::Vector2 canvasPoint) {
        testsupport::PushTap(canvasPoint);
        Frame();
    }
    void Tap(const std::string& name) {
        engine::GameObject* g = Find(name);
        ASSERT_NE(g, nullptr) << name << " is not shown";
        TapAt(g->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }
    // Lets the touch guard run out (its longest is 1.5 s).
    void Cool() { Frame(100); }
    void Type(const std::string& field, const std::string& text) {
        engine::GameObject* g = Find(field);
        ASSERT_NE(g, nullptr) << field;
        g->GetComponent<engine::InputField>()->SetText(text);
    }

    // The sentences of the open pop-ups, oldest first.
    std::vector<std::string> PopUps() const {
        std::vector<std::string> out;
        for (engine::GameObject* g : hub->popupPoolManager->listPopUpPools)
            if (g->activeInHierarchy())
                if (auto* ui = g->GetComponent<PopUpUI>()) out.push_back(ui->textSentence->text());
        return out;
    }
    std::string LastPopUp() const {
        auto p = PopUps();
        return p.empty() ? std::string() : p.back();
    }
    // Closes every open pop-up with OK (or No).
    void CloseAllPopUps() {
        for (engine::GameObject* g : hub->popupPoolManager->listPopUpPools)
            if (g->activeInHierarchy())
                if (auto* ui = g->GetComponent<PopUpUI>()) ui->PushNoOrOk();
        Frame();
    }
    static std::string En(const char* key) { return engine::LocaleTable::Instance().Get(key, engine::Locale::English); }

    // Through the windows, as a player does.
    void SignUp(const std::string& email = kEmail, const std::string& password = kPassword,
                const std::string& nickname = kNickname) {
        Cool();
        Tap("buttonTolvaneSignIn");
        Type("inputSigninId", email);
        Type("inputSigninPassword", password);
        Cool();
        Tap("buttonTolvaneSignInConfirm");
        if (!Shown("objectNickName")) return;  // refused before the nickname
        Type("inputNickName", nickname);
        Cool();
        Tap("buttonSetNickName");
    }
    void LogIn(const std::string& email = kEmail, const std::string& password = kPassword) {
        Cool();
        Tap("buttonTolvaneLogin");
        Type("inputLoginId", email);
        Type("inputLoginPassword", password);
        Cool();
        Tap("buttonTvLogin");
    }
    // Loaded and past the login screen (at home once the loading second has passed, or in the
    // first stage for a player who has not begun the tutorial).
    bool AtHome() const { return hub->bIsFinishLoad && !login->gameObject()->activeSelf() && !hub->bIsSceneChange; }
    // A new account starts past the tutorial, as if its record said step 22, unless a test turns
    // this off: the tutorial's first stage is then where the login leads.
    bool bStartPastTutorial = true;
    // A new player all the way to the home screen.
    void SignUpAndEnter() {
        SignUp();
        ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
        ASSERT_EQ(LastPopUp(), En("회원가입에 성공했습니다!Tolvane 로그인을 눌러 로그인하세요!"));
        CloseAllPopUps();
        // The new account's first record is the hub's state at the load: past the tutorial, as
        // a new player leaves its first stage (the day's check made, the pass's season stamped).
        if (bStartPastTutorial) {
            const engine::DateTime today = engine::DateTime::FromUnixMilliseconds(clock->NowMs());
            hub->nTutorialTalkIndex = 22;
            hub->timeGameDate = today;
            hub->timeBattlePassRemainingDays = today;
        }
        LogIn();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        CloseAllPopUps();
        // The new account's first record and the login's save are both confirmed.
        ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() >= 2 && !pm->Pump().IsInFlight() && !pm->Pump().Pending(); }));
        Settle(0.5);
    }
    // Waits until the save pump has nothing waiting or in flight.
    bool SavesDone(double seconds = 30) {
        return RunUntil([&] { return !pm->Pump().IsInFlight() && !pm->Pump().Pending(); }, seconds);
    }
    // The game's own grant, waited for.
    void Grant(CurrencyType t, int n) {
        std::optional<bool> ok;
        hub->AddCurrency(t, n, [&](bool r) { ok = r; });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
    }
    // The balance the back end holds (the cached one is left as it was).
    int ServerBalance(CurrencyType t) {
        std::optional<bool> ok;
        const int before = *hub->CachedBalance(t);
        pm->GetCurrency([&](bool r) { ok = r; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }));
        const int now = *hub->CachedBalance(t);
        *hub->CachedBalance(t) = before;
        return now;
    }
    // A second client of the test account beside the game's, logged in: it writes the player's
    // data past the game, as the operator's tools may. Null when the login got no answer.
    std::unique_ptr<BackendClient> SideClient() {
        auto client = std::make_unique<BackendClient>(std::make_shared<InProcessTransport>(service),
                                                      BackendClientSettings{engine::Config::GetString("TitleId"), ""});
        bool done = false;
        client->LoginWithEmailAddress({kEmail, kPassword}, [&](const LoginResult&) { done = true; },
                                      [&](const PlayFabError&) { done = true; });
        if (!RunUntil([&] { return done; })) return nullptr;
        return client;
    }
    // One entry of the player's data written through such a client; true once answered.
    bool WriteUserData(BackendClient& client, const std::string& key, const std::string& value) {
        bool done = false;
        UpdateUserDataRequest request;
        request.Data[key] = value;
        client.UpdateUserData(request, [&](const UpdateUserDataResult&) { done = true; },
                              [&](const PlayFabError&) { done = true; });
        return RunUntil([&] { return done; });
    }

    testsupport::ScratchDir scratch{"account-test"};
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>(1767225600000);  // 2027-01-01
    std::shared_ptr<server::Service> service;
    // The back end's limits: the real defaults, unless a test that packs a player's hours into a
    // few seconds raises one before the service starts.
    server::Limits serverLimits;
    std::unique_ptr<engine::Engine> eng;
    GameManager* hub = nullptr;
    PlayfabManager* pm = nullptr;
    Login* login = nullptr;
    int quits = 0;
    int transportTimeoutMs = 2000;
    engine::Locale savedLocale = engine::Locale::Korean;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;

private:
    static constexpr int64_t frameMs_[3] = {17, 17, 16};  // 50 ms every 3 frames
    long frameCount_ = 0;
};
