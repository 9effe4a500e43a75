/*
 * Takes the player from the title screen into a loaded game, by e-mail login, platform account,
 * sign-up or the login remembered in protected storage. SendLogin carries the first logins, and a
 * platform flag travels through the replies so that the matching identifier and password are
 * stored. An accepted login fetches the profile; a player without a name sets one first, then
 * StartGame loads access, record and balances in turn. ReConnect serves the hub's repeated login
 * and leaves the running game alone. Replies arrive later through callbacks that hold this object,
 * so it has to outlive its requests.
 */
#include "backend/Login.h"

#include <memory>

#include "backend/PlayfabManager.h"
#include "data/ContentEnums.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Config.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// These names are stored as LoginType and compared at the next start, so a changed spelling would
// leave remembered logins matching neither branch.
constexpr const char* kTolvane = "Tolvane";
constexpr const char* kGpgs = "GPGS";

// The login-failure text and the sign-up prompt carry the support and example addresses.
constexpr const char* kLoginFailedKey =
    "로그인에 실패했습니다. 아이디와 비밀번호를 확인해 주세요. 계속 실패하면 스크린샷과 함께 {0} 로 문의해 주세요. ErrorCode : ";
constexpr const char* kSignUpEmailKey = "이메일을 입력해주세요.ex) player@example.com";

engine::KeyValueStore& Stored() { return engine::ProtectedStorage::Instance(); }

// The Korean text is itself the key into the locale table, so editing a message in the code also
// changes what is looked up. With no hub there is no chosen locale, and engine::L takes over.
std::string Localized(const char* key) {
    GameManager* hub = GameManager::instance;
    return hub ? engine::LocaleTable::Instance().Get(key, hub->currentLocale) : engine::L(key);
}

// The login-failure notice: the support address, then the back end's code.
void ShowLoginFailed(int errorCode) {
    // The address fills {0} inside the translated text and the code is added after it, so code
    // 1001 puts "1001" at the very end.
    if (GameManager* hub = GameManager::instance)
        hub->PopUpText(true,
                       engine::Format(Localized(kLoginFailedKey), engine::Config::GetString("SupportEmail")) +
                           std::to_string(errorCode),
                       0, "");
}

std::string InputText(const engine::InputField* f) { return f ? f->text() : std::string(); }

}  // namespace

Login::Login() : filter_(NicknameFilter::FromAssets()) {}

void Login::PlaySfx(int sfx) const {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(static_cast<AudioManager::Sfx>(sfx));
}

void Login::Show(const char* key) const {
    if (GameManager* hub = GameManager::instance) hub->PopUpText(true, Localized(key), 0, "");
}

// Lowers only the veil that Start raised. The flag makes repeated calls harmless, so the reply
// paths can call this without knowing whether the login was automatic.
void Login::HideVeil() {
    if (!bVeilShown_) return;
    bVeilShown_ = false;
    if (GameManager* hub = GameManager::instance) hub->HideServerLoading();
}

