// Logging in: an own e-mail account or the platform's, the first login's profile, its failures,
// and the hub's repeated login.
#include "backend/Login.h"
#include "backend/LoginShared.h"
#include "backend/PlayfabManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/ui/Text.h"

using login::InputText;
using login::kGpgs;
using login::kTolvane;
using login::ShowLoginFailed;
using login::Stored;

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

void Login::PushGoogleLogin() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    GoogleLogin();
}

void Login::GoogleLogin() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    strLoginType = kGpgs;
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
    if (Stored().GetInt("AutoLogIn", 0) == 0) Show("로그인에 성공했습니다!");
    const std::string& id = RememberLogin(platform);
    hub->strMasterId = result.PlayFabId;
    hub->strDeviceId = engine::Device::UniqueIdentifier();
    hub->strEntityId = result.EntityToken.Entity.Id;
    hub->strEntityType = result.EntityToken.Entity.Type;
    hub->strLoginId = id;
    RequestProfile(*pm, result.PlayFabId, platform);
}

// The next start logs in by itself with this account; the account's id is returned.
const std::string& Login::RememberLogin(bool platform) {
    strLoginType = platform ? kGpgs : kTolvane;
    const std::string& id = platform ? strGPGSId : strId;
    const std::string& pw = platform ? strGPGSPw : strPw;
    Stored().SetInt("AutoLogIn", 1);
    Stored().SetString("LoginType", strLoginType);
    if (!id.empty()) Stored().SetString("ID", id);
    if (!pw.empty()) Stored().SetString("PW", pw);
    return id;
}

void Login::RequestProfile(PlayfabManager& pm, const std::string& playFabId, bool platform) {
    pm.Client()->GetPlayerProfile(
        {playFabId, true},
        [this, platform](const GetPlayerProfileResult& r) {
            std::optional<std::string> name;
            if (r.PlayerProfile) name = r.PlayerProfile->DisplayName;
            OnProfile(name, platform);
        },
        [this](const PlayFabError& e) {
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
    if (error.errorCode == 1001 && Stored().GetInt("AutoLogIn", 0) == 1) Stored().SetInt("AutoLogIn", 0);
}

void Login::OnLoginFailureWithGPGS(const PlayFabError& error) {
    engine::Log::Info("계정이 존재하지 않아 회원가입을 요청합니다.");
    HideVeil();
    if (error.errorCode == 1001) {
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

// ---- the hub's repeated login ----

void Login::ReConnect() {
    // Each attempt is judged on its own answer.
    bIsFinishTryReconnect = false;
    bIsSuccessLogin = false;
    const std::string type = LoadStoredLogin();
    if (type == kTolvane) {
        engine::Log::Info("재 로그인 시도");
    } else if (type != kGpgs) {
        bIsFinishTryReconnect = true;
        return;
    }
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || !pm->Client()) {
        bIsFinishTryReconnect = true;
        return;
    }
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
