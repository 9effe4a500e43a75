/*
 * Sends the game's requests to the back-end client and passes the answers on to the hub. Answers
 * come later through handlers wrapped by OnResult or OnError, which drop them once alive_ is false
 * and record reachability before the handler runs. Handlers look the hub up again, since it may
 * have gone in the meantime. Update drives what needs time: the save pump and the resending of
 * owed grants. Without a client, requests are not sent.
 */
#include "backend/PlayfabManager.h"

#include <fstream>
#include <random>

#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"

PlayfabManager* PlayfabManager::instance = nullptr;

PlayfabManager::PlayfabManager() {
    pump_ = std::make_unique<SavePump>([this](const std::string& record, bool retry, SavePump::Done done) {
        SendRecord(record, retry, std::move(done));
    });
    // The hub is looked up at each call, as the pump is made in the constructor, when a hub need
    // not exist yet.
    pump_->onWindowWait = [this](bool waiting) {
        if (GameManager* hub = Hub()) {
            if (waiting) hub->ShowServerLoading();
            else hub->HideServerLoading();
        }
    };
    pump_->onSaved = [this](uint32_t, bool) { ++savesConfirmed_; };
}

// The handlers hold their own share of the flag, so they can still read it after this object is
// gone and leave its members alone.
PlayfabManager::~PlayfabManager() {
    *alive_ = false;
    // Only its own registration is cleared; a newer manager that has taken over the pointer stays
    // published.
    if (instance == this) instance = nullptr;
}

void PlayfabManager::Awake() {
    instance = this;
    // A store set before Awake is kept, so a file chosen earlier is not replaced by the default
    // one.
    if (!unsent_) unsent_ = std::make_unique<UnsentRecordStore>(engine::Paths::DataDir() / "unsent-record.json");
    if (!owedStore_) owedStore_ = std::make_unique<OwedGrantStore>(engine::Paths::DataDir() / "owed-grants.json");
}

// Answers are dropped from here on, even if the destructor runs later.
void PlayfabManager::OnDestroy() {
    *alive_ = false;
    if (instance == this) instance = nullptr;
}

void PlayfabManager::SetClient(std::unique_ptr<BackendClient> client) { client_ = std::move(client); }

void PlayfabManager::SetUnsentRecordFile(const std::filesystem::path& file) {
    unsent_ = std::make_unique<UnsentRecordStore>(file);
}

void PlayfabManager::Update() {
    // The save window and retries count real time: a paused game still saves.
    pump_->Tick(engine::Time::UnscaledDeltaTime());
    // The countdown runs only while something is owed, whichever account it belongs to.
    if (!owed_.empty()) {
        owedRetryLeft_ -= engine::Time::UnscaledDeltaTime();
        if (owedRetryLeft_ <= 0) {
            // Reset before the checks, so that a missing login or an unfinished load waits another
            // full interval instead of trying again each frame.
            owedRetryLeft_ = kOwedRetrySeconds;
            if (GameManager* hub = Hub(); hub && hub->bIsFinishLoad && CheckClientLogin()) SendOwedGrants();
        }
    }
}

GameManager* PlayfabManager::Hub() const { return GameManager::instance; }

bool PlayfabManager::CheckClientLogin() const { return client_ && client_->IsClientLoggedIn(); }

void PlayfabManager::ResetLoginData() {
    if (client_) client_->ForgetAllCredentials();
}

bool PlayfabManager::IsBackendReachable() const {
    if (!client_) return false;
    if (client_->Transport().Describe() == "embedded") return true;
    return bReachable_;
}

// Any answer, a refusal included, proves the back end is there; only ConnectionError marks it as
// unreachable.
void PlayfabManager::NoteReply(const PlayFabError* error) {
    bReachable_ = !(error && error->errorCode == static_cast<int>(BackendLocalError::ConnectionError));
}

void PlayfabManager::ProbeBackend(std::function<void(bool)> done) {
    if (!client_) {
        if (done) done(false);
        return;
    }
    // GetTime is the cheapest call; without a login the server still answers (with 1074), which
    // is enough to know that it is there.
    client_->GetTime(
        OnResult([done](const GetTimeResult&) {
            if (done) done(true);
        }),
        OnError([this, done](const PlayFabError&) {
            // NoteReply has already run for this very error, so the result reflects this probe:
            // true for a refusal such as 1074, false for a connection error.
            if (done) done(IsBackendReachable());
        }));
}

