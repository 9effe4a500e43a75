// The connection guard. The game has no use for a public web page: "connected" means that the back
// end answers (always so for the embedded one; over HTTP, the last request or probe got a reply).
#include "backend/Login.h"
#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

bool GameManager::CheckConnectInternet() {
    PlayfabManager* pm = PlayfabManager::instance;
    if (pm && bIsLogin && !pm->CheckClientLogin()) {
        pm->ResetLoginData();
        StartCoroutine(CoReConnect());
    }
    const bool reachable = pm && pm->IsBackendReachable();
    bIsConnect = reachable;
    if (!reachable) {
        // Learn whether it is back for the next check.
        if (pm) pm->ProbeBackend(nullptr);
        // One quit notice: a save retried every second must not stack them up.
        if (!bIsQuitNoticeShown) {
            bIsQuitNoticeShown = true;
            QuitGame();
        }
    }
    return reachable;
}

engine::Routine GameManager::CoConnectInternet() {
    CheckConnectInternet();
    if (bIsConnect) {
        CheckConnectInternet();
        bIsTryingReconnect = false;
        co_return;
    }
    for (;;) {
        if (bIsConnect) {  // decide, on what the last check found
            CheckConnectInternet();
            bIsTryingReconnect = false;
            co_return;
        }
        bIsTryingReconnect = true;
        CheckConnectInternet();
        auto popUp = PopUpText(true, engine::LocaleTable::Instance().Get("인터넷 연결이 끊어졌습니다.연결을 시도합니다.", currentLocale),
                               0, "");
        const engine::WaitUntil closed = PopUpClosed(popUp.get());
        co_await closed;
        if (loginUI && !loginUI->bIsSuccessLogin) {
            ReConnect();
            Login* login = loginUI;
            co_await engine::WaitUntil([login] { return login->bIsFinishTryReconnect; });
        }
    }
}

void GameManager::ReConnect() { StartCoroutine(CoReConnect()); }

engine::Routine GameManager::CoReConnect() {
    // Each attempt is judged on its own answer: whoever waits for this one must not see the last.
    if (loginUI) {
        loginUI->bIsFinishTryReconnect = false;
        loginUI->bIsSuccessLogin = false;
    }
    if (PlayfabManager* pm = PlayfabManager::instance) pm->ResetLoginData();
    co_await engine::WaitForSeconds(0.5f);
    if (loginUI) loginUI->ReConnect();
}

void GameManager::DisconnectInternet() { QuitGame(); }

void GameManager::CheckPing() {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) return;
    pm->ProbeBackend([](bool reachable) {
        GameManager* hub = GameManager::instance;
        if (!reachable && hub && !hub->bIsQuitNoticeShown) {
            hub->bIsQuitNoticeShown = true;
            hub->QuitGame();
        }
    });
}