void Login::Start() {
    engine::PlatformSignIn::SetDebugLog(true);
    engine::PlatformSignIn::Activate();
    if (AudioManager::instance) AudioManager::instance->PlayBgm(AudioManager::Bgm::Start);
    HideTolvaneLogin();
    HideSigninWindow();
    HideNickNameWindow();
    BindButtons();
    bIsFinishTryReconnect = false;
    bIsSuccessLogin = false;
    if (GameManager* hub = GameManager::instance) hub->loginUI = this;
    // Without a back end (an unusable configuration) nothing can log in: say so at once.
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || !pm->Client()) {
        if (GameManager* hub = GameManager::instance)
            hub->RecommendRestart("BackendUnavailable", "Login");
        return;
    }

    if (Stored().GetInt("AutoLogIn", 0) == 1) {
        if (GameManager* hub = GameManager::instance) {
            // The veil stays up while the replies are awaited, and comes down on failure, at the
            // nickname window or when loading begins.
            hub->ShowServerLoading();
            bVeilShown_ = true;
        }
        strId = Stored().GetString("ID");
        strPw = Stored().GetString("PW");
        const std::string type = Stored().GetString("LoginType");
        if (type == kTolvane) {
            engine::Log::Info("자동 로그인 시도");
            SendLogin(strId, strPw, false);
        } else if (type == kGpgs) {
            // The platform is not asked: the stored derived account is used as it is.
            strGPGSId = strId;
            // AfterFirstLogin saves this pair for a platform login, so it must be filled even
            // though SendLogin gets the same values as arguments; otherwise hub->strLoginId would
            // end up empty.
            strGPGSPw = strPw;
            SendLogin(strId, strPw, true);
        } else {
            // With no known login type no request goes out, so no reply would ever lower the veil.
            HideVeil();
        }
    }

    if (imageTitle) {
        GameManager* hub = GameManager::instance;
        // Index 1 picks the _Jan picture and 2 the plain one; 0, other values and a missing hub
        // all end at _Eng.
        const int language = hub ? hub->nLanguageIndex : 0;
        const char* path = language == 1 ? "UI/GameTitle_Jan" : language == 2 ? "UI/GameTitle" : "UI/GameTitle_Eng";
        imageTitle->SetSprite(path);
    }
}

void Login::BindButtons() {
    // Clearing the old listeners keeps one action per press even if the buttons are bound again.
    // Buttons that are not wired are skipped.
    auto bind = [](engine::Button* b, auto f) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(f);
    };
    bind(buttonGoogleLogin, [this] { GoogleLogin(); });
    bind(buttonTolvaneLogin, [this] { ShowTolvaneLogin(); });
    bind(buttonTvLogin, [this] { PushTolvaneLogin(); });
    bind(buttonTolvaneSignIn, [this] { PushSigninTolvane(); });
    bind(buttonTolvaneSignInConfirm, [this] { PushSigninData(); });
    bind(buttonSetNickName, [this] { PushSetNickName(); });
    bind(buttonTolvaneLoginClose, [this] { HideTolvaneLogin(); });
    bind(buttonTolvaneSignInClose, [this] { HideSigninWindow(); });
    bind(buttonNickNameClose, [this] { HideNickNameWindow(); });
}

// ---- windows ----

void Login::ShowTolvaneLogin() {
    if (objectTolvaneLogin) objectTolvaneLogin->SetActive(true);
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
}
void Login::HideTolvaneLogin() {
    if (objectTolvaneLogin) objectTolvaneLogin->SetActive(false);
}
void Login::ShowSigninWindow() {
    if (objectSignIn) objectSignIn->SetActive(true);
    PlaySfx(static_cast<int>(AudioManager::Sfx::Touch));
}
void Login::HideSigninWindow() {
    if (objectSignIn) objectSignIn->SetActive(false);
    PlaySfx(static_cast<int>(AudioManager::Sfx::PopUpClose));
}
// Opened from the sign-up form, from a platform login without an account and from a profile
// without a name. What its confirm button does then depends on hub->bIsLogin.
void Login::ShowNickNameWindow() {
    engine::Log::Info(strAccountId);
    if (objectNickName) objectNickName->SetActive(true);
    PlaySfx(static_cast<int>(AudioManager::Sfx::Touch));
}
void Login::HideNickNameWindow() {
    if (objectNickName) objectNickName->SetActive(false);
    PlaySfx(static_cast<int>(AudioManager::Sfx::PopUpClose));
}

// ---- buttons ----

void Login::PushTolvaneLogin() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    if (!AcceptTouch(1.5f)) return;
    strLoginType = kTolvane;
    strId = InputText(inputLoginId);
    strPw = InputText(inputLoginPassword);
    if (strId.empty()) return Show("이메일을 입력해주세요.");
    const int n = NicknameFilter::Length(strPw);
    if (n < kMinPasswordLength || n > kMaxPasswordLength) return Show("비밀번호는 6~100글자 이내입니다.");
    engine::Log::Info("이메일 로그인을 요청합니다.");
    SendLogin(strId, strPw, false);
}

void Login::PushSigninTolvane() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    ShowSigninWindow();
}

