/*
 * Sets up the hub in two stages, fits the camera to the window, and provides upgrade effects,
 * pop-ups and the shared pause. Awake writes the plain defaults first and publishes the hub after
 * them, so code that finds it through the instance sees them filled in; volumes, buttons and
 * experience tables follow. Start then sizes the skill, mission and pet arrays from the databases.
 * The stage arrays are sized by InitStageData, called either by the stage tables or by Start.
 * Update runs the touch cool-down, the window queue and the check for a changed window size.
 */
#include "core/GameManager.h"

#include <string>

#include "battle/Player.h"
#include "data/PlayerSkillDatabase.h"
#include "data/StageDatabase.h"
#include "data/MissionDatabase.h"
#include "data/ExperienceTables.h"
#include "data/PlaceholderArt.h"
#include "data/PlayerNotice.h"
#include "core/PopUpUI.h"
#include "data/UpgradeFormulas.h"
#include "engine/assets/SystemLanguage.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Slider.h"
#include "data/Inventory.h"
#include "data/RuneInventory.h"
#include "data/PetDatabase.h"
#include "pets/PetIdleMovement.h"

namespace {

constexpr float kReferenceAspect = 2.108108f;

}  // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

void GameManager::OnDestroy() { Withdraw(); }

void GameManager::Awake() {
    placeholderart::Install();
    // Tables and inventories tell the player through the published hub's pop-up.
    playernotice::Install([](const std::string& text) {
        // The hub is looked up on each call and not captured, so a notice sent before Publish or
        // without a hub answers false.
        if (!GameManager::instance) return false;
        GameManager::instance->PopUpText(true, text, 0, "");
        return true;
    });
    MissionDatabase::SetProgressSource([] {
        const GameManager* hub = GameManager::instance;
        if (!hub) return MissionProgress{};
        // These are pointers to the hub's own vectors, not copies, so what Start assigns later is
        // seen through them. They hold only as long as the hub lives.
        return MissionProgress{&hub->nCurMissionCount, &hub->bIsClearMission};
    });
    // A level-up window or reward pop-up waits while a message pop-up is open over everything.
    windowQueue.blocker = [this] {
        if (!popupPoolManager) return false;
        for (engine::GameObject* g : popupPoolManager->listPopUpPools)
            if (g && g->activeInHierarchy()) return true;
        return false;
    };
    // 1. Display: the engine runs at 60 frames a second without vertical sync.
    previousWidth = engine::Screen::width();
    // The size is stored before the first fit so that the first Update does not take it for a
    // change and fit again.
    previousHeight = engine::Screen::height();
    SetResolution();

    // 2. The inventories on the hub's own object.
    if (gameObject()) {
        if (!inventory) inventory = gameObject()->GetComponent<Inventory>();
        if (!runeinventory) runeinventory = gameObject()->GetComponent<RuneInventory>();
    }

    // 3. State defaults.
    nWeeklyPurchaseRestrictions.assign(12, 0);
    nWeeklyRestriction = 3;
    nPlayerLevel = 1;
    nCurPlayerExp = 0;
    bIsSceneChange = false;
    bIsDailyDungeonClear = false;
    nPlayerMaxStage = 0;
    nAttendanceDay = 0;
    bIsCanAttendance = bIsCanFreeRuneDraw = bIsCanFreeGold = bIsCanFreeRoulette = true;
    nStageSweepCountLeft = 5;
    nDailyRouletteCount = 10;
    nCurSelectStage = nPlayerMaxStage;
    nCurSelectDailyStage = nCurSelectSpecialEquipmentLevel = nEnergyRecoveryCount = 0;
    nTutorialTalkIndex = nSpecialEquipmentClearLevel = 0;
    nBattlePassRemainingDays = 30;

    // 4. Publish.
    Publish();

    // 5. Volumes, before the sound manager applies them.
    auto& settings = engine::Settings::Instance();
    fSFXScale = settings.GetFloat("fSfx", 1.0f);
    fBGMScale = settings.GetFloat("fBgm", 1.0f);
    engine::Log::Info("fSFXScale" + std::to_string(fSFXScale));
    engine::Log::Info("fBGMScale" + std::to_string(fBGMScale));

    // 6.
    bIsCheckingNextDay = false;
    eLegendPet = PetType::BrownBear;
    // Five summon slots, where -1 marks an empty one.
    nSelectSummonPetListIndex.assign(5, -1);
    nDailyDungeonMaxLevel = 20;
    nSpecialEquipmentStageMaxLevel = 8;

    // 7. The experience bar and the spawn points.
    if (sliderPlayerExp) {
        sliderPlayerExp->SetMinValue(0);
        sliderPlayerExp->SetMaxValue(1);
    }
    transformMonsterSpawnPos.clear();
    if (transformMonsterSpawn) {
        // Children are pushed last to first so that the first one is popped first. A node with
        // children A and B, where A holds A1, gives node, A, A1, B.
        std::vector<engine::Transform*> stack{transformMonsterSpawn};
        while (!stack.empty()) {  // depth first, in child order
            engine::Transform* t = stack.back();
            stack.pop_back();
            transformMonsterSpawnPos.push_back(t);
            for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
        }
    }

    // 8. Buttons.
    nGameSpeed = 1;
    WireButtons();

    // 10. Limits and the experience tables.
    nPlayerMaxLevel = 100;
    nPetMaxLevel = 200;
    nMaxShieldLevel = 105;
    // Both tables are built from the limits just above, so those have to be set first.
    nNeedExpPlayer = ExperienceTables::Build(nPlayerMaxLevel);
    nNeedExpPet = ExperienceTables::Build(nPetMaxLevel);
    std::string table;
    for (size_t i = 0; i < nNeedExpPlayer.size(); ++i)
        table += "Level " + std::to_string(i + 1) + " : " + std::to_string(nNeedExpPlayer[i]) + "\n";
    for (size_t i = 0; i < nNeedExpPet.size(); ++i)
        table += "Level " + std::to_string(i + 1) + " : " + std::to_string(nNeedExpPet[i]) + "\n";
    engine::Log::Debug(table);

    // 11. The home-screen pets.
    if (transformIdlePetContents)
        petIdleMovements = transformIdlePetContents->gameObject()->GetComponentsInChildren<PetIdleMovement>(true);

    // 12. Locale from the system language; the string table follows the hub.
    currentLocale = engine::SystemLanguage::GameLocale();
    // The cast relies on the locale values following the order noted at nLanguageIndex.
    nLanguageIndex = static_cast<int>(currentLocale);
    engine::LocaleTable::Instance().SetLocale(currentLocale);
}

