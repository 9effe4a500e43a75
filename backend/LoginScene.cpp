#include "backend/LoginScene.h"

#include "backend/Login.h"
#include "core/LocalizedText.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

using engine::Color;
using engine::UI;

const Color kPanel{0.10f, 0.12f, 0.18f, 1.0f};
// Dims the login screen behind an open window and takes every touch that misses the window.
const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.8f};
const Color kButton{0.93f, 0.72f, 0.25f, 1.0f};
const Color kGoogle{0.95f, 0.95f, 0.95f, 1.0f};
const Color kClose{0.55f, 0.20f, 0.20f, 1.0f};

engine::Button* MakeButton(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                           const char* key, Color color) {
    engine::Button* b = UI::CreateButton(parent, name, pos, size, engine::L(key), color);
    if (auto* label = b->transform()->Find("Text")) {
        if (auto* t = label->gameObject()->GetComponent<engine::Text>()) {
            t->fontSize = 44;
            t->color = Color::Black();
        }
    }
    LocalizedText::AttachToButton(b, key);
    return b;
}

engine::InputField* MakeInput(engine::Transform* parent, const char* name, engine::Vector2 pos, const char* placeholderKey,
                              bool password, int limit) {
    engine::InputField* f = UI::CreateInputField(parent, name, pos, {900, 110}, engine::L(placeholderKey), 44);
    // The hint follows the language like every other label.
    if (auto* hint = dynamic_cast<engine::Text*>(f->placeholder)) LocalizedText::Attach(hint, placeholderKey);
    if (password) f->contentType = engine::InputField::ContentType::Password;
    f->SetCharacterLimit(limit);
    return f;
}

// A modal window: a backdrop over the whole screen, so nothing of the login screen can be
// pressed while it is open, and an opaque centred panel with a title and a close button. The
// window's widgets go under the returned object (centred like the panel); hidden until shown.
engine::GameObject* MakeWindow(engine::Transform* parent, const char* name, const char* titleKey, engine::Button*& close,
                               const char* closeName) {
    engine::Image* window = UI::CreateImage(parent, name, {0, 0}, {2340, 1110}, kBackdrop);
    engine::Image* panel = UI::CreateImage(window->transform(), "imagePanel", {0, 0}, {1300, 800}, kPanel);
    engine::Text* title = UI::CreateText(panel->transform(), "textTitle", {0, 300}, {1100, 100}, engine::L(titleKey), 56);
    LocalizedText::Attach(title, titleKey);
    close = UI::CreateButton(panel->transform(), closeName, {560, 320}, {120, 120}, "X", kClose);
    window->gameObject()->SetActive(false);
    return window->gameObject();
}

}  // namespace

Login* BuildLoginScene(engine::Transform* canvas) {
    engine::RectTransform* root = UI::CreateStretched(canvas, "loginUI");
    UI::CreateImage(root->transform(), "background", {0, 0}, {2340, 1110}, Color{0.05f, 0.07f, 0.12f, 1.0f});
    Login* login = root->gameObject()->AddComponent<Login>();

    login->imageTitle = UI::CreateImage(root->transform(), "imageTitle", {0, 250}, {1200, 400}, Color::White(), "UI/GameTitle_Eng");
    login->buttonGoogleLogin = MakeButton(root->transform(), "buttonGoogleLogin", {0, -120}, {800, 130}, "구글 로그인", kGoogle);
    login->buttonTolvaneLogin = MakeButton(root->transform(), "buttonTolvaneLogin", {0, -280}, {800, 130}, "이메일 로그인", kButton);
    login->buttonTolvaneSignIn = MakeButton(root->transform(), "buttonTolvaneSignIn", {0, -440}, {800, 130}, "회원가입", kButton);

    login->objectTolvaneLogin = MakeWindow(root->transform(), "objectTolvaneLogin", "이메일 로그인",
                                           login->buttonTolvaneLoginClose, "buttonTolvaneLoginClose");
    engine::Transform* w = login->objectTolvaneLogin->transform();
    login->inputLoginId = MakeInput(w, "inputLoginId", {0, 120}, "이메일", false, 100);
    login->inputLoginPassword = MakeInput(w, "inputLoginPassword", {0, -40}, "비밀번호", true, 200);
    login->buttonTvLogin = MakeButton(w, "buttonTvLogin", {0, -250}, {600, 130}, "로그인", kButton);

    login->objectSignIn = MakeWindow(root->transform(), "objectSignIn", "회원가입", login->buttonTolvaneSignInClose,
                                     "buttonTolvaneSignInClose");
    w = login->objectSignIn->transform();
    login->inputSigninId = MakeInput(w, "inputSigninId", {0, 120}, "이메일", false, 100);
    login->inputSigninPassword = MakeInput(w, "inputSigninPassword", {0, -40}, "비밀번호", true, 200);
    login->buttonTolvaneSignInConfirm = MakeButton(w, "buttonTolvaneSignInConfirm", {0, -250}, {600, 130}, "확인", kButton);

    login->objectNickName = MakeWindow(root->transform(), "objectNickName", "닉네임 설정", login->buttonNickNameClose,
                                       "buttonNickNameClose");
    w = login->objectNickName->transform();
    login->inputNickName = MakeInput(w, "inputNickName", {0, 60}, "닉네임", false, 20);
    login->buttonSetNickName = MakeButton(w, "buttonSetNickName", {0, -250}, {600, 130}, "확인", kButton);
    return login;
}