// Sends nothing yet: it keeps the identifier and password in the members and opens the nickname
// window, whose confirm button sends the whole registration in one request.
void Login::PushSigninData() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    strLoginType = kTolvane;
    strId = InputText(inputSigninId);
    strPw = InputText(inputSigninPassword);
    if (strId.empty()) {
        hub->PopUpText(true, Localized(kSignUpEmailKey), 0, "");
        return;
    }
    if (NicknameFilter::Length(strPw) < kMinPasswordLength) return Show("비밀번호는 6~100글자 이내입니다.");
    HideSigninWindow();
    // Becomes the request's Username, which the player never types. SignInFail draws a new one for
    // codes 1000 and 1009.
    strAccountId = GameManager::CreateRandomCode(19);
    ShowNickNameWindow();
}

// Serves two cases: a logged-in player only gets a display name, and anyone else is registered
// with the account details gathered before.
void Login::PushSetNickName() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    GameManager* hub = GameManager::instance;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!hub || !pm || !pm->Client() || !AcceptTouch()) return;
    const std::string nickname = InputText(inputNickName);
    const int n = NicknameFilter::Length(nickname);
    if (n < NicknameFilter::kMinLength || n > NicknameFilter::kMaxLength)
        return Show("닉네임은 3~10자 이내여야 합니다.ex)닉네임123");
    if (!IsValidNickname(nickname)) return Show("입력이 불가능한 단어가 포함되어 있습니다.");
    if (hub->bIsLogin) {
        SetDisplayName(nickname);
        return;
    }
    engine::Log::Info("이메일 회원가입을 요청합니다.");
    std::string email, password;
    bool platform = false;
    if (strLoginType == kGpgs) {
        email = strGPGSId;
        password = strGPGSPw;
        platform = true;
    } else if (strLoginType == kTolvane) {
        email = strId;
        password = strPw;
    } else {
        return;
    }
    if (email.empty() || password.empty() || strAccountId.empty())
        return Show("오류가 발생했습니다. 처음부터 다시 시도해 주세요.");
    RegisterPlayFabUserRequest request;
    request.Email = email;
    request.Password = password;
    request.Username = strAccountId;
    request.DisplayName = nickname;
    // platform is copied into the callback, because strLoginType may have changed by the time the
    // answer comes.
    pm->Client()->RegisterPlayFabUser(
        request,
        [this, platform](const RegisterPlayFabUserResult& r) {
            if (platform) SignInSuccessWhitGPGS(r);
            else SignInSuccess(r);
        },
        [this](const PlayFabError& e) { SignInFail(e); });
}

void Login::PushGoogleLogin() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    GoogleLogin();
}

void Login::GoogleLogin() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    strLoginType = kGpgs;
    // The pair is derived from the user ID and kept in the members: if no account exists yet,
    // PushSetNickName registers with these same values, so that the next platform login matches.
    engine::PlatformSignIn::Authenticate([this](bool success) {
        if (!success) {
            if (GameManager* hub = GameManager::instance)
                hub->PopUpText(true, "Google Login Failed\nID : " + engine::PlatformSignIn::GetUserId(), 0, "");
            return;
        }
        const std::string uid = engine::PlatformSignIn::GetUserId();
        strGPGSId = engine::PlatformSignIn::AccountEmail(uid);
        strGPGSPw = engine::PlatformSignIn::AccountPassword(uid);
        SendLogin(strGPGSId, strGPGSPw, true);
    });
}

// ---- logging in ----

void Login::SendLogin(const std::string& email, const std::string& password, bool platform) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || !pm->Client()) {
        HideVeil();
        return;
    }
    pm->Client()->LoginWithEmailAddress(
        {email, password},
        [this, platform](const LoginResult& r) {
            if (platform) OnLoginSuccessWithGPGS(r);
            else OnLoginSuccess(r);
        },
        [this, platform](const PlayFabError& e) {
            if (platform) OnLoginFailureWithGPGS(e);
            else OnLoginFailure(e);
        });
}