// Each assign here discards what its vector held, so a loaded record has to be applied after Start
// or its skills, missions and pets are lost.
void GameManager::Start() {
    const int skillCount = static_cast<int>(PlayerSkillDatabase::Get().listPlayerSkill.size());
    bIsOpenSkill.assign(skillCount, false);
    nPlayerSkillLevel.assign(skillCount, 1);
    for (int i = 0; i < 3 && i < skillCount; ++i) bIsOpenSkill[i] = true;

    const int missionCount = MissionDatabase::Get().GetMissionCount();
    bIsClearMission.assign(missionCount, false);
    nCurMissionCount.assign(missionCount, 0);
    bIsOpenBox.assign(4, false);

    bIsStageStart = false;
    bIsConnect = true;

    nCurEnergy = nCurPetExp = nCurPoint = nCurGold = nCurMileage = 0;
    nCurUpgradeStone = nCurSkillUpgradeStone = nCurShieldUpgradeStone = 0;
    UpdateCurrencyUI();

    petDataInfoList.assign(PetDatabase::Get().petList.size(), PetDataInfo());
    // The starting pet sits at index 2, so the list needs at least three entries.
    if (petDataInfoList.size() > 2) {
        petDataInfoList[2].bIsOpenPet = true;
        petDataInfoList[2].SetGrowthRate();
    }
    nSelectSummonPetListIndex[0] = 2;

    // The stage tables may have started first; their progress arrays are sized here otherwise.
    if (!stageDatabase) stageDatabase = StageDatabase::instance;
    // An empty reward array means InitStageData has not filled it yet. Running it a second time
    // would clear the stage progress and draw the legend pet again.
    if (bIsReceiveStageReward.empty() && stageDatabase) InitStageData();
    UpdatePlayerInfo();
}

void GameManager::Update() {
    // One fixed step comes off per frame, whatever the frame's real length, and the value can end
    // a little below zero.
    if (fTouchCoolDown > 0) fTouchCoolDown -= engine::Time::FixedDeltaTime();
    windowQueue.Poll();
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // A minimised window's size is stored too, so restoring it counts as a new change and fits the
    // camera again.
    if (w != previousWidth || h != previousHeight) {
        previousWidth = w;
        previousHeight = h;
        engine::Log::Info("📌 Window Resizeable: " + std::to_string(w) + " x " + std::to_string(h));
        SetResolution();
    }
}

