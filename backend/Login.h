#pragma once
#include <string>

#include "backend/NicknameFilter.h"
#include "backend/client/BackendTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class InputField;
}  // namespace engine
class GameManager;
class PlayfabManager;

// The login scene: the game's own accounts (e-mail and password, kind "Tolvane") and platform
// sign-in (kind "GPGS"), sign-up with the nickname, the automatic login of the last account, and
// the load-and-start routine that leads into the game. The stored login ("AutoLogIn", "ID", "PW",
// "LoginType") lives in the platform's protected storage, readable only by this user and never
// logged. The hub reaches it as GameManager::loginUI for its repeated logins.
class Login : public engine::Component {
public:
    // Widgets, set by the scene builder (BuildLoginScene).
    engine::GameObject* objectTolvaneLogin = nullptr;
    engine::InputField* inputLoginId = nullptr;
    engine::InputField* inputLoginPassword = nullptr;
    engine::GameObject* objectSignIn = nullptr;
    engine::InputField* inputSigninId = nullptr;
    engine::InputField* inputSigninPassword = nullptr;
    engine::GameObject* objectNickName = nullptr;
    engine::InputField* inputNickName = nullptr;
    engine::Button* buttonGoogleLogin = nullptr;
    engine::Button* buttonTolvaneLogin = nullptr;
    engine::Button* buttonTvLogin = nullptr;
    engine::Button* buttonTolvaneSignIn = nullptr;
    engine::Button* buttonTolvaneSignInConfirm = nullptr;
    engine::Button* buttonSetNickName = nullptr;
    engine::Button* buttonTolvaneLoginClose = nullptr;
    engine::Button* buttonTolvaneSignInClose = nullptr;
    engine::Button* buttonNickNameClose = nullptr;
    engine::Image* imageTitle = nullptr;

    // Set by every answer of a repeated login (and by a first login); both are cleared when a
    // repeated login starts, so each attempt is judged on its own answer.
    bool bIsFinishTryReconnect = false;
    bool bIsSuccessLogin = false;

    Login();
    void Start() override;

    void ShowTolvaneLogin();
    void HideTolvaneLogin();
    void ShowSigninWindow();
    void HideSigninWindow();
    void ShowNickNameWindow();
    void HideNickNameWindow();

    void PushTolvaneLogin();
    void GoogleLogin();
    void PushGoogleLogin();
    void PushSigninTolvane();
    void PushSigninData();
    void PushSetNickName();
    bool IsValidNickname(const std::string& nickname) const { return filter_.IsValidNickname(nickname); }
    void SetDisplayName(const std::string& newDisplayName);
    void LogOut();
    void ReConnect();
    void StartGame();
    void Init() {}

    // Back-end reply handlers.
    void OnLoginSuccess(const LoginResult& result);
    void OnLoginFailure(const PlayFabError& error);
    void OnLoginSuccessWithGPGS(const LoginResult& result);
    void OnLoginFailureWithGPGS(const PlayFabError& error);
    void OnReConnectLoginSuccess(const LoginResult& result);
    void OnReConnectLoginFailure(const PlayFabError& error);
    void SignInSuccess(const RegisterPlayFabUserResult& result);
    void SignInSuccessWhitGPGS(const RegisterPlayFabUserResult& result);
    void SignInFail(const PlayFabError& error);

    engine::Routine CoPlayerDataLoadAndStartGame();

    // What the sign-up will send as the back end's user name (19 random letters and digits).
    const std::string& AccountId() const { return strAccountId; }
    const std::string& LoginType() const { return strLoginType; }
    bool IsStartRunning() const { return bStartRunning_; }

    static constexpr int kMinPasswordLength = 6;    // characters
    static constexpr int kMaxPasswordLength = 100;  // characters

private:
    void BindButtons();
    void SendLogin(const std::string& email, const std::string& password, bool platform);
    void AutoLogin();
    std::string LoadStoredLogin();
    void ShowTitle();
    void AfterFirstLogin(const LoginResult& result, bool platform);
    const std::string& RememberLogin(bool platform);
    void RequestProfile(PlayfabManager& pm, const std::string& playFabId, bool platform);
    void OnProfile(const std::optional<std::string>& displayName, bool platform);
    void RegisterAccount(PlayfabManager& pm, const std::string& nickname);
    // The load-and-start routine's steps.
    void AskAccess(PlayfabManager& pm);
    bool AccessGranted(GameManager& hub, PlayfabManager& pm);
    void BeginLoading(GameManager& hub, PlayfabManager& pm);
    void OnBalancesLoaded(bool received);
    void Show(const char* key) const;
    void HideVeil();
    void PlaySfx(int sfx) const;

    std::string strGPGSId;
    std::string strGPGSPw;
    std::string strId;
    std::string strPw;
    std::string strLoginType;
    std::string strAccountId;
    NicknameFilter filter_;
    bool bVeilShown_ = false;     // the automatic login showed the server-loading veil
    bool bStartRunning_ = false;  // the load-and-start routine runs (or has led into the game)
    bool bAccessAnswered_ = false;
    bool bAccessRead_ = false;
};