void Login::OnLoginSuccess(const LoginResult& result) { AfterFirstLogin(result, false); }
void Login::OnLoginSuccessWithGPGS(const LoginResult& result) { AfterFirstLogin(result, true); }

void Login::AfterFirstLogin(const LoginResult& result, bool platform) {
    GameManager* hub = GameManager::instance;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!hub || !pm) return;
    bIsFinishTryReconnect = true;
    // Must be read before the entry is set to 1 below. The notice thus appears after a login by
    // hand, and an automatic login passes in silence.
    if (Stored().GetInt("AutoLogIn", 0) == 0) Show("로그인에 성공했습니다!");
    strLoginType = platform ? kGpgs : kTolvane;
    // The flag chooses the pair that was sent. An empty value is not written, and the older stored
    // one stays.
    const std::string& id = platform ? strGPGSId : strId;
    const std::string& pw = platform ? strGPGSPw : strPw;
    Stored().SetInt("AutoLogIn", 1);
    Stored().SetString("LoginType", strLoginType);
    if (!id.empty()) Stored().SetString("ID", id);
    if (!pw.empty()) Stored().SetString("PW", pw);

    hub->strMasterId = result.PlayFabId;
    hub->strDeviceId = engine::Device::UniqueIdentifier();
    hub->strEntityId = result.EntityToken.Entity.Id;
    hub->strEntityType = result.EntityToken.Entity.Type;
    hub->strLoginId = id;

    pm->Client()->GetPlayerProfile(
        {result.PlayFabId, true},
        [this, platform](const GetPlayerProfileResult& r) {
            std::optional<std::string> name;
            if (r.PlayerProfile) name = r.PlayerProfile->DisplayName;
            OnProfile(name, platform);
        },
        [this](const PlayFabError& e) {
            // AutoLogIn was already set to 1 and stays so, and the next start tries again by
            // itself.
            engine::Log::Error("프로파일 읽어오기 실패 ErrorCode : " + std::to_string(e.errorCode));
            // Never silent: the veil comes down and the login buttons are there again.
            HideVeil();
            ShowLoginFailed(e.errorCode);
        });
}

void Login::OnProfile(const std::optional<std::string>& displayName, bool /*platform*/) {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    hub->bIsLogin = true;
    // A player without a name (none, or an empty one) picks one first; the confirm then only
    // sets the display name, since bIsLogin is set.
    if (!displayName || displayName->empty()) {
        engine::Log::Info("닉네임 없음 재설정");
        HideVeil();
        ShowNickNameWindow();
        return;
    }
    engine::Log::Info("프로파일 읽어오기 성공");
    hub->strUserName = *displayName;
    if (hub->textPlayerName) hub->textPlayerName->SetText(hub->strUserName);
    HideTolvaneLogin();
    StartGame();
}

void Login::OnLoginFailure(const PlayFabError& error) {
    HideVeil();
    ShowLoginFailed(error.errorCode);
    // Only code 1001 ends the automatic login. After any other failure the entry stays, so a
    // passing fault does not cost the player the remembered login.
    if (error.errorCode == 1001 && Stored().GetInt("AutoLogIn", 0) == 1) Stored().SetInt("AutoLogIn", 0);
}

void Login::OnLoginFailureWithGPGS(const PlayFabError& error) {
    engine::Log::Info("계정이 존재하지 않아 회원가입을 요청합니다.");
    HideVeil();
    if (error.errorCode == 1001) {
        // A remembered account that gets 1001 only ends the automatic login and returns to the
        // buttons. With the entry now 0, the next platform login that gets 1001 goes on to the
        // nickname window and sign-up.
        if (Stored().GetInt("AutoLogIn", 0) == 1) {
            Stored().SetInt("AutoLogIn", 0);
            return;
        }
        strAccountId = GameManager::CreateRandomCode(19);
        ShowNickNameWindow();
        return;
    }
    // Any other failure is said, so that the player knows to try again.
    ShowLoginFailed(error.errorCode);
}

// ---- sign-up and the display name ----

