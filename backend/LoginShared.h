#pragma once
// What the login scene's files share: the login kinds, the stored login and its notices.
#include <string>

#include "core/GameManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"
#include "engine/ui/InputField.h"

namespace login {

inline constexpr const char* kTolvane = "Tolvane";
inline constexpr const char* kGpgs = "GPGS";

// The login-failure text carries the support address.
inline constexpr const char* kLoginFailedKey =
    "로그인에 실패했습니다. 아이디와 비밀번호를 확인해 주세요. 계속 실패하면 스크린샷과 함께 {0} 로 문의해 주세요. ErrorCode : ";

inline engine::KeyValueStore& Stored() { return engine::ProtectedStorage::Instance(); }

inline std::string Localized(const char* key) {
    GameManager* hub = GameManager::instance;
    return hub ? engine::LocaleTable::Instance().Get(key, hub->currentLocale) : engine::L(key);
}

// The login-failure notice: the support address, then the back end's code.
inline void ShowLoginFailed(int errorCode) {
    if (GameManager* hub = GameManager::instance)
        hub->PopUpText(true,
                       engine::Format(Localized(kLoginFailedKey), engine::Config::GetString("SupportEmail")) +
                           std::to_string(errorCode),
                       0, "");
}

inline std::string InputText(const engine::InputField* f) { return f ? f->text() : std::string(); }

}  // namespace login
