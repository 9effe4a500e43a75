#include "apps/game/Scenes.h"

#include "apps/game/BackendConnection.h"
#include "backend/Login.h"
#include "backend/LoginScene.h"
#include "backend/PlayfabManager.h"
#include "battle/Battlefield.h"

#include "battle/Player.h"
#include "data/PlayerSkillDatabase.h"
#include "data/StageDatabase.h"
#include "battle/StageInfoUI.h"
#include "battle/StageScene.h"
#include "battle/SuportPetSettingUI.h"
#include "content/BattlePassUI.h"
#include "content/DailyAttendanceUI.h"
#include "content/IdleRewardUI.h"
#include "data/MissionDatabase.h"
#include "content/MissionRewardUI.h"
#include "content/MailBoxUI.h"
#include "content/MissionUI.h"
#include "content/NoticeUI.h"
#include "content/ShopScene.h"
#include "data/ShopItemDatabase.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/AudioManager.h"
#include "core/BackButtonManager.h"
#include "core/FloatingText.h"
#include "core/GameManager.h"
#include "core/HomeScreen.h"
#include "core/LocaleManager.h"
#include "data/PlaceholderArt.h"
#include "core/PlayerLevelUp.h"
#include "core/PoolManager.h"
#include "core/PopUpUI.h"
#include "core/SettingUI.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/ui/UI.h"
#include "equipment/EquipmentScene.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"
#include "data/RuneDatabase.h"
#include "data/RuneInventory.h"
#include "equipment/SkillUpgradeUI.h"
#include "equipment/UpgradeUI.h"
#include "data/PetDatabase.h"
#include "data/PetInventory.h"
#include "pets/PetScreens.h"
#include "pets/PetTamingUI.h"