void Login::SignInSuccess(const RegisterPlayFabUserResult&) {
    // Registering does not log in. The player is told to press the login button, and only that
    // login fetches the profile and starts the game.
    Show("회원가입에 성공했습니다!Tolvane 로그인을 눌러 로그인하세요!");
    if (GameManager* hub = GameManager::instance) hub->strUserName = InputText(inputNickName);
    HideNickNameWindow();
}

void Login::SignInSuccessWhitGPGS(const RegisterPlayFabUserResult&) {
    Show("회원가입에 성공했습니다!구글 로그인을 눌러 로그인하세요!");
    if (GameManager* hub = GameManager::instance) hub->strUserName = InputText(inputNickName);
    HideNickNameWindow();
}

// Also receives the failures of SetDisplayName. The nickname window is not hidden here, so the
// player can correct the name and confirm again.
void Login::SignInFail(const PlayFabError& error) {
    switch (error.errorCode) {
        case 1000:
            Show("이미 사용중이거나, 입력 값이 잘못되었습니다.");
            strAccountId = GameManager::CreateRandomCode(19);
            return;
        case 1001: return Show("계정 아이디가 이메일 형식이 아닙니다.");
        case 1006: return Show("이미 가입된 계정입니다.");
        case 1009:
            Show("요청량이 많아 지연되고 있습니다.잠시 후 시도해 주세요.");
            strAccountId = GameManager::CreateRandomCode(19);
            return;
        case 1058: return Show("이미 사용중인 닉네임 입니다. 다른 닉네임을 설정해주세요.");
        case 1123: return Show("요청량이 많아 지연되고 있습니다.잠시 후 시도해 주세요.");
        case 1142: return Show("이메일 혹은 비밀번호 오류입니다.");
        default:
            if (GameManager* hub = GameManager::instance)
                hub->PopUpText(true, Localized("회원가입 실패 ErrorCode :") + std::to_string(error.errorCode), 0, "");
    }
}

void Login::SetDisplayName(const std::string& newDisplayName) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || !pm->Client()) return;
    pm->Client()->UpdateUserTitleDisplayName(
        {newDisplayName},
        [this, newDisplayName](const UpdateUserTitleDisplayNameResult& r) {
            engine::Log::Info("DisplayName 재설정 성공: " + r.DisplayName);
            GameManager* hub = GameManager::instance;
            if (!hub) return;
            hub->strUserName = newDisplayName;
            if (hub->textPlayerName) hub->textPlayerName->SetText(newDisplayName);
            HideNickNameWindow();
            HideTolvaneLogin();
            StartGame();
        },
        [this](const PlayFabError& e) { SignInFail(e); });
}

void Login::LogOut() {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    // Only the flag is cleared. ID, PW and LoginType stay in storage, where ReConnect reads them.
    Stored().SetInt("AutoLogIn", 0);
    hub->bIsLogin = false;
}

// ---- the hub's repeated login ----

void Login::ReConnect() {
    // Each attempt is judged on its own answer.
    bIsFinishTryReconnect = false;
    // The two flags are read together: finished without success means a failed attempt, and not
    // finished means the answer is still awaited.
    bIsSuccessLogin = false;
    strId = Stored().GetString("ID");
    strPw = Stored().GetString("PW");
    const std::string type = Stored().GetString("LoginType");
    if (type == kTolvane) {
        engine::Log::Info("재 로그인 시도");
    } else if (type != kGpgs) {
        // Ends the attempt at once, since no reply will come to set the flag for a caller waiting
        // on it.
        bIsFinishTryReconnect = true;
        return;
    }
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || !pm->Client()) {
        bIsFinishTryReconnect = true;
        return;
    }
    // Does not go through SendLogin, whose replies would fetch the profile and start the game
    // again. Both login types use the same two stored entries, so one request serves them.
    pm->Client()->LoginWithEmailAddress(
        {strId, strPw}, [this](const LoginResult& r) { OnReConnectLoginSuccess(r); },
        [this](const PlayFabError& e) { OnReConnectLoginFailure(e); });
}

