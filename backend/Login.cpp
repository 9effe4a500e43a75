// The login scene: its start, the automatic login of the last account, its buttons and windows.
// Logging in is in LoginSignIn.cpp, the sign-up in LoginSignUp.cpp, the load that leads into the
// game in LoginStart.cpp.
#include "backend/Login.h"

#include "backend/LoginShared.h"
#include "backend/PlayfabManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

using login::kGpgs;
using login::kTolvane;
using login::Stored;

Login::Login() : filter_(NicknameFilter::FromAssets()) {}

void Login::PlaySfx(int sfx) const {
    if (AudioManager::instance) AudioManager::instance->PlaySfx(static_cast<AudioManager::Sfx>(sfx));
}

void Login::Show(const char* key) const {
    if (GameManager* hub = GameManager::instance) hub->PopUpText(true, login::Localized(key), 0, "");
}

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
    if (Stored().GetInt("AutoLogIn", 0) == 1) AutoLogin();
    ShowTitle();
}

// The stored account logs in again behind the server-loading veil.
void Login::AutoLogin() {
    if (GameManager* hub = GameManager::instance) {
        hub->ShowServerLoading();
        bVeilShown_ = true;
    }
    const std::string type = LoadStoredLogin();
    if (type == kTolvane) {
        engine::Log::Info("자동 로그인 시도");
        SendLogin(strId, strPw, false);
    } else if (type == kGpgs) {
        // The platform is not asked: the stored derived account is used as it is.
        strGPGSId = strId;
        strGPGSPw = strPw;
        SendLogin(strId, strPw, true);
    } else {
        HideVeil();
    }
}

// The stored account into strId and strPw; its login kind.
std::string Login::LoadStoredLogin() {
    strId = Stored().GetString("ID");
    strPw = Stored().GetString("PW");
    return Stored().GetString("LoginType");
}

// The title picture in the player's language.
void Login::ShowTitle() {
    if (!imageTitle) return;
    GameManager* hub = GameManager::instance;
    const int language = hub ? hub->nLanguageIndex : 0;
    const char* path = language == 1 ? "UI/GameTitle_Jan" : language == 2 ? "UI/GameTitle" : "UI/GameTitle_Eng";
    imageTitle->SetSprite(path);
}

void Login::BindButtons() {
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
void Login::ShowNickNameWindow() {
    engine::Log::Info(strAccountId);
    if (objectNickName) objectNickName->SetActive(true);
    PlaySfx(static_cast<int>(AudioManager::Sfx::Touch));
}
void Login::HideNickNameWindow() {
    if (objectNickName) objectNickName->SetActive(false);
    PlaySfx(static_cast<int>(AudioManager::Sfx::PopUpClose));
}

void Login::LogOut() {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    Stored().SetInt("AutoLogIn", 0);
    hub->bIsLogin = false;
}