namespace game {

namespace {
// Shows the home screen and its pets once the hub has started (on the first frame).
class HomeStart : public engine::Component {
public:
    void Start() override {
        if (GameManager* hub = GameManager::instance; hub && !hub->bIsStageStart) {
            hub->ShowHomeScreen();
            hub->PlaceIdlePets();
        }
        gameObject()->SetActive(false);
    }
};

engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// The widgets the tutorial's focus frames light, by step.
TutorialFocusTargets TutorialFocusTargetsOf(const GameManager& hub) {
    TutorialFocusTargets t;
    auto set = [&t](TutorialLevel step, engine::GameObject* target) { t.byStep[static_cast<size_t>(step)] = target; };
    if (hub.petTamingUI) set(TutorialLevel::PetTaming, ObjectOf(hub.petTamingUI->buttonAdvencedTaming));
    set(TutorialLevel::PetInformation, ObjectOf(hub.buttonPetList));
    set(TutorialLevel::Inventory, ObjectOf(hub.buttonEquipment));
    set(TutorialLevel::Upgrade, ObjectOf(hub.buttonUpgrade));
    set(TutorialLevel::SkillUpgrade, ObjectOf(hub.buttonPlayerSkillUpgrade));
    set(TutorialLevel::PetSummon, ObjectOf(hub.buttonPetSummon));
    set(TutorialLevel::Stage, hub.objectStageSelectButton);
    if (hub.stageScene) {
        set(TutorialLevel::Stage_1, ObjectOf(hub.stageScene->buttonRight));
        set(TutorialLevel::Stage_2, ObjectOf(hub.stageScene->buttonStageInfo));
    }
    if (StageInfoUI* info = hub.stageInfoUI) {
        if (info->transformPlayerDeckContents) set(TutorialLevel::Stage_3, info->transformPlayerDeckContents->gameObject());
        set(TutorialLevel::Stage_4, ObjectOf(info->buttonSuportPetSetting));
        if (info->suportPetSettingUI && info->suportPetSettingUI->transformPlayerDeckContents)
            set(TutorialLevel::Stage_5, info->suportPetSettingUI->transformPlayerDeckContents->gameObject());
    }
    return t;
}

}  // namespace

void BuildScenes(const SceneOptions& options) {
    // Until art is added, the placeholders show what each thing is.
    placeholderart::Install();
    // The tables first: everything below reads them when it wakes.
    engine::GameObject* tables = engine::GameObject::Create("Tables");
    tables->AddComponent<ItemDatabase>();
    tables->AddComponent<PetDatabase>();
    tables->AddComponent<RuneDatabase>();
    tables->AddComponent<PlayerSkillDatabase>();
    tables->AddComponent<MissionDatabase>();
    tables->AddComponent<ShopItemDatabase>();
    tables->AddComponent<PetInventory>();

    auto* backButtonManager = engine::GameObject::Create("backButtonManager")->AddComponent<BackButtonManager>();
    (void)backButtonManager;

    // The hub wakes once its references are in place.
    engine::GameObject* hubObject = engine::GameObject::Create("GameManager", nullptr, false);
    auto* hub = hubObject->AddComponent<GameManager>();
    hubObject->AddComponent<Inventory>();
    hubObject->AddComponent<RuneInventory>();
    hubObject->AddComponent<LocaleManager>();
    hub->stageDatabase = &StageDatabase::Get();

    // The battlefield (hero, shield, spawn points, pools, floating numbers, battle screen) lies
    // under the home screen; the stage windows sit between the home screen and the pop-ups.
    battlefield::Build(*hub);

    // Home pets and battle bodies stand "Above" the ground layer.
    engine::SortingLayers::Define({"Default", "Above"});
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::Engine::Get().GetSystem<engine::RenderSystem>().backgroundColor = {0.36f, 0.55f, 0.36f, 1};

    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
    engine::Canvas* overlay = engine::UI::CreateCanvas("OverlayCanvas", 10);
    BuildHomeScreen(hub, canvas->transform(), overlay->transform());
    hub->settingUI = BuildSettingUI(canvas->transform());
    BuildPetScreens(hub, canvas->transform());
    hub->missionUI = BuildMissionUI(canvas->transform(), hub->buttonMission);
    hub->dailyAttendanceUI = BuildDailyAttendanceUI(canvas->transform());
    hub->idleRewardUI = BuildIdleRewardUI(canvas->transform());
    hub->battlePassUI = BuildBattlePassUI(canvas->transform(), hub->buttonBattlePass);
    // Help pop-ups go on the overlay: the stage select, on a canvas above this one, opens them too.
    hub->noticeUI = BuildNoticeUI(overlay->transform());
    // The shop and the pet information window take their rune windows from here.
    const EquipmentWindows equipmentWindows = BuildEquipmentWindows(hub, canvas->transform());
    AttachPetRuneWindow(hub, equipmentWindows.runeInventoryUI);
    BuildShopWindows(hub, canvas->transform(), equipmentWindows.runeDrawResultListUI);
    hub->upgradeUI = BuildUpgradeUI(canvas->transform());
    hub->skillUpgradeUI = BuildSkillUpgradeUI(canvas->transform());
    hub->popupPoolManager = BuildPopupPoolManager(overlay->transform());
    battlefield::BuildWindows(*hub, 5);

    // The back-end client and the login screen above the home screen, below pop-ups and veils.
    if (options.login) {
        engine::GameObject* backend = engine::GameObject::Create("playfabManager");
        auto* playfab = backend->AddComponent<PlayfabManager>();
        playfab->SetClient(CreateBackendClient(options.backendAddress));
        playfab->onMailNotice = [hub](bool on) {
            if (hub->mailBoxUI) hub->mailBoxUI->SetNotice(on);
        };
        engine::Canvas* loginCanvas = engine::UI::CreateCanvas("LoginCanvas", 5);
        hub->loginUI = BuildLoginScene(loginCanvas->transform());
    }

    // The tutorial talks above every window it explains, below the pop-ups and loading veils.
    engine::Canvas* tutorialCanvas = engine::UI::CreateCanvas("TutorialCanvas", 8);
    hub->tutorialManager = BuildTutorialManager(tutorialCanvas->transform(), TutorialFocusTargetsOf(*hub));

    // The level-up window and the reward pop-up open from the home screen, the stage windows and
    // the results alike, so they lie above all of them (and take turns with the talk).
    engine::Canvas* popupCanvas = engine::UI::CreateCanvas("PopupCanvas", 9);
    hub->missionRewardUI = BuildMissionRewardUI(popupCanvas->transform());
    hub->playerLevelUp = BuildPlayerLevelUp(popupCanvas->transform());

    hubObject->SetActive(true);

    // The sound manager starts at the volumes the hub read from the device.
    engine::GameObject* audio = engine::GameObject::Create("audioManager", nullptr, false);
    auto* audioManager = audio->AddComponent<AudioManager>();
    audioManager->fBgmVolume = hub->fBGMScale;
    audioManager->fSfxVolume = hub->fSFXScale;
    audio->SetActive(true);

    // Until the login road opens the home screen, the game starts on it with a fresh player.
    engine::GameObject::Create("homeStart")->AddComponent<HomeStart>();
}

}  // namespace game
