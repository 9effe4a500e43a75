// The sign-up: the e-mail window, the nickname, the new account, and the display name of a
// player who logged in without one.
#include "backend/Login.h"
#include "backend/LoginShared.h"
#include "backend/PlayfabManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

using login::InputText;
using login::kGpgs;
using login::kTolvane;

namespace {

// The sign-up prompt carries the example address.
constexpr const char* kSignUpEmailKey = "이메일을 입력해주세요.ex) player@example.com";

}  // namespace

void Login::PushSigninTolvane() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    ShowSigninWindow();
}

void Login::PushSigninData() {
    PlaySfx(static_cast<int>(AudioManager::Sfx::ButtonTouch));
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    strLoginType = kTolvane;
    strId = InputText(inputSigninId);
    strPw = InputText(inputSigninPassword);
    if (strId.empty()) {
        hub->PopUpText(true, login::Localized(kSignUpEmailKey), 0, "");
        return;
    }
    if (NicknameFilter::Length(strPw) < kMinPasswordLength) return Show("비밀번호는 6~100글자 이내입니다.");
    HideSigninWindow();
    strAccountId = GameManager::CreateRandomCode(19);
    ShowNickNameWindow();
}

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
    RegisterAccount(*pm, nickname);
}

// The new account of the chosen login kind, under the nickname: the platform's derived account
// or the e-mail and password of the sign-up window.
void Login::RegisterAccount(PlayfabManager& pm, const std::string& nickname) {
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
    pm.Client()->RegisterPlayFabUser(
        request,
        [this, platform](const RegisterPlayFabUserResult& r) {
            if (platform) SignInSuccessWhitGPGS(r);
            else SignInSuccess(r);
        },
        [this](const PlayFabError& e) { SignInFail(e); });
}

void Login::SignInSuccess(const RegisterPlayFabUserResult&) {
    Show("회원가입에 성공했습니다!Tolvane 로그인을 눌러 로그인하세요!");
    if (GameManager* hub = GameManager::instance) hub->strUserName = InputText(inputNickName);
    HideNickNameWindow();
}

void Login::SignInSuccessWhitGPGS(const RegisterPlayFabUserResult&) {
    Show("회원가입에 성공했습니다!구글 로그인을 눌러 로그인하세요!");
    if (GameManager* hub = GameManager::instance) hub->strUserName = InputText(inputNickName);
    HideNickNameWindow();
}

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
                hub->PopUpText(true, login::Localized("회원가입 실패 ErrorCode :") + std::to_string(error.errorCode), 0,
                               "");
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
