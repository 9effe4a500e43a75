// The five ways the game ends (each a localized pop-up, then quit) and the two loading screens.
#include <string>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Settings.h"
#include "engine/text/Random.h"
#include "engine/ui/Text.h"

namespace {
// Every ending is a coroutine that opens a pop-up, waits for it to close and then calls QuitApp,
// so the public methods return at once while the game runs on behind the notice. Several may wait
// together, and bIsQuitting_ lets only the first one through. The pop-up handle stays in the
// coroutine frame during the wait. The server loading screen is counted, the game loading screen
// is a plain switch.
std::string Localized(const GameManager& hub, const char* key) {
    return engine::LocaleTable::Instance().Get(key, hub.currentLocale);
}
}  // namespace

void GameManager::QuitApp() {
    // Several end states may be open at once: the first one closed ends the app, once.
    if (bIsQuitting_) return;
    // Set before the handler runs, so a quit requested from inside it returns at once.
    bIsQuitting_ = true;
    if (quitHandler) quitHandler();
    else if (auto* eng = engine::Engine::Current()) eng->Quit();
}

void GameManager::ServerCheckState() {
    // Ignored before login and after Logout, which clears the flag.
    if (!bIsLogin) return;
    StartCoroutine(CoServerCheckState());
}

engine::Routine GameManager::CoServerCheckState() {
    auto popUp = PopUpText(true, Localized(*this, "서버 점검 중 입니다.게임을 종료합니다."), 0, "");
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    QuitApp();
}

void GameManager::QuitGame() { StartCoroutine(CoQuitGame()); }

engine::Routine GameManager::CoQuitGame() {
    auto popUp = PopUpText(true, Localized(*this, "인터넷이 연결되지 않아 게임을 종료합니다."), 0, "");
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    QuitApp();
}

void GameManager::RecommendRestart(const std::string& strCurError, const std::string& strCurStep) {
    StartCoroutine(CoRestart(strCurError, strCurStep));
}

// The strings are taken by value: the coroutine outlives RecommendRestart, and references to the
// caller's strings could dangle after the wait.
engine::Routine GameManager::CoRestart(std::string strCurError, std::string strCurStep) {
    std::string message = Localized(*this, "서버 오류. 재접속 해주세요.") + "\nerror message : " + strCurError +
                          "\n" + strCurStep;
    auto popUp = PopUpText(true, message, 0, "");
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    engine::Log::Error("강종");
    QuitApp();
}

void GameManager::DiffAppVersion() { StartCoroutine(CoDiffAppVersion()); }

engine::Routine GameManager::CoDiffAppVersion() {
    auto popUp = PopUpText(true, Localized(*this, "앱 버전이 다릅니다. 스토어에서 앱을 업데이트 해주세요."), 0, "");
    // Scaled time stands still from here on and is not restored, because closing the pop-up leads
    // straight to QuitApp.
    engine::Time::SetTimeScale(0);
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    engine::Desktop::OpenConfigured("StoreUrl");
    QuitApp();
}

void GameManager::Logout() {
    bIsDuplicate = false;
    bIsLogin = false;
    // Must come before CoLogout is started, or the logout would be stopped with the rest.
    StopAllCoroutines();
    StartCoroutine(CoLogout());
}

engine::Routine GameManager::CoLogout() {
    // Everything is stored before the pop-up opens, so ending the app while it is still showing
    // skips none of it.
    auto& settings = engine::Settings::Instance();
    // The stored login lives in the protected storage, beside the credentials it guards.
    engine::ProtectedStorage::Instance().SetInt("AutoLogIn", 0);
    // The volumes of an open settings window are kept too.
    settings.SetFloat("fSfx", fSFXScale);
    settings.SetFloat("fBgm", fBGMScale);
    if (AudioManager::instance) AudioManager::instance->StopBgm();
    auto popUp = PopUpText(true, Localized(*this, "로그아웃합니다.게임을 재접속 해주세요."), 0, "");
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    QuitApp();
}

// Overlapping requests each add one, and the screen stays until the last is done: two shows and
// one hide leave the count at 1.
void GameManager::ShowServerLoading() {
    ++nServerLoadingCount_;
    if (objectServerLoading) objectServerLoading->SetActive(true);
}

void GameManager::HideServerLoading() {
    // An extra hide must not go below zero. From -1 the next show would reach 0 and its hide -1
    // again, so the test for 0 would fail and the screen would stay up.
    if (nServerLoadingCount_ > 0) --nServerLoadingCount_;
    if (nServerLoadingCount_ == 0 && objectServerLoading) objectServerLoading->SetActive(false);
}

void GameManager::ShowGameLoading() {
    if (objectLoading) objectLoading->SetActive(true);
    // The result indexes Tip, so it has to stay below size(): with 10 tips it is 0 to 9.
    const int i = engine::Random::Range(0, static_cast<int>(GlobalStrings::Tip.size()));
    if (textTip) textTip->SetText(Localized(*this, GlobalStrings::Tip[i].c_str()));
}

void GameManager::HideGameLoading() {
    if (objectLoading) objectLoading->SetActive(false);
}
