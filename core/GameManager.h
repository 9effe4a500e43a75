#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CoreEnums.h"
#include "core/PopUpResult.h"
#include "core/WindowQueue.h"
#include "engine/assets/LocaleTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "engine/text/DateTime.h"
#include "data/ItemEnums.h"
#include "data/PetDataInfo.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class Slider;
class Text;
class Image;
}  // namespace engine

class Inventory;
class RuneInventory;
class Player;
class StageDatabase;
class PoolManager;
class FloatingText;
class EquipmentItemDetailUI;
struct PaidChange;
class PetInformationUI;
class TutorialManager;
class AdsManager;
class NoticeUI;
class Login;
class PetIdleMovement;
class PopupPoolManager;
class PlayPause;
class SettingUI;
class EquipmentUI;
class UpgradeUI;
class SkillUpgradeUI;
class PetListUI;
class PetDrawUI;
class ShopUI;
class StageScene;
class SelectRuneInfo;
class MissionUI;
class MissionRewardUI;
class DailyAttendanceUI;
class IdleRewardUI;
class BattlePassUI;
class MailBoxUI;
class RouletteUI;
class StageResultUI;
class PetTamingUI;
class PlayerLevelUp;
class StageInfoUI;
class VictoryAndFailUI;
class UserData;
struct PlayerEquipUpgradeEffect;
struct PlayerShieldUpgradeEffect;

