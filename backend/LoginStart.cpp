// The load that leads from a login into the game: access, version and device, the record, the
// balances.
#include "backend/Login.h"
#include "backend/PlayfabManager.h"
#include "data/ContentEnums.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"

void Login::StartGame() {
    // A double tap or a doubled reply must not start a second load.
    if (bStartRunning_) return;
    bStartRunning_ = true;
    StartCoroutine(CoPlayerDataLoadAndStartGame());
}

engine::Routine Login::CoPlayerDataLoadAndStartGame() {
    GameManager* hub = GameManager::instance;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!hub || !pm) co_return;

    // 1. Access, waiting for its answer however long it takes.
    AskAccess(*pm);
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await engine::WaitUntil([this] { return bAccessAnswered_; });
    if (!AccessGranted(*hub, *pm)) co_return;

    // 2. Version, loading screen, server time, the device binding.
    BeginLoading(*hub, *pm);
    co_await engine::WaitForSecondsRealtime(1.0f);

    // 3. The record.
    pm->GetUserData();
    co_await engine::WaitUntil([] { return GameManager::instance && GameManager::instance->bIsFinishInit; });

    // 4. The token refresh runs on the back-end client, which outlives this scene.
    pm->StartCoroutine(pm->RefreshTokenRoutine());

    // 5. The balances, then the game.
    pm->GetCurrency([this](bool received) { OnBalancesLoaded(received); });
}

void Login::AskAccess(PlayfabManager& pm) {
    bAccessAnswered_ = false;
    bAccessRead_ = false;
    pm.GetUserReadOnlyData([this](bool ok) {
        bAccessAnswered_ = true;
        bAccessRead_ = ok;
    });
}

// False, with the restart advice or the access-denied screen shown, when the load must stop.
bool Login::AccessGranted(GameManager& hub, PlayfabManager& pm) {
    if (!bAccessRead_) {
        HideVeil();
        bStartRunning_ = false;
        hub.RecommendRestart(pm.strCurError.empty() ? "GetUserReadOnlyData" : pm.strCurError, "CheckCanAccess");
        return false;
    }
    if (!hub.bIsCanAccess || hub.bIsBan) {
        HideVeil();
        hub.StartCoroutine(hub.CoAccessDenied(!hub.bIsCanAccess, hub.bIsBan));
        return false;
    }
    return true;
}

void Login::BeginLoading(GameManager& hub, PlayfabManager& pm) {
    pm.CheckAppVersion();
    if (AudioManager::instance) AudioManager::instance->StopBgm();
    HideVeil();
    hub.ShowGameLoading();
    pm.GetCurrentTime();
    pm.SaveDeviceID();
}

void Login::OnBalancesLoaded(bool received) {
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
    if (gameObject()) gameObject()->SetActive(false);
    hub->HideGameLoading();
    // A player who has not begun the tutorial goes straight into the first, guided stage.
    if (hub->nTutorialTalkIndex != static_cast<int>(TutorialLevel::Start)) hub->StartMain();
    else hub->PushStartStage();
    hub->UpdateData();
    // Paid changes whose answer never came before the game last stopped.
    hub->ResumePaidChanges();
}
