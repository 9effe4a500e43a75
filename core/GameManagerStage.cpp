// Stage start and the way back to the home screen.
#include "backend/PlayfabManager.h"
#include "battle/Player.h"
#include "battle/PlayerShield.h"
#include "battle/StageInfoUI.h"
#include "battle/StageScene.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "pets/PetIdleMovement.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PlayerLevelUp.h"
#include "content/DailyAttendanceUI.h"
#include "content/MissionRewardUI.h"
#include "data/GlobalInt.h"
#include "core/PoolManager.h"
#include "core/StageRoadCalls.h"
#include "core/UISound.h"
#include "engine/assets/LocaleTable.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/Selectable.h"

namespace {
void PlayBgm(AudioManager::Bgm bgm) {
    if (AudioManager::instance) AudioManager::instance->PlayBgm(bgm);
}
void StopBgm() {
    if (AudioManager::instance) AudioManager::instance->StopBgm();
}
// Both overloads accept null, so a scene field that was not filled in skips its step and the steps
// after it still run.
void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Switches the whole object the component sits on, children included, not just the component.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// The server time arrives in a callback, so the hub is looked up again when it comes and nothing
// happens if it is gone. Energy is brought up to that time before the recovery is started again.
void stage_road::RestartEnergyRecovery(GameManager&) {
    if (!PlayfabManager::instance) return;
    PlayfabManager::instance->GetServerTime([](engine::DateTime serverTime) {
        GameManager* hub = GameManager::instance;
        if (!hub) return;
        hub->RecoverEnergy(serverTime);
        hub->StartEnergyRecovery();
    });
}

void stage_road::SetRanking(GameManager&) {
    if (PlayfabManager::instance) PlayfabManager::instance->SetRanking();
}

// The stamp is written when the answer arrives, not when this returns; until then the old value
// stands.
void stage_road::StampIdleRewardStart(GameManager&) {
    if (!PlayfabManager::instance) return;
    PlayfabManager::instance->GetServerTime([](engine::DateTime serverTime) {
        if (GameManager::instance) GameManager::instance->timeLastIdleRewardTime = serverTime;
    });
}

void GameManager::ShowStageInfo() {
    if (!stageInfoUI) {
        engine::Log::Error("GameManager.ShowStageInfo: no stage information window in the scene");
        return;
    }
    // The pet flag is tested before the equipment flag, the same order as in CoStartStageStart and
    // CoStageClear, so the window, the wave loop and the result agree. Daily dungeons take the
    // last branch with normal stages.
    if (bIsSpecialPetDungeon) stageInfoUI->Show_SpecialPet();
    else if (bIsSpecialEquipmentDungeon) stageInfoUI->Show_SpecialEquipment();
    else stageInfoUI->Show();
}

void GameManager::PushStartStage() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Between them the flags cover the loading wait, the fight and the change back to the home
    // screen. A second press in any of these would start a second wave loop on the same counters.
    if (bIsStageStarting || bIsStageStart || bIsSceneChange) {
        engine::Log::Info("GameManager.PushStartStage: a stage is already starting or running");
        return;
    }
    // Raised before the coroutine is started, so there is no gap in which another press gets
    // through.
    bIsStageStarting = true;
    StartCoroutine(CoStartStageStart());
}

engine::Routine GameManager::CoStartStageStart() {
    StopBgm();
    ShowGameLoading();
    if (stageInfoUI) stageInfoUI->Hide();
    if (missionRewardUI && missionRewardUI->IsShown()) missionRewardUI->Hide();
    co_await waitSecondsOne;
    HideGameLoading();

    // Energy does not recover during a stage. The flag is cleared by hand because a stopped
    // coroutine cannot do it; ReturnToMain starts the recovery again.
    if (coEnergyRecoveryCoroutine) StopCoroutine(coEnergyRecoveryCoroutine);
    bIsEnergyRecoveryCoroutineRunning = false;
    PlayBgm(AudioManager::Bgm::Battle1);

    // The handle is kept so that CoReturnToMain can stop the loop. The loop waits two seconds
    // before its first spawn, and nothing below waits, so the battle screen is up before any
    // monster comes.
    if (bIsSpecialPetDungeon) coSpecialPetStageCoroutine = StartCoroutine(CoSpecialPetStageCoroutine());
    else if (bIsSpecialEquipmentDungeon) coSpecialEquipmentStageCoroutine = StartCoroutine(CoSpecialEquipmentStageCoroutine());
    else coStageCoroutine = StartCoroutine(CoStageCoroutine());

    if (player) player->FightSetting();
    if (stageScene) stageScene->HideWindow();
    // Home windows open behind the stage select (the last stage's account level-up, a new day's
    // attendance and its reward) have paid what they show; left open they would lie over the
    // fight and cover its level-up cards. The attendance board closes only once its reward
    // window has, so that one goes first, before the loading wait.
    if (playerLevelUp && playerLevelUp->IsShown()) playerLevelUp->Hide();
    if (dailyAttendanceUI && dailyAttendanceUI->IsShown()) dailyAttendanceUI->Hide();
    SetActive(objectMainCanvas, false);
    for (PetIdleMovement* pet : petIdleMovements)
        if (pet) pet->StopIdle();
    // The home pets walk in the world, so the home layers alone do not hide them.
    if (transformIdlePetContents) SetActive(transformIdlePetContents->gameObject(), false);
    SetActive(objectHomeCanvas, false);
    SetActive(objectBattleCanvas, true);
    ShowBattleBodies(true);
    SetActive(buttonPause, true);
    SetActive(buttonGameSpeed, true);
    // Must follow the line that shows the button: during the opening tutorial the fight cannot be
    // paused.
    if (nTutorialTalkIndex == static_cast<int>(TutorialLevel::Start)) SetActive(buttonPause, false);
    // Lowered last, so PushStartStage refuses presses through the whole loading wait and the
    // change of screens.
    bIsStageStarting = false;
}