// The hub: one component of the main scene holding the player's whole state in memory, the links
// to every manager and window of the scene and the main screen's widgets. Other code reaches it
// as GameManager::instance and reads and writes the fields directly.
//
// Scene references are set by the builders (apps/game/Scenes.cpp, BuildHomeScreen in
// core/HomeScreen.h and each window's Build function; windows follow core/UIWindow.h) before the
// hub's object is switched on, so Awake finds them. A field left null means that window is
// not part of the scene yet: every use checks for it.
//
// The methods live in files by topic: core/GameManager.cpp (creation, start, per frame),
// GameManagerUserData.cpp (applying a loaded record), GameManagerLevel.cpp (account level),
// GameManagerGrants.cpp (pets and items), GameManagerButtons.cpp (main-screen buttons, game
// speed, home pets), GameManagerEndStates.cpp (end states, loading screens). The save road,
// currencies, energy and the daily reset, and the stage flow add their own files.
class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
public:
    GameManager();
    ~GameManager() override;
    GameManager(const GameManager&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Links to managers and services ----
    Inventory* inventory = nullptr;         // on the hub's own object
    RuneInventory* runeinventory = nullptr;  // on the hub's own object
    StageDatabase* stageDatabase = nullptr;
    PoolManager* poolManager = nullptr;
    FloatingText* floatingText = nullptr;
    Player* player = nullptr;
    EquipmentItemDetailUI* equipItemDetailUI = nullptr;
    PetInformationUI* petInformationUI = nullptr;
    engine::Text* textPlayerName = nullptr;
    int nLanguageIndex = 0;  // 0 English, 1 Japanese, 2 Korean
    TutorialManager* tutorialManager = nullptr;
    AdsManager* adManager = nullptr;
    NoticeUI* noticeUI = nullptr;
    engine::Locale currentLocale = engine::Locale::English;
    Login* loginUI = nullptr;

    // ---- Main-screen widgets ----
    engine::GameObject* objectMainCanvas = nullptr;
    engine::GameObject* objectHomeCanvas = nullptr;
    engine::Text* textPlayerLevel = nullptr;
    engine::Text* textPlayerCurExp = nullptr;
    engine::Slider* sliderPlayerExp = nullptr;
    engine::Text* textCurEnergy = nullptr;
    engine::Text* textCurPetExp = nullptr;
    engine::Text* textCurPoint = nullptr;
    engine::Text* textCurGold = nullptr;
    engine::Text* textOwedGrants = nullptr;  // "지급 대기 중인 보상" while rewards wait for the back end
    engine::Text* textLeftRecoveryTime = nullptr;
    engine::Button* buttonAddPlayerEnergy = nullptr;
    engine::Transform* transformIdlePetContents = nullptr;
    std::vector<PetIdleMovement*> petIdleMovements;  // found under transformIdlePetContents
    PopupPoolManager* popupPoolManager = nullptr;
    engine::Button* buttonPause = nullptr;
    PlayPause* playPause = nullptr;
    SettingUI* settingUI = nullptr;
    engine::Button* buttonSetting = nullptr;  // bound to PushSetting by the scene
    engine::Button* buttonEquipment = nullptr;
    EquipmentUI* equipmentUI = nullptr;
    engine::Button* buttonUpgrade = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    engine::Button* buttonPlayerSkillUpgrade = nullptr;
    SkillUpgradeUI* skillUpgradeUI = nullptr;
    engine::Button* buttonPetList = nullptr;
    PetListUI* petListUI = nullptr;
    engine::Button* buttonPetSummon = nullptr;
    PetDrawUI* petDrawUI = nullptr;
    int nAddedMileage = 0;  // from surplus pet copies since a caller last set it to 0
    engine::Button* buttonShop = nullptr;
    ShopUI* shopUI = nullptr;
    StageScene* stageScene = nullptr;
    SelectRuneInfo* selectRuneInfo = nullptr;
    engine::Button* buttonMission = nullptr;
    MissionUI* missionUI = nullptr;
    MissionRewardUI* missionRewardUI = nullptr;
    engine::Button* buttonAttendance = nullptr;
    DailyAttendanceUI* dailyAttendanceUI = nullptr;
    engine::Button* buttonIdleReward = nullptr;
    IdleRewardUI* idleRewardUI = nullptr;
    engine::Button* buttonBattlePass = nullptr;
    BattlePassUI* battlePassUI = nullptr;
    engine::Button* buttonMailBox = nullptr;
    MailBoxUI* mailBoxUI = nullptr;
    engine::Button* buttonLuckyRoulette = nullptr;
    RouletteUI* rouletteUI = nullptr;

    // ---- Battlefield widgets and stage windows ----
    engine::GameObject* objectStageSelectButton = nullptr;
    engine::GameObject* objectBattleCanvas = nullptr;  // the battle screen: shown only while a stage runs
    engine::Image* imageStageBG = nullptr;
    engine::Text* textStageName = nullptr;
    engine::Transform* transformMonsterSpawn = nullptr;
    std::vector<engine::Transform*> transformMonsterSpawnPos;  // the node itself, then below it
    engine::GameObject* objectBossWarning = nullptr;
    StageResultUI* stageResultUI = nullptr;
    PetTamingUI* petTamingUI = nullptr;
    PlayerLevelUp* playerLevelUp = nullptr;
    // The level-up window, the reward pop-up and the tutorial's talk open one at a time.
    WindowQueue windowQueue;
    engine::GameObject* objectLoading = nullptr;
    StageInfoUI* stageInfoUI = nullptr;
    engine::Button* buttonGameSpeed = nullptr;
    engine::Text* textGameSpeed = nullptr;
    VictoryAndFailUI* victoryAndFailUI = nullptr;
    engine::GameObject* objectIdleRewardLock = nullptr;
    engine::GameObject* objectServerLoading = nullptr;
    engine::Text* textTip = nullptr;

    // ---- Routine handles and their guards ----
    // Empty until the stage start and the energy recount start them.
    engine::RoutineHandle coStageCoroutine;
    engine::RoutineHandle coSpecialPetStageCoroutine;
    engine::RoutineHandle coSpecialEquipmentStageCoroutine;
    engine::RoutineHandle coEnergyRecoveryCoroutine;
    bool bIsEnergyRecoveryCoroutineRunning = false;
    bool bIsCheckingNextDay = false;

    // ---- Stage-run state ----
    bool bIsSceneChange = false;
    bool bIsStageStart = false;
    int nCurWave = 0;
    bool bIsKillBoss = false;
    int nRequiredHuntMonsterCount = 0;
    int nCurRequiredHuntMonsterCount = 0;
    bool bIsSkillReroll = false;
    bool bIsDailyDungeon = false;
    bool bIsSpecialPetDungeon = false;
    bool bIsSpecialEquipmentDungeon = false;
    int nGameSpeed = 1;  // 1, 2 or 3

    // ---- Limits and tables ----
    int nDailyDungeonMaxLevel = 20;
    int nSpecialEquipmentStageMaxLevel = 8;
    int nMaxEnergy = 50;
    int nPetMaxLevel = 200;
    std::vector<int> nNeedExpPet;     // nPetMaxLevel entries; index = level - 1
    std::vector<int> nNeedExpPlayer;  // nPlayerMaxLevel entries; index = level - 1
    int nPlayerMaxLevel = 100;
    int nMaxShieldLevel = 105;
    int nRecoveryTime = 300;  // seconds per energy point
    int nWeeklyRestriction = 3;
    int nBattlePassExpDailyLimit = 100;

    // ---- Currencies: the on-screen copy of the back-end balances ----
    int nCurEnergy = 0;
    int nCurPetExp = 0;
    int nCurPoint = 0;
    int nCurGold = 0;
    int nCurUpgradeStone = 0;
    int nCurSkillUpgradeStone = 0;
    int nCurShieldUpgradeStone = 0;
    int nCurMileage = 0;

    // ---- Account, skills and sound ----
    int nPlayerLevel = 1;
    int nCurPlayerExp = 0;
    float fBGMScale = 1.0f;  // stored setting "fBgm"
    float fSFXScale = 1.0f;  // stored setting "fSfx"
    std::vector<bool> bIsOpenSkill;     // one per hero skill, index = PlayerSkillType
    std::vector<int> nPlayerSkillLevel;  // one per hero skill

    // ---- Pets ----
    std::vector<PetDataInfo> petDataInfoList;  // one per row of PetDatabase::petList, same index
    std::vector<int> nSelectSummonPetListIndex = std::vector<int>(5, -1);  // pet index per summon slot
    int nCurPlayerPetDrawCount = 0;
    PetType eLegendPet = PetType::BrownBear;

    // ---- Missions ----
    std::vector<bool> bIsClearMission;  // one per mission
    std::vector<int> nCurMissionCount;  // one per mission, index = MissionType
    std::vector<bool> bIsOpenBox = std::vector<bool>(4, false);
    int nCurMissionScore = 0;

    // ---- Stage progress ----
    int nCurSelectStage = 0;
    std::vector<bool> bIsReceiveStageReward;     // one per normal stage
    std::vector<bool> bIsCanReceiveStageReward;  // one per normal stage
    std::vector<int> nDailyDungeonClearLevel;    // one per daily dungeon, from 1
    std::vector<int> nDailyDungeonCurSelectLevel;
    bool bIsDailyDungeonClear = false;
    int nPlayerMaxStage = 0;  // normal stages cleared = index of the next one
    int nCurSelectDailyStage = 0;
    int nSpecialEquipmentClearLevel = 0;
    int nCurSelectSpecialEquipmentLevel = 0;

    // ---- Daily and weekly counters ----
    int nEnergyRecoveryCount = 0;
    int nAttendanceDay = 0;
    bool bIsCanAttendance = true;
    bool bIsCanFreeRuneDraw = true;
    bool bIsCanFreeGold = true;
    bool bIsCanFreeRoulette = true;
    int nStageSweepCountLeft = 5;
    int nDailyRouletteCount = 10;
    std::vector<int> nWeeklyPurchaseRestrictions = std::vector<int>(12, 0);

    // ---- Tutorial ----
    int nTutorialTalkIndex = 0;

    // ---- Login identifiers ----
    std::string strLoginId;
    std::string strMasterId;
    std::string strDeviceId;
    std::string strEntityId;
    std::string strEntityType;
    std::string strUserName;

    // ---- Login and connection flags ----
    bool bIsLogin = false;
    bool bIsConnect = true;
    bool bIsTryingReconnect = false;
    bool bIsFinishCheckDuplicate = false;
    bool bIsFinishLoad = false;
    bool bIsDuplicate = false;
    bool bIsFinishInit = false;
    bool bIsCanAccess = false;
    bool bIsBan = false;

    // ---- Dates (the smallest date means never) ----
    engine::DateTime timeGameDate;
    engine::DateTime timeGameDateNextMonday;
    engine::DateTime timeLastUpdate;
    engine::DateTime timeLastIdleRewardTime;

    // ---- Energy timer ----
    float fEnergyRecoveryTimer = 0.0f;

    // ---- Battle pass ----
    int nBattlePassRemainingDays = 30;
    engine::DateTime timeBattlePassRemainingDays;
    int nBattlePassScore = 0;
    std::vector<bool> bIsGetBattlePassReward_Normal = std::vector<bool>(10, false);
    std::vector<bool> bIsGetBattlePassReward_Premium = std::vector<bool>(20, false);
    int nDailyBattlePassExp = 0;

    // ---- Shared waits ----
    const engine::WaitForSeconds waitSecondsOneHalf{1.5f};
    const engine::WaitForSecondsRealtime waitSecondsOne{1.0f};
    const engine::WaitForSecondsRealtime waitSecondsTwo{2.0f};
    const engine::WaitForSeconds waitSecondsTwo_Monster{2.0f};
    const engine::WaitForSecondsRealtime waitSecondsThree{2.0f};  // 2 s, as the game has always waited
    const engine::WaitForSeconds waitSecondsThree_Monster{2.0f};
    const engine::WaitForSeconds waitSecondsZeroDotOne{0.1f};
    const engine::WaitForSeconds waitSecondsZeroDotTwo{0.2f};
    const engine::WaitForSeconds waitSecondsZeroDotThree{0.3f};
    const engine::WaitForSeconds waitSecondsZeroDotFive{0.5f};
    const engine::WaitForSeconds waitSecondsZeroDotSeven{0.7f};
    const engine::WaitForSeconds waitSecondsZeroDotZeroThree{0.03f};
    const engine::WaitForFixedUpdate waitForFixedUpdate{};

    // ---- Touch and screen ----
    float fTouchCoolDown = 0.2f;
    int previousWidth = 0;
    int previousHeight = 0;

    // ======== Start-up, per frame and the loaded record (GameManager.cpp, GameManagerUserData.cpp) ========
    // The render resolution and the camera's letterbox from the current screen size.
    void SetResolution();
    static int GCD(int a, int b);
    // The render height for a width of 2340 and the camera's normalised viewport (bars beside or
    // above and below the reference aspect 2.108108). Not valid for a window without area.
    struct Resolution {
        bool valid = false;
        int renderHeight = 0;
        engine::Rect viewport{0, 0, 1, 1};
    };
    static Resolution ComputeResolution(int w, int h);
    // Stage progress and the legend-pet boss; the stage tables call it when they start.
    void InitStageData();
    // Applies a loaded record. Scalars outside their ranges are clamped and arrays padded or cut
    // to their start-up sizes, each repair logged, so that no later index can leave an array.
    void SetUserData(const UserData& userData);
    void OpenAllPetTest();

    // ======== Account level (GameManagerLevel.cpp) ========
    void AddPlayerExp(int nExp);
    void LevelUp();
    int GetPlayerLevel() const { return nPlayerLevel; }
    int GetPlayerLevelMaxExp() const;
    int GetCurPlayerExp() const { return nCurPlayerExp; }
    void UpdatePlayerInfo();

    // ======== Upgrade effects of the hero's levels ========
    std::array<PlayerEquipUpgradeEffect, 6> CalculationForUpgradeValue(bool bIsNextLevel) const;
    PlayerShieldUpgradeEffect CalculationForShieldUpgradeValue(bool bIsNextLevel) const;

    // ======== Grants (GameManagerGrants.cpp) ========
    void AddPet(PetType eType);
    bool CheckPetDrawCount();
    // True when the inventory took the item: a full inventory or an unknown row answers false,
    // so a caller shows only what was added.
    [[nodiscard]] bool AddEquipItem(int nItemId, ItemRating eRating, int nCount);
    [[nodiscard]] bool AddItem(int nItemID, int nItemCount);
    Inventory* GetInventory() const { return inventory; }
    RuneInventory* GetRuneInventory() const { return runeinventory; }
    ItemRating GetRandomItemRating(ItemRating eRating) const;

    // ======== Main-screen buttons, game speed, home pets (GameManagerButtons.cpp) ========
    // True (and re-armed to fCoolDown seconds) when the previous cool-down has run out. Windows
    // ask through AcceptTouch (core/UIWindow.h).
    bool CheckCanTouch(float fCoolDown);
    void PushEquipment();
    void PushUpgrade();
    void PushSkillUpgrade();
    void PushPetList();
    void PushPetDraw();
    void PushShop();
    void PushStageSelect();
    void PushMission();
    void PushAttendance();
    void PushIdleReward();
    void PushBattlePass();
    void PushMailBox();
    void PushRoulette();
    void PushPause();
    void PushSetting();
    void PushGameSpeed();
    // The time scale of nGameSpeed inside a stage, 1 outside; 0 while a window holds the pause.
    void SetGameTimeScale();
    // Windows that stop the fight while they are shown (the in-stage level-up choice, the pause
    // panel, the tutorial, taming) take the pause when they open and give it back when they close.
    // Time runs again, at the game speed, only when the last one has given it back.
    void TakePause();
    void GivePause();
    int PauseCount() const { return nPauseCount_; }
    // While logged in: the owned pets, a random few, wander on the home screen.
    void SetMainIdlePet();
    // The placing itself, without the login gate (the start of the game before the login road).
    void PlaceIdlePets();
    static std::vector<PetType> GetRandomPetsFromList(const std::vector<PetType>& petList, int count);
    static int GetMinIndex(const std::vector<int>& array);
    static std::string CreateRandomCode(int numLength);

    // ======== Pop-ups (GameManager.cpp) ========
    // Shows a pooled pop-up and answers this use's own result: callers that ask a question wait
    // until result->bIsActivated is false and then read result->GetResult(). Without a pop-up
    // pool the request goes to popUpHandler (tests install one) or the log, and comes back closed.
    std::shared_ptr<PopUpResult> PopUpText(bool bIsOk, const std::string& strText, int nValue,
                                           const std::string& strIcon);
    std::function<void(bool, const std::string&, int, const std::string&)> popUpHandler;

    // ======== End states and loading screens (GameManagerEndStates.cpp) ========
    void ServerCheckState();
    void QuitGame();  // starts CoQuitGame
    // The back-end client passes the name of its last error and of the step that ran.
    void RecommendRestart(const std::string& strCurError = "", const std::string& strCurStep = "");
    void DiffAppVersion();  // its pop-up leads to the store page of the config key "StoreUrl"
    void Logout();
    engine::Routine CoServerCheckState();
    engine::Routine CoQuitGame();
    engine::Routine CoRestart(std::string strCurError, std::string strCurStep);
    engine::Routine CoDiffAppVersion();
    engine::Routine CoLogout();
    // The server-busy overlay counts the requests that showed it and hides with the last reply.
    void ShowServerLoading();
    void HideServerLoading();
    int ServerLoadingCount() const { return nServerLoadingCount_; }
    void ShowGameLoading();
    void HideGameLoading();
    // The app's quit; tests install their own to see it happen.
    std::function<void()> quitHandler;

    // ======== Save road and currencies (the account road fills them in) ========
    void UpdateData();
    void AddCurrency(CurrencyType currencyType, int nAmount);
    void UpdateCurrencyUI();

    // ======== Account road: currencies, energy, resets, account checks, connection ========
    // (GameManagerCurrency.cpp, GameManagerEnergy.cpp, GameManagerReset.cpp,
    // GameManagerAccount.cpp, GameManagerConnection.cpp)
    //
    // Currencies. The cached balance changes only when the back end confirms; every completion is
    // called exactly once. AddCurrency's retries reuse one idempotency id, so a grant is paid once.
    void AddCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete);
    // The same under the caller's idempotency id: a grant sent again under that id (after a lost
    // reply, a failed step after it or a restart) is answered as done and paid once. The back end
    // does not tell a repeat apart, so a caller that may repeat re-reads the balances after.
    void AddCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete,
                     std::string idempotencyId);
    // Spends: onComplete(true) when the back end took the amount, onComplete(false) on any failure
    // (a short balance, told by the back end, also shows the currency's shortage pop-up).
    void SubCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete);
    void SubCurrencyWithoutGetCurrency(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete);
    // The same, telling a short balance (its pop-up shown) from a failure; bReadFirst reads the
    // balances before the spending, as SubCurrency does.
    enum class Spending { Spent, Short, Failed };
    // A non-empty idempotency id makes the spending safe to send again (the back end answers a
    // repeated id without spending twice).
    void SpendCurrency(CurrencyType currencyType, int nAmount, bool bReadFirst, std::function<void(Spending)> onComplete,
                       std::string idempotencyId = "");
    // AddCurrency under the caller's idempotency id, so that sending it again never pays twice.
    void AddCurrencyOnce(CurrencyType currencyType, int nAmount, std::string idempotencyId, std::function<void(bool)> onComplete);
    // Gives back a spending that bought nothing (a later charge of the same purchase was refused):
    // the amount returns through AddCurrency and no longer counts toward the spending missions.
    void GiveBackSpending(CurrencyType currencyType, int nAmount, std::function<void(bool)> onComplete);
    // A reward the game owes (a result's currency rows, a level-up's reward, Double Rewards): kept
    // and sent again until the back end confirms it (PlayfabManager::GrantOwed); with no back end,
    // AddCurrency. `idempotencyId`: an earlier try's id of the same grant (empty: a new grant).
    void GrantOwed(CurrencyType currencyType, int nAmount, std::string idempotencyId = {});
    // Shows on the home screen that `count` rewards wait for the back end (none: hidden).
    void ShowOwedGrants(int count);
    static const char* ShortageMessage(CurrencyType currencyType);
    int* CachedBalance(CurrencyType currencyType);
    // Paid changes kept on the device (GameManagerPaidChanges.cpp). Charges (a pet's change) or
    // pays (a sale) what `change` says under a new idempotency id, kept on the device until the
    // answer is in: onComplete(true) once the back end confirmed, and the caller then gives what
    // was paid for (ApplyPaidChange) and saves before it returns. A short balance shows the
    // shortage pop-up. On the hub alone (no back end) a payment is only on screen, a charge fails.
    void SendPaidChange(PaidChange change, std::function<void(bool)> onComplete);
    // What a confirmed change pays for: the levels or growth rates, or the sold runes or items gone.
    void ApplyPaidChange(const PaidChange& change);
    // After the login: this account's changes whose answer the game never saw are sent again under
    // their ids (carried out once in all), then given and saved.
    void ResumePaidChanges();
    // Energy.
    engine::Routine EnergyRecoveryCoroutine();
    void StartEnergyRecovery();
    void RecoverEnergy(engine::DateTime serverTime);
    void RecoverEnergyInRealTime();
    void UpdateEnergyRecoveryTime();
    void PushAddPlayerEnergy();
    engine::Routine CoAddPlayerEnergy();
    static int EnergyPrice(int nRecoveryCount);
    // Daily and weekly reset.
    void CheckNextDay();
    engine::Routine CoCheckNextDay();
    // The resets the server date calls for, against the dates of the last check (applied at once).
    void RunDateResets(engine::DateTime serverTime);
    static engine::DateTime NextMonday(engine::DateTime day);
    // The window driver tells the hub when the app goes to (true) or comes back from the background.
    void OnApplicationPause(bool bIsPaused) override;
    // Account checks and the save road.
    engine::Routine CoUpdateData();
    void UpdateDataImmediately();
    void CheckCanAccess();
    engine::Routine CoAccessDenied(bool bDenied, bool bBanned);
    // onComplete exactly once: true when the binding was read (compare the ids before acting).
    void CheckDuplicateLogin(std::function<void(bool)> onComplete);
    void DuplicateLogin();
    engine::Routine CoDuplicateLogin();
    bool bIsDuplicateNoticeShown = false;
    // Connection guard. "Connected" means the back end answers.
    bool CheckConnectInternet();
    engine::Routine CoConnectInternet();
    void ReConnect();
    engine::Routine CoReConnect();
    void DisconnectInternet();
    void CheckPing();
    bool bIsQuitNoticeShown = false;  // the no-connection quit notice is open

    // ======== Stage flow: start and return, the wave loop, clear, failure and sweep ========
    // (core/GameManagerStage.cpp, GameManagerStageLoop.cpp, GameManagerStageClear.cpp)
    // Opens the stage information window of the selected kind of battle.
    void ShowStageInfo();
    // Starts the selected stage. A second call while a start runs or a stage is on is ignored
    // (a double tap must not start two stage routines).
    void PushStartStage();
    void ReturnToMain();
    void StartMain();
    // The home screen's layers and pets on, the battle screen, the hero and the shield off.
    void ShowHomeScreen();
    void ShowBattleBodies(bool on);
    engine::Routine CoStartStageStart();
    engine::Routine CoReturnToMain();
    engine::Routine CoStartMain();
    // The wave loop of a normal stage or a daily dungeon.
    engine::Routine CoStageCoroutine();
    // The two special dungeons' wave loops.
    engine::Routine CoSpecialPetStageCoroutine();
    engine::Routine CoSpecialEquipmentStageCoroutine();
    // The one wave loop behind all three; the kind picks the row, levels, experience and waits.
    enum class WaveLoopKind { Stage, PetDungeon, EquipmentDungeon };
    engine::Routine CoWaveLoop(WaveLoopKind kind);
    // One kill; the kill that reaches the quota ends the stage as won or lost, decided from the
    // state at that kill.
    void AddHuntCount(bool bIsBoss);
    // The broken shield's report, after the defeat banner: ends the stage as lost.
    void DefenceFailed();
    // The one end of a stage. Starting it again for the same stage is ignored, so a reflected
    // kill and a shield break in one hit cannot end (and pay) a stage twice.
    engine::Routine CoStageClear();
    // The sweep of nCurSelectStage; run by the stage-select window that paid for it, so that
    // closing the window while the boss is offered stops it before the results.
    engine::Routine CoStageSweep();
    bool bIsStageStarting = false;  // a stage start is under way
    bool bIsStageEnded = false;     // the running stage's end has been decided
    bool bIsStageWon = false;       // how it ended
    // The stage-select window's stage strip and the information window never go past these.
    static constexpr int kLastStageIndex = 79;
    static constexpr int kLastSpecialEquipmentLevel = 7;

private:
    void WireButtons();
    void QuitApp();
    int nPauseCount_ = 0;
    int nServerLoadingCount_ = 0;
    bool bIsQuitting_ = false;
};