// Euclid's algorithm: 2340 and 1080 leave 180, then 1080 and 180 leave 0, so the answer is 180.
// Two zeros answer 0, which must not be used as a divisor.
int GameManager::GCD(int a, int b) {
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

GameManager::Resolution GameManager::ComputeResolution(int w, int h) {
    Resolution r;
    if (w <= 0 || h <= 0) return r;  // a window being created or minimised: nothing to fit
    r.valid = true;
    // The fraction is cut off: 1920 x 1080 gives 0.5625 * 2340 = 1316.25, so 1316.
    r.renderHeight = static_cast<int>(static_cast<float>(h) / static_cast<float>(w) * 2340.0f);
    const float a = static_cast<float>(w) / static_cast<float>(h);
    if (a > kReferenceAspect) {
        // Wider than the reference: 2400 x 1000 has aspect 2.4, so the view takes about 0.878 of
        // the width and starts at 0.061, leaving equal bars.
        r.viewport = {(1 - kReferenceAspect / a) / 2, 0, kReferenceAspect / a, 1};
    } else {
        // Narrower or equal: 1920 x 1080 has aspect 1.778, so the view takes about 0.843 of the
        // height and starts at 0.078. An exact match fills the window.
        r.viewport = {0, (1 - a / kReferenceAspect) / 2, 1, a / kReferenceAspect};
    }
    return r;
}

void GameManager::SetResolution() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const Resolution r = ComputeResolution(w, h);
    // Leaving here keeps the camera's last viewport and also protects the divisions by g below,
    // since a 0 x 0 window would make g zero.
    if (!r.valid) {
        engine::Log::Info("화면 비율: " + std::to_string(w) + ":" + std::to_string(h) + " (no area; kept as it was)");
        return;
    }
    const int g = GCD(w, h);
    engine::Log::Info("화면 비율: " + std::to_string(w) + ":" + std::to_string(h));
    engine::Log::Info("화면 비율: " + std::to_string(w / g) + ":" + std::to_string(h / g));
    if (engine::Camera* cam = engine::Camera::main()) cam->SetRect(r.viewport);
}

void GameManager::InitStageData() {
    if (!stageDatabase) stageDatabase = StageDatabase::instance ? StageDatabase::instance : &StageDatabase::Get();
    nPlayerMaxStage = 0;
    bIsReceiveStageReward.assign(stageDatabase->listStageInfo.size(), false);
    bIsCanReceiveStageReward.assign(stageDatabase->listStageInfo.size(), false);
    nDailyDungeonClearLevel.assign(stageDatabase->listStageInfo_DailyDungeon.size(), 1);
    nDailyDungeonCurSelectLevel.assign(stageDatabase->listStageInfo_DailyDungeon.size(), 1);
    // The draw is stored on the hub first and then copied to the special dungeon, so both name the
    // same pet.
    eLegendPet = PetDatabase::Get().GetRandomLegendPet(eLegendPet);
    stageDatabase->listStageInfo_SpecialDungeon.eBossMonsterType = eLegendPet;
}

// Overwrites the level, awakening and duplicate counts of owned pets as well, and does nothing
// while the pet list is empty.
void GameManager::OpenAllPetTest() {
    for (PetDataInfo& p : petDataInfoList) {
        p.bIsOpenPet = true;
        p.SetGrowthRate();
        p.nLevel = 5;
        p.nAwakeCount = 0;
        p.nDuplicateCount = 10;
    }
}

std::array<PlayerEquipUpgradeEffect, 6> GameManager::CalculationForUpgradeValue(bool bIsNextLevel) const {
    // Stands in for the levels while no hero is linked; being static, it stays valid behind the
    // reference below.
    static const std::vector<int> none(6, 0);
    const std::vector<int>& levels = player ? player->nPlayerEquipUpgradeValue : none;
    return UpgradeFormulas::CalculationForUpgradeValue(levels, bIsNextLevel);
}

PlayerShieldUpgradeEffect GameManager::CalculationForShieldUpgradeValue(bool bIsNextLevel) const {
    const int level = player ? player->nPlayerShieldLevel : 0;
    // With bIsNextLevel the effect is that of one level higher: level 7 is worked out as 8, and
    // with no hero 0 becomes 1.
    return UpgradeFormulas::CalculationForShieldUpgradeValue(level + (bIsNextLevel ? 1 : 0));
}

std::shared_ptr<PopUpResult> GameManager::PopUpText(bool bIsOk, const std::string& strText, int nValue,
                                                    const std::string& strIcon) {
    // A missing pool, no item from it, or an item without a PopUpUI all fall through to the
    // handler or the log.
    if (popupPoolManager) {
        if (engine::GameObject* g = popupPoolManager->Get()) {
            if (auto* ui = g->GetComponent<PopUpUI>()) return ui->SetPopUp(bIsOk, strText, nValue, strIcon);
        }
    }
    if (popUpHandler) popUpHandler(bIsOk, strText, nValue, strIcon);
    else engine::Log::Info("pop-up: " + strText);
    auto closed = std::make_shared<PopUpResult>();
    // Callers wait for this flag to turn false, so a result left active with no window behind it
    // would keep them waiting.
    closed->bIsActivated = false;
    return closed;
}

// Pauses are counted, so windows may overlap: two opened make 2, closing one leaves 1 and time
// stays stopped, and closing the other restores the speed.
void GameManager::TakePause() {
    ++nPauseCount_;
    engine::Time::SetTimeScale(0);
}

void GameManager::GivePause() {
    // An unmatched call must not take the count below zero, or the next window's pause would only
    // bring it back to 0 and its own release would not restart time.
    if (nPauseCount_ <= 0) {
        engine::Log::Warning("GameManager::GivePause without a pause taken");
        return;
    }
    // The count drops before SetGameTimeScale runs, because that method keeps time at 0 while a
    // pause is held.
    if (--nPauseCount_ == 0) SetGameTimeScale();
}