// False means the caller must give up its request: the reconnect has been started, but nothing
// sends the request again afterwards.
bool PlayfabManager::LoggedInOrReconnect() {
    if (CheckClientLogin()) return true;
    GameManager* hub = Hub();
    if (hub && hub->bIsFinishLoad) {
        hub->ReConnect();
        return false;
    }
    return true;  // before loading has finished the request goes anyway
}

std::string PlayfabManager::AppVersion() { return engine::Config::GetString("AppVersion", "1.0.0"); }

// Each of the two 64-bit draws gives 16 digits, lowest four bits first, so a value ending in hex
// 2f begins its half with "f2". The generator is seeded once and shared by all calls.
std::string PlayfabManager::NewIdempotencyId() {
    static std::random_device device;
    static std::mt19937_64 gen(device());
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 2; ++i) {
        uint64_t v = gen();
        for (int k = 0; k < 16; ++k) {
            id += kHex[v & 15];
            v >>= 4;
        }
    }
    return id;
}

// The parameters are taken by value so that they live in the coroutine across the wait.
engine::Routine PlayfabManager::CoAfterRealSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

// ---- server time ----

void PlayfabManager::GetCurrentTime() {
    GameManager* hub = Hub();
    if (!client_ || (hub && !hub->bIsConnect)) return;
    // Stricter than LoggedInOrReconnect: without a login this reconnects even while loading is
    // unfinished, and sends nothing.
    if (!CheckClientLogin()) {
        if (hub) hub->ReConnect();
        return;
    }
    client_->GetTime(
        OnResult([this](const GetTimeResult& r) {
            GameManager* hub = Hub();
            if (hub && hub->nTutorialTalkIndex == static_cast<int>(TutorialLevel::Start)) hub->timeBattlePassRemainingDays = r.Time;
            timeCurTime = r.Time;
            engine::Log::Info("The time is: " + timeCurTime.ToString("yyyy-MM-dd"));
        }),
        OnError([](const PlayFabError& e) {
            engine::Log::Info("There was a problem getting the time. Error: " + e.GenerateErrorReport());
        }));
}

// The callback runs only on success. Without a login or after an error it is not called, so a
// caller must not wait for it alone.
void PlayfabManager::GetServerTime(std::function<void(engine::DateTime)> onTimeReceived) {
    if (!CheckClientLogin()) return;
    client_->GetTime(
        OnResult([this, onTimeReceived](const GetTimeResult& r) {
            engine::Log::Info("Server Time: " + r.Time.ToString());
            timeCurTime = r.Time;
            if (onTimeReceived) onTimeReceived(r.Time);
        }),
        OnError([](const PlayFabError& e) {
            engine::Log::Error("Failed to get server time: " + e.GenerateErrorReport());
        }));
}

// ---- title data ----

void PlayfabManager::CheckAppVersion() {
    if (!client_) return;
    client_->GetTitleData(
        {},
        OnResult([this](const GetTitleDataResult& r) {
            const std::string mine = AppVersion();
            engine::Log::Info("📌 현재 앱 버전: " + mine);
            auto it = r.Data.find("LatestVersion");
            if (it == r.Data.end()) {
                engine::Log::Warning("❌ TitleData에 'LatestVersion' 키가 없습니다.");
                return;
            }
            engine::Log::Info("📌 서버 최신 버전: " + it->second + ", 현재 버전: " + mine);
            // Compared as text for equality, not order: with "1.2.0" here, both "1.1.0" and
            // "1.10.0" on the server count as different.
            if (it->second != mine)
                if (GameManager* hub = Hub()) hub->DiffAppVersion();
        }),
        OnError([this](const PlayFabError& e) {
            engine::Log::Warning("app version check failed: " + e.GenerateErrorReport());
            bIsFinishReadMail = true;
        }));
}

void PlayfabManager::ClientGetServerData() {
    GameManager* hub = Hub();
    if (!client_ || (hub && !hub->bIsConnect)) return;
    if (!LoggedInOrReconnect()) return;
    client_->GetTitleData(
        {},
        OnResult([this](const GetTitleDataResult& r) {
            if (r.Data.empty()) engine::Log::Info("No TitleData");
            auto it = r.Data.find("ServerState");
            // Only these two spellings report a server check; a missing key or any other text
            // counts as running.
            if (it != r.Data.end() && (it->second == "false" || it->second == "False"))
                if (GameManager* hub = Hub()) hub->ServerCheckState();
        }),
        OnError([](const PlayFabError& e) {
            engine::Log::Info("Got error getting titleData:");
            engine::Log::Info(e.GenerateErrorReport());
        }));
}

// ---- token refresh, ranking, log ----