void Login::OnReConnectLoginSuccess(const LoginResult& result) {
    if (GameManager* hub = GameManager::instance) hub->strEntityId = result.EntityToken.Entity.Id;
    bIsFinishTryReconnect = true;
    engine::Log::Info("재 로그인 성공.");
    bIsSuccessLogin = true;
}

void Login::OnReConnectLoginFailure(const PlayFabError&) {
    bIsFinishTryReconnect = true;
    engine::Log::Info("재 로그인 실패.");
}

// ---- load and start ----

void Login::StartGame() {
    // A double tap or a doubled reply must not start a second load.
    if (bStartRunning_) return;
    // Set before the coroutine starts and cleared only when the access data cannot be read, so
    // that the player can try once more.
    bStartRunning_ = true;
    StartCoroutine(CoPlayerDataLoadAndStartGame());
}

engine::Routine Login::CoPlayerDataLoadAndStartGame() {
    GameManager* hub = GameManager::instance;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!hub || !pm) co_return;

    // 1. Access, waiting for its answer however long it takes.
    bAccessAnswered_ = false;
    // Cleared before the request, because a true left from an earlier attempt would let the wait
    // below pass at once.
    bAccessRead_ = false;
    pm->GetUserReadOnlyData([this](bool ok) {
        bAccessAnswered_ = true;
        bAccessRead_ = ok;
    });
    // At least one second passes even when the answer is quick; the second wait has no time limit
    // of its own.
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await engine::WaitUntil([this] { return bAccessAnswered_; });
    if (!bAccessRead_) {
        HideVeil();
        bStartRunning_ = false;
        hub->RecommendRestart(pm->strCurError.empty() ? "GetUserReadOnlyData" : pm->strCurError, "CheckCanAccess");
        co_return;
    }
    // These flags are judged only after the access data has been read. The notice runs on the hub,
    // and bStartRunning_ stays set, so no further load begins.
    if (!hub->bIsCanAccess || hub->bIsBan) {
        HideVeil();
        hub->StartCoroutine(hub->CoAccessDenied(!hub->bIsCanAccess, hub->bIsBan));
        co_return;
    }

    // 2. Version, loading screen, server time, the device binding.
    pm->CheckAppVersion();
    if (AudioManager::instance) AudioManager::instance->StopBgm();
    HideVeil();
    hub->ShowGameLoading();
    pm->GetCurrentTime();
    pm->SaveDeviceID();
    // Neither request above hands back an answer here, so this second is the only time left for
    // them before the record is asked for.
    co_await engine::WaitForSecondsRealtime(1.0f);

    // 3. The record.
    pm->GetUserData();
    co_await engine::WaitUntil([] { return GameManager::instance && GameManager::instance->bIsFinishInit; });

    // 4. The token refresh runs on the back-end client, which outlives this scene.
    pm->StartCoroutine(pm->RefreshTokenRoutine());

    // 5. The balances, then the game.
    pm->GetCurrency([this](bool received) {
        // The coroutine may have ended by the time this runs, and its local pointers with it, so
        // both are fetched again.
        GameManager* hub = GameManager::instance;
        if (!hub) return;
        if (!received) {
            hub->HideGameLoading();
            PlayfabManager* pm = PlayfabManager::instance;
            hub->RecommendRestart(pm ? pm->strCurError : std::string(), "GetCurrency");
            return;
        }
        hub->bIsFinishLoad = true;
        // Rewards owed from an earlier run go again now that the balances are known.
        if (PlayfabManager* pm = PlayfabManager::instance) pm->SendOwedGrants();
        // The object is switched off, not destroyed, and the hub's pointer to it stays usable for
        // ReConnect.
        if (gameObject()) gameObject()->SetActive(false);
        hub->HideGameLoading();
        // A player who has not begun the tutorial goes straight into the first, guided stage.
        if (hub->nTutorialTalkIndex != static_cast<int>(TutorialLevel::Start)) hub->StartMain();
        else hub->PushStartStage();
        hub->UpdateData();
        // Paid changes whose answer never came before the game last stopped.
        hub->ResumePaidChanges();
    });
}