// The hero and his shield stand in the world under the home layers; they show only in a stage.
void GameManager::ShowBattleBodies(bool on) {
    if (!player) return;
    // Only the child named "Body" is switched; the player's own object stays active.
    if (engine::Transform* body = player->transform()->Find("Body")) SetActive(body->gameObject(), on);
    if (player->playerShield && player->playerShield->transformShieldContents)
        SetActive(player->playerShield->transformShieldContents->gameObject(), on);
}

// Undoes the screen changes of CoStartStageStart. The pets' parent is shown again here, but their
// StopIdle is not undone; both callers run SetMainIdlePet right afterwards.
void GameManager::ShowHomeScreen() {
    // The battle screen's buttons would stay pressable behind the home screen.
    SetActive(objectBattleCanvas, false);
    ShowBattleBodies(false);
    SetActive(objectMainCanvas, true);
    SetActive(objectHomeCanvas, true);
    if (transformIdlePetContents) SetActive(transformIdlePetContents->gameObject(), true);
}

void GameManager::ReturnToMain() {
    if (bIsSceneChange) return;
    // Opens the skills whose level the player has reached. Flags are only raised here, so a skill
    // that is already open stays open. The index is held within both lists, which may differ in
    // length.
    for (size_t i = 0; i < bIsOpenSkill.size() && i < GlobalInt::nSkillOpenLevel.size(); ++i)
        if (!bIsOpenSkill[i] && nPlayerLevel >= GlobalInt::nSkillOpenLevel[i]) bIsOpenSkill[i] = true;
    StartCoroutine(CoReturnToMain());
    stage_road::RestartEnergyRecovery(*this);
}

engine::Routine GameManager::CoReturnToMain() {
    // Raised before the wait, so neither a second return nor a stage start can run into this one.
    bIsSceneChange = true;
    bIsStageStart = false;
    // Any of the three loops may have been the one running, so each handle that is set gets
    // stopped. This comes before the pool is hidden, or a loop could still spawn into the cleared
    // field.
    if (coStageCoroutine) StopCoroutine(coStageCoroutine);
    if (coSpecialPetStageCoroutine) StopCoroutine(coSpecialPetStageCoroutine);
    if (coSpecialEquipmentStageCoroutine) StopCoroutine(coSpecialEquipmentStageCoroutine);
    if (poolManager) poolManager->HideAll();
    SetActive(objectLoading, true);
    UpdatePlayerInfo();
    // Takes back the game speed that the wave loop set, which would otherwise carry over to the
    // home screen.
    engine::Time::SetTimeScale(1);
    StopBgm();
    co_await waitSecondsOne;

    SetActive(objectLoading, false);
    SetActive(buttonPause, false);
    SetActive(buttonGameSpeed, false);
    PlayBgm(AudioManager::Bgm::Main1);
    ShowHomeScreen();
    SetMainIdlePet();
    UpdateCurrencyUI();
    // At this tutorial step the tutorial takes the place of the stage select.
    if (nTutorialTalkIndex == static_cast<int>(TutorialLevel::PetInformation) && tutorialManager) tutorialManager->ShowTutorial();
    else if (stageScene) stageScene->Show();
    bIsSceneChange = false;
    CheckNextDay();
    // Locked first, then unlocked once nPlayerMaxStage is 5 or more, the same value at which
    // CoStageClear stamps the start of the idle reward.
    SetActive(objectIdleRewardLock, true);
    if (nPlayerMaxStage > 4) SetActive(objectIdleRewardLock, false);
    UpdateData();
}

void GameManager::StartMain() {
    if (bIsSceneChange) return;
    StartCoroutine(CoStartMain());
}

engine::Routine GameManager::CoStartMain() {
    bIsSceneChange = true;
    bIsStageStart = false;
    CheckNextDay();
    SetActive(objectLoading, true);
    engine::Time::SetTimeScale(1);
    co_await waitSecondsOne;

    PlayBgm(AudioManager::Bgm::Main1);
    SetActive(objectLoading, false);
    UpdatePlayerInfo();
    ShowHomeScreen();
    SetMainIdlePet();
    // A blank stamp with enough progress means the idle reward never got its start time, so it
    // starts counting from now. An existing stamp is kept, or time already gathered would be lost.
    if (nPlayerMaxStage > 4 && timeLastIdleRewardTime == engine::DateTime()) stage_road::StampIdleRewardStart(*this);
    stage_road::RestartEnergyRecovery(*this);
    SetActive(objectIdleRewardLock, true);
    if (nPlayerMaxStage > 4) SetActive(objectIdleRewardLock, false);
    UpdateCurrencyUI();
    bIsSceneChange = false;
}
