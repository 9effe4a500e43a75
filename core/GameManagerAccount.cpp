// The save road's entry and the account checks: access, the device binding, the duplicate login.
#include <string>

#include "backend/Login.h"
#include "backend/PlayfabManager.h"
#include "content/BattlePassUI.h"
#include "data/MissionDatabase.h"
#include "content/MissionUI.h"
#include "content/RouletteUI.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Config.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"

namespace {

std::string Localized(const GameManager& hub, const char* key) {
    return engine::LocaleTable::Instance().Get(key, hub.currentLocale);
}

}  // namespace

void GameManager::UpdateData() {
    if (bIsDuplicate || !bIsFinishInit || bIsTryingReconnect || !bIsCanAccess) return;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) return;
    // Whatever the checks below find, this state is on the device until the back end has it.
    pm->KeepOnDevice();
    CheckCanAccess();
    pm->ClientGetServerData();
    pm->GetCurrentTime();
    pm->GetMails();
    // The notice dots of the missions, the roulette and the battle pass.
    if (missionUI) missionUI->SetNotice(MissionDatabase::Get().CheckMissionClear());
    if (rouletteUI) rouletteUI->SetNotice(bIsCanFreeRoulette);
    if (battlePassUI) battlePassUI->CheckCanGetSomething();
    CheckDuplicateLogin([](bool ok) {
        GameManager* hub = GameManager::instance;
        PlayfabManager* pm = PlayfabManager::instance;
        if (!hub || !pm) return;
        // A check that failed because the back end does not answer: the connection guard takes
        // over (the state stays kept on the device), so that the player is not left unsaved unaware.
        if (!ok && !pm->IsBackendReachable()) {
            hub->StartCoroutine(hub->CoConnectInternet());
            return;
        }
        if (!ok || !hub->bIsFinishCheckDuplicate) return;
        if (!pm->strServerDeviceId || *pm->strServerDeviceId != engine::Device::UniqueIdentifier()) return;
        hub->StartCoroutine(hub->CoUpdateData());
    });
}

engine::Routine GameManager::CoUpdateData() {
    if (bIsDuplicate) co_return;
    StartCoroutine(CoConnectInternet());
    co_await engine::WaitUntil([this] { return bIsConnect; });
    if (PlayfabManager* pm = PlayfabManager::instance) pm->SaveJsonToPlayfabOptimized();
    CheckNextDay();
}

void GameManager::UpdateDataImmediately() {
    CheckConnectInternet();
    if (!bIsConnect) {
        PopUpText(true, Localized(*this, "인터넷 연결이 끊어졌습니다.인터넷을 확인해주세요."), 0, "");
        QuitGame();
        return;
    }
    CheckDuplicateLogin([](bool ok) {
        GameManager* hub = GameManager::instance;
        PlayfabManager* pm = PlayfabManager::instance;
        if (!hub || !pm || !ok || !hub->bIsFinishCheckDuplicate) return;
        if (!pm->strServerDeviceId || *pm->strServerDeviceId != engine::Device::UniqueIdentifier()) return;
        pm->GetCurrentTime();
        pm->SaveJsonToPlayfabOptimized();
    });
}

void GameManager::CheckCanAccess() {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) return;
    pm->GetUserReadOnlyData([](bool) {
        GameManager* hub = GameManager::instance;
        if (!hub) return;
        if (!hub->bIsCanAccess || hub->bIsBan) hub->StartCoroutine(hub->CoAccessDenied(!hub->bIsCanAccess, hub->bIsBan));
    });
}

engine::Routine GameManager::CoAccessDenied(bool bDenied, bool bBanned) {
    // The player reads why before the game ends: it quits when the last notice is closed.
    std::shared_ptr<PopUpResult> denied, banned;
    if (bDenied) denied = PopUpText(true, Localized(*this, "데이터 업데이트로 인해 접속이 제한됩니다."), 0, "");
    if (bBanned)
        banned = PopUpText(true,
                           engine::Format(Localized(*this, "계정 이용이 제한되었습니다. 문의 : {0}"),
                                     engine::Config::GetString("SupportEmail")),
                           0, "");
    co_await engine::WaitWhile([d = denied.get(), b = banned.get()] {
        return (d && d->bIsActivated) || (b && b->bIsActivated);
    });
    engine::Log::Info("access refused: quitting");
    QuitApp();
}

void GameManager::CheckDuplicateLogin(std::function<void(bool)> onComplete) {
    bIsFinishCheckDuplicate = false;
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        if (onComplete) onComplete(false);
        return;
    }
    pm->GetDeivceID([onComplete](bool complete) {
        GameManager* hub = GameManager::instance;
        PlayfabManager* pm = PlayfabManager::instance;
        if (!hub || !pm) {
            if (onComplete) onComplete(false);
            return;
        }
        // An empty stored id is no binding: answered as not read.
        if (!complete || !pm->strServerDeviceId || pm->strServerDeviceId->empty()) {
            hub->bIsFinishCheckDuplicate = true;
            if (onComplete) onComplete(false);
            return;
        }
        hub->bIsFinishCheckDuplicate = true;
        if (onComplete) onComplete(true);
        if (*pm->strServerDeviceId != engine::Device::UniqueIdentifier()) hub->DuplicateLogin();
    });
}

void GameManager::DuplicateLogin() {
    bIsDuplicate = true;
    // One notice however many checks find the other device.
    if (bIsDuplicateNoticeShown) return;
    bIsDuplicateNoticeShown = true;
    StartCoroutine(CoDuplicateLogin());
}

engine::Routine GameManager::CoDuplicateLogin() {
    auto popUp = PopUpText(true, Localized(*this, "중복 로그인이 확인되었습니다.로그아웃합니다."), 0, "");
    engine::Time::SetTimeScale(0);
    const engine::WaitUntil closed = PopUpClosed(popUp.get());
    co_await closed;
    QuitApp();
}