engine::Routine PlayfabManager::RefreshTokenRoutine() {
    // Waits before the first reconnect, as the login has only just been made; 21600 seconds is six
    // hours.
    for (;;) {
        co_await engine::WaitForSeconds(TOKEN_REFRESH_INTERVAL);
        if (GameManager* hub = Hub()) hub->ReConnect();
    }
}

void PlayfabManager::SetRanking() {
    GameManager* hub = Hub();
    if (!client_ || !hub || !hub->bIsConnect) return;
    if (!LoggedInOrReconnect()) return;
    UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({"MaxStage", hub->nPlayerMaxStage, std::nullopt});
    client_->UpdatePlayerStatistics(
        request,
        OnResult([](const UpdatePlayerStatisticsResult&) {
            engine::Log::Info("랭킹 저장 성공");
        }),
        OnError([](const PlayFabError& e) {
            engine::Log::Error("랭킹 저장 실패 ErrorCode : " + std::to_string(e.errorCode));
        }));
}

void PlayfabManager::AddLog(const std::string& strLog) {
    if (!client_) return;
    engine::Log::Info("서버에 로그 남기기 시도");
    if (GameManager* hub = Hub()) hub->CheckPing();
    ExecuteCloudScriptRequest request;
    request.FunctionName = "AddLog";
    request.FunctionParameter = nlohmann::json{{"text", strLog}};
    request.GeneratePlayStreamEvent = true;
    client_->ExecuteCloudScript(
        request,
        OnResult([](const ExecuteCloudScriptResult& r) {
            // The request can succeed while the script itself fails, so the script's own error is
            // checked here as well.
            if (r.Error) engine::Log::Error("클라우드 기록 실패");
            else engine::Log::Info("클라우드 기록 성공");
        }),
        OnError([](const PlayFabError&) {
            engine::Log::Error("클라우드 기록 실패");
        }));
}

void PlayfabManager::LogToFile(const std::string& log) {
    const auto file = engine::Paths::DataDir() / "log.txt";
    // Append mode keeps earlier lines, and the file is closed again after each call.
    std::ofstream out(file, std::ios::app);
    out << log << '\n';
    engine::Log::Info("Log saved to: " + file.string());
}

// ---- another player's data ----

void PlayfabManager::GetOtherUserData(const std::string& strPlayfabId) {
    // Emptied before the guards, so a request that is never sent does not leave the previous
    // player's data behind.
    otherUserData = OtherUserData();
    ReadOtherPlayer(strPlayfabId, otherUserData, "다른 유저 정보 로드 성공");
}

void PlayfabManager::GetPvPUserData(const std::string& strPlayfabId) {
    ReadOtherPlayer(strPlayfabId, otherPvPUserData, "PvP 유저 정보 로드 성공");
}

// The handlers keep `into` by reference until the answer comes, so it must be a member of this
// manager, as both callers pass, and not a local variable.
void PlayfabManager::ReadOtherPlayer(const std::string& playFabId, OtherUserData& into, const char* entryLog) {
    GameManager* hub = Hub();
    if (!client_ || !hub || !hub->bIsConnect || !hub->bIsLogin) return;
    if (!LoggedInOrReconnect()) return;
    // Set only after the guards: an early return leaves the flag as it was, and whoever waits for
    // it is not held up by a request never sent.
    bIsFinishGetOtherUserData = false;
    hub->ShowServerLoading();
    engine::Log::Info("GetOtherUserData 함수 진입");
    // Shared by the error answer and the empty one. Each ending hides the loading screen shown
    // above, so the two calls stay paired.
    auto failed = [this, &into] {
        bIsFinishGetOtherUserData = true;
        into.petList.clear();
        if (GameManager* hub = Hub()) {
            hub->PopUpText(true, engine::LocaleTable::Instance().Get("해당 유저의 정보를 불러오지 못했습니다.", hub->currentLocale), 0, "");
            hub->HideServerLoading();
        }
    };
    GetUserDataRequest request;
    request.PlayFabId = playFabId;
    client_->GetUserData(
        request,
        OnResult([this, failed, entryLog](const GetUserDataResult& r) {
            engine::Log::Info("유저 정보 서버에서 가져오기 성공");
            // An answer without entries counts as a failed read, so the player is told in the same
            // way.
            if (r.Data.empty()) {
                engine::Log::Info("데이터 없음");
                failed();
                return;
            }
            engine::Log::Info(entryLog);
            bIsFinishGetOtherUserData = true;
            if (GameManager* hub = Hub()) hub->HideServerLoading();
        }),
        OnError([failed](const PlayFabError&) {
            failed();
        }));
}
