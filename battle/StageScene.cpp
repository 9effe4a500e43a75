/*
 * Runs the stage selection window: three tabs for normal stages, daily dungeons and special
 * dungeons, plus the sweep of a stage already passed. BuildStageScene creates the widgets, Awake
 * connects them and closes the window, and Show opens it on the first tab. The selected stage and
 * the three dungeon flags live in the GameManager, which the window updates before asking it for
 * the stage info. Each dungeon choice clears the flags before setting its own, so at most one of
 * them is set here. Reward boxes and sweeps are settled through callbacks, with a flag held
 * meanwhile to refuse a second press.
 */
#include "battle/StageScene.h"

#include <string>

#include "battle/FightCharge.h"
#include "data/StageDatabase.h"
#include "data/ContentEnums.h"
#include "content/MissionRewardUI.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/LocalizedText.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

namespace {


// Used both to build the strip and to hide surplus entries in SetStagePanel, so the two agree on
// how many stages there are.
constexpr int kStageCount = StageInfo::kNormalStageCount;
// Serves as the count on the reward shown and as the amount paid, so the popup and the payment
// match.
constexpr int kBoxPoints = 3000;
constexpr int kSweepEnergy = 5;
// Distance between neighbouring stage centres; a tile is 280 wide, which leaves a gap of 40.
constexpr float kStageSpacing = 320.0f;

// May be null, so code that can run without a manager has to test the result.
GameManager* Hub() { return GameManager::instance; }

// Falls back to English while there is no manager to name a locale.
std::string Localized(const char* key) {
    return engine::LocaleTable::Instance().Get(key, Hub() ? Hub()->currentLocale : engine::Locale::English);
}

// An index outside the list reads as false, so a stage with no entry counts as neither claimable
// nor claimed.
bool Flag(const std::vector<bool>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<size_t>(i)]; }

}  // namespace

// ---- StageData ----

void StageData::Awake() {
    // Prepares the reward shown after the box is opened. The count is set on a copy, so the
    // database row keeps its own. Without a row the popup item stays at its default, while PushBox
    // still pays kBoxPoints.
    if (auto row = ItemDatabase::Get().GetItemInfo(static_cast<int>(EtcItemId::Point))) {
        item = row->ShallowCopy();
        item.nItemCount = kBoxPoints;
    }
    if (buttonBox) buttonBox->onClick.AddListener([this] { PushBox(); });
}

// Binds this tile to a stage, counted from zero. It can be called again at each visit to the tab,
// since it refreshes the lock, title, picture and box together.
void StageData::SetData(int nIndexIn) {
    GameManager* hub = Hub();
    // The highest reached stage is itself open: with nPlayerMaxStage 3, stages 0 to 3 are unlocked
    // and 4 is locked.
    if (objectStageLock) objectStageLock->SetActive(hub && hub->nPlayerMaxStage < nIndexIn);
    if (textStageNumber) textStageNumber->SetText(StageTitle(nIndexIn, hub ? hub->currentLocale : engine::Locale::English));
    // Integer division gives four stages in a row the same picture: indexes 0 to 3 use 1, and
    // index 6 gives 6 / 4 * 4 + 1 = 5.
    if (imageStage) imageStage->SetSprite("MapIcon/" + std::to_string(nIndexIn / 4 * 4 + 1));
    nIndex = nIndexIn;
    ShowBoxState();
}

// Draws one of three states: closed, closed with a glow when it can be claimed, or open once
// claimed. The claimed flag wins, so an opened box does not glow even if its other flag is still
// set.
void StageData::ShowBoxState() {
    GameManager* hub = Hub();
    const bool opened = hub && Flag(hub->bIsReceiveStageReward, nIndex);
    const bool canOpen = hub && Flag(hub->bIsCanReceiveStageReward, nIndex);
    if (imageBox) imageBox->SetSprite(opened ? "UI/BoxOpen" : "UI/BoxClose");
    if (objectBoxGlow) objectBoxGlow->SetActive(canOpen && !opened);
}

void StageData::PushBox() {
    GameManager* hub = Hub();
    if (!AcceptTouch() || bPaying_) return;
    // Both flags are tested again at the press, because the button stays pressable whatever state
    // the box is drawn in.
    if (Flag(hub->bIsReceiveStageReward, nIndex) || !Flag(hub->bIsCanReceiveStageReward, nIndex)) return;
    // Set before the request goes out, so it already holds if the callback runs at once, and
    // further presses are refused until the answer comes.
    bPaying_ = true;
    // The stage is remembered by value, because SetData may bind this tile to another index before
    // the payment answers.
    const int index = nIndex;
    hub->AddCurrency(CurrencyType::Point, kBoxPoints, [this, hub, index](bool ok) {
        bPaying_ = false;
        if (!ok) return;  // not paid: the box stays closed and can be opened again
        if (index < static_cast<int>(hub->bIsReceiveStageReward.size()))
            hub->bIsReceiveStageReward[static_cast<size_t>(index)] = true;
        // Called after the claimed flag is set, so the update carries the flag along with the
        // points.
        hub->UpdateData();
        if (hub->missionRewardUI) hub->missionRewardUI->SetData(item);
        hub->UpdateCurrencyUI();
        ShowBoxState();
    });
}

// ---- slots ----

void DailyStageSlot::SetData(DailyStageType eType) {
    // Both tables are indexed by the dungeon kind, so their entries must stay in the order of
    // DailyStageType.
    static const int kItemIds[4] = {90003, 99990, 99991, 99992};
    static const char* kMonsters[4] = {"PetIcon/BlackTroll", "PetIcon/BlackWerewolf", "PetIcon/BlueDragon", "PetIcon/RedRex"};
    const int t = static_cast<int>(eType);
    // Checked before the tables and the title list are read; a kind outside 0 to 3 leaves the slot
    // as it was.
    if (t < 0 || t >= 4) return;
    if (textDungeonTitle) textDungeonTitle->SetText(Localized(GlobalStrings::DailyStageTitle[static_cast<size_t>(t)].c_str()));
    if (imageItemIcon)
        if (auto row = ItemDatabase::Get().GetItemInfo(kItemIds[t])) imageItemIcon->sprite = row->spriteItemImage;
    if (imageMonsterIcon) imageMonsterIcon->SetSprite(kMonsters[t]);
}

// Shows the pet the manager currently names in eLegendPet, read afresh on each call; if the
// database has no such pet, the picture is left alone.
void SpecialDungeonSlot::SetData() {
    if (!imageMonsterIcon || !Hub()) return;
    if (const PetStat* row = PetDatabase::Get().GetPetInfo(Hub()->eLegendPet)) imageMonsterIcon->sprite = row->spritePet;
}

// ---- StageScene ----

void StageScene::Awake() {
    // Lists already filled are kept; empty ones are gathered from the children. Their order
    // matters, because a position in a list is used as the stage, dungeon or tab index.
    if (transformContents) {
        transformContents->SetLocalPosition({0, 0, 0});
        if (stageDataList.empty()) stageDataList = transformContents->gameObject()->GetComponentsInChildren<StageData>(true);
    }
    if (transformDailyStageContents && dailyStageSlots.empty())
        dailyStageSlots = transformDailyStageContents->gameObject()->GetComponentsInChildren<DailyStageSlot>(true);
    // Children without a Button, such as the focus frame, are skipped so they do not shift the tab
    // numbers.
    if (transformTabContents && buttonTab.empty())
        for (engine::Transform* t : transformTabContents->children())
            if (auto* b = t->gameObject()->GetComponent<engine::Button>()) buttonTab.push_back(b);
    // The index is captured by value, so each listener keeps its own tab number after the loop
    // ends.
    for (size_t i = 0; i < buttonTab.size(); ++i)
        buttonTab[i]->onClick.AddListener([this, i] { PushTab(static_cast<int>(i)); });
    if (buttonStageInfo) buttonStageInfo->onClick.AddListener([this] { PushStageInfo(); });
    if (buttonStageSweep) buttonStageSweep->onClick.AddListener([this] { PushStageSweep(); });
    if (buttonLeft) buttonLeft->onClick.AddListener([this] { MoveLeft(); });
    if (buttonRight) buttonRight->onClick.AddListener([this] { MoveRight(); });
    for (size_t i = 0; i < dailyStageSlots.size(); ++i)
        if (dailyStageSlots[i]->buttonSelect)
            dailyStageSlots[i]->buttonSelect->onClick.AddListener([this, i] { SelectDailyDungeon(static_cast<int>(i)); });
    if (specialDungeonSlot && specialDungeonSlot->buttonSelect)
        specialDungeonSlot->buttonSelect->onClick.AddListener([this] { SelectSpecailPetDungeon(); });
    if (buttonEquipmentDungeon) buttonEquipmentDungeon->onClick.AddListener([this] { SelectSpecailEquipmentDungeon(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    if (buttonHelp) buttonHelp->onClick.AddListener([this] { PushNotice(); });
    // Closes directly instead of through Hide, which would play the button sound during setup.
    CloseWindow();
}

void StageScene::Show() {
    // Opened before PushTab, which starts a coroutine on this window for the stage tab.
    OpenWindow();
    ResetData();
    PushTab(0);
    ShowTutorialAt(TutorialLevel::Stage_1);
}

void StageScene::Hide() {
    // Cancels a pending focus on the selected stage, and also a sweep this window is running.
    StopAllCoroutines();
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

// Returns the manager to a normal stage. Call it before setting a dungeon flag, or an earlier
// choice would remain set beside the new one.
void StageScene::ResetData() {
    if (!Hub()) return;
    Hub()->bIsDailyDungeon = false;
    Hub()->bIsSpecialPetDungeon = false;
    Hub()->bIsSpecialEquipmentDungeon = false;
}

void StageScene::PushTab(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    ResetData();
    GameManager* hub = Hub();
    // Without a manager the level counts as 1, which keeps both dungeon tabs locked.
    const int level = hub ? hub->GetPlayerLevel() : 1;
    // A refused tab leaves the panel, focus and covers as they are, although the dungeon flags
    // have already been cleared. Show begins with tab 0, which has no level limit, so the covers
    // are brought up to date there.
    if (nIndex == 1 && level < 5) return;
    if (nIndex == 2 && level < 10) return;
    // At level 7, for example, the daily cover is hidden and the special one stays.
    if (objectLevelLock_DailyDungeon) objectLevelLock_DailyDungeon->SetActive(level < 5);
    if (objectLevelLock_SpecialDungeon) objectLevelLock_SpecialDungeon->SetActive(level < 10);
    for (engine::GameObject* p : {objectStagePanel, objectDailyDungeonPanel, objectSpecialDungeonPanel})
        if (p) p->SetActive(false);
    if (objectFocus && nIndex >= 0 && nIndex < static_cast<int>(buttonTab.size())) {
        // One frame serves the three tabs by moving under the pressed button. It goes last among
        // the children to draw over the label, and its position is zeroed to centre it on the new
        // parent.
        objectFocus->transform()->SetParent(buttonTab[static_cast<size_t>(nIndex)]->transform(), false);
        objectFocus->transform()->SetAsLastSibling();
        objectFocus->transform()->SetLocalPosition({0, 0, 0});
        objectFocus->SetActive(true);
    }
    widgetstyle::MarkTabs(buttonTab, nIndex, colorGold);
    if (nIndex == 0) {
        if (objectStagePanel) objectStagePanel->SetActive(true);
        SetStagePanel();
    } else if (nIndex == 1) {
        if (objectDailyDungeonPanel) objectDailyDungeonPanel->SetActive(true);
        SetDailyDungeonPanel();
    } else if (nIndex == 2) {
        if (objectSpecialDungeonPanel) objectSpecialDungeonPanel->SetActive(true);
        SetSpecialDungeonPanel();
    }
}

void StageScene::SetStagePanel() {
    // The strip starts from the first stage at each visit; the delayed focus then slides it to the
    // selected one.
    if (transformContents) transformContents->SetLocalPosition({0, 0, 0});
    for (size_t i = 0; i < stageDataList.size(); ++i) {
        // Tiles beyond the normal stage count are hidden and are not bound to a stage.
        if (static_cast<int>(i) >= kStageCount) {
            stageDataList[i]->gameObject()->SetActive(false);
            continue;
        }
        stageDataList[i]->SetData(static_cast<int>(i));
    }
    StartCoroutine(CoFocusOnStage());
}

void StageScene::SetDailyDungeonPanel() {
    for (size_t i = 0; i < dailyStageSlots.size(); ++i) dailyStageSlots[i]->SetData(static_cast<DailyStageType>(i));
    // Covers the whole row once the day's dungeon is done; SelectDailyDungeon makes the same check
    // itself.
    if (objectDailyDungeonLock) objectDailyDungeonLock->SetActive(Hub() && Hub()->bIsDailyDungeonClear);
}

void StageScene::SetSpecialDungeonPanel() {
    if (specialDungeonSlot) specialDungeonSlot->SetData();
}

engine::Routine StageScene::CoFocusOnStage() {
    co_await engine::WaitForSeconds(0.2f);
    // The selection is read after the wait, so a press on an arrow during the delay is respected.
    if (Hub()) FocusOnStage(Hub()->nCurSelectStage);
}

// Centres a stage by sliding the strip the opposite way, enlarges its tile and returns the others
// to normal size. An index with no tile changes nothing.
void StageScene::FocusOnStage(int index) {
    GameManager* hub = Hub();
    if (!hub || index < 0 || index >= static_cast<int>(stageDataList.size())) return;
    auto* rect = stageDataList[static_cast<size_t>(index)]->gameObject()->GetComponent<engine::RectTransform>();
    const float x = rect ? rect->anchoredPosition().x : 0.0f;
    // Sweeping is offered only below the highest reached stage: with nPlayerMaxStage 5, stage 4
    // shows the button and stage 5 hides it.
    if (buttonStageSweep) buttonStageSweep->gameObject()->SetActive(hub->nCurSelectStage < hub->nPlayerMaxStage);
    UpdateSweepText();
    if (transformContents) {
        const float y = transformContents->localPosition().y;
        // Stage 3 sits at 3 * 320 = 960 in the strip, so the strip moves to x = -960. Its height
        // is kept.
        engine::Tweens::DOLocalMove(transformContents, {-x, y, 0}, slideDuration).SetEase(engine::Ease::InOutCubic);
    }
    for (size_t i = 0; i < stageDataList.size(); ++i) {
        const float s = static_cast<int>(i) == index ? focusScale : 1.0f;
        engine::Transform* t = stageDataList[i]->transform();
        engine::Tweens::DOScale(t, engine::Vector3{s, s, s}, slideDuration).SetEase(engine::Ease::InOutCubic);
    }
}

void StageScene::MoveLeft() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub || hub->nCurSelectStage <= 0) return;
    hub->nCurSelectStage -= 1;
    // Stops a slide still under way, which would otherwise pull the strip towards the old stage
    // alongside the new one.
    if (transformContents) engine::Tweens::Kill(transformContents);
    FocusOnStage(hub->nCurSelectStage);
}

void StageScene::MoveRight() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub) return;
    // The strip ends at the last stage even after every stage is cleared (max stage 80).
    if (hub->nCurSelectStage < hub->nPlayerMaxStage && hub->nCurSelectStage < GameManager::kLastStageIndex) {
        hub->nCurSelectStage += 1;
        if (transformContents) engine::Tweens::Kill(transformContents);
        FocusOnStage(hub->nCurSelectStage);
    }
    // Reached even when the strip cannot move further, so the tutorial step depends on the press
    // and not on a change of stage.
    ShowTutorialAt(TutorialLevel::Stage_2);
}

void StageScene::PushStageInfo() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    // The current selection is to be entered as a normal stage, so flags left from a dungeon
    // choice must go first.
    ResetData();
    hub->ShowStageInfo();
}

void StageScene::SelectDailyDungeon(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    // The day's daily dungeon has been played: the cover says so, and the choice is refused
    // whatever the cover lets through.
    if (hub->bIsDailyDungeonClear) return;
    // The index is stored in the manager as the dungeon kind, so a value outside the known kinds
    // is refused before anything changes.
    if (nIndex < 0 || nIndex >= kDailyStageTypeCount) return;
    ResetData();
    hub->nCurSelectDailyStage = nIndex;
    hub->bIsDailyDungeon = true;
    hub->ShowStageInfo();
}

void StageScene::SelectSpecailPetDungeon() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    ResetData();
    hub->bIsSpecialPetDungeon = true;
    hub->ShowStageInfo();
}

void StageScene::SelectSpecailEquipmentDungeon() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    ResetData();
    hub->bIsSpecialEquipmentDungeon = true;
    hub->ShowStageInfo();
}

// Refuses while an earlier sweep is being paid, when no sweeps are left, or when the stage is not
// below the highest reached. The last test repeats the rule that shows the button.
void StageScene::PushStageSweep() {
    GameManager* hub = Hub();
    if (!AcceptTouch() || bSweepPaying_) return;
    if (hub->nStageSweepCountLeft <= 0) return;
    if (hub->nCurSelectStage >= hub->nPlayerMaxStage) return;
    Sweep();
}

void StageScene::Sweep() {
    GameManager* hub = Hub();
    if (!hub) return;
    // Charged first: the sweep is counted only once the energy is spent.
    bSweepPaying_ = true;
    purchase::Order order = fightcharge::EnergyOrder("StageScene", kSweepEnergy);
    // None left is refused before anything is spent, then the bag's room as for a stage start.
    order.room = [bagRoom = order.room] {
        // The order's own room check was copied into bagRoom before being replaced, so this
        // wrapper calls the original and not itself. The sweep count is tested first, and the bag
        // is asked only if a sweep remains.
        GameManager* hub = GameManager::instance;
        return hub && hub->nStageSweepCountLeft > 0 && bagRoom();
    };
    order.grant = [this, alive = std::weak_ptr<bool>(alive_)](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        // The manager is looked up again when the grant runs, since payment may finish later; if
        // it is gone, nothing is counted and zero is reported.
        if (!hub) return granted(0);
        hub->nStageSweepCountLeft -= 1;
        // A sweep also advances this mission by one, provided the list has an entry for it.
        const size_t ad = static_cast<size_t>(MissionType::WatchAd_3);
        if (ad < hub->nCurMissionCount.size()) hub->nCurMissionCount[ad] += 1;
        hub->UpdateCurrencyUI();
        // Saved at once: the sweep is paid for, whatever ends its results.
        hub->UpdateData();
        // The window runs the sweep: closing it while the boss is offered abandons the results.
        // Closed already while the energy was being spent, the hub runs it, so a paid sweep starts.
        if (!alive.expired() && gameObject()->activeInHierarchy()) StartCoroutine(hub->CoStageSweep());
        else hub->StartCoroutine(hub->CoStageSweep());
        granted(1);
    };
    // Lets the purchase ask whether the window still exists, since the done callback below uses
    // its members with no check of its own.
    order.alive = [alive = std::weak_ptr<bool>(alive_)] { return !alive.expired(); };
    order.done = [this](purchase::Outcome outcome, int) {
        // Released whatever the outcome, so a refused purchase does not block the next attempt.
        bSweepPaying_ = false;
        UpdateSweepText();
        fightcharge::TellIfRefused(outcome);
    };
    purchase::Buy(std::move(order));
}

// The total after the slash is fixed text: three sweeps left reads 3/5.
void StageScene::UpdateSweepText() {
    if (textSweepCountLeft && Hub()) textSweepCountLeft->SetText(std::to_string(Hub()->nStageSweepCountLeft) + "/5");
}

void StageScene::PushNotice() {
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (hub->noticeUI) hub->noticeUI->SetPopupText(NoticeType::StageInfo);
    else engine::Log::Info("StageScene: no notice window in the scene");
}

// ---- builder ----

StageScene* BuildStageScene(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "stageScene");
    // Kept inactive while the widgets are made, so that Awake finds the fields filled when the
    // root is switched on at the end.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<StageScene>();
    // Made first so that it draws behind everything added to the root later.
    UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, Color(0.12f, 0.14f, 0.2f, 1));

    // Tabs.
    auto* tabs = UI::CreateRect(root->transform(), "transformTabContents", {0, 470}, {1500, 110});
    ui->transformTabContents = tabs->transform();
    const char* tabKeys[3] = {"스테이지", "일일 던전", "특수 던전"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -480, 0 and 480; the two level covers below use 0 and 480 to lie
        // over the second and third tabs.
        auto* tab = UI::CreateButton(tabs->transform(), "buttonTab_" + std::to_string(i),
                                     {-480.0f + 480.0f * static_cast<float>(i), 0}, {440, 100}, tabKeys[i]);
        widgetstyle::ApplyTab(tab);
        LocalizedText::AttachToButton(tab, tabKeys[i]);
    }
    auto* focus = UI::CreateImage(tabs->transform(), "objectFocus", {0, 0}, {440, 100}, Color(1, 0.7f, 0, 0.25f));
    // The frame lies over a tab button, so it must let touches through.
    focus->raycastTarget = false;
    ui->objectFocus = focus->gameObject();
    ui->objectLevelLock_DailyDungeon = widgetstyle::LockCover(tabs->transform(), "objectLevelLock_DailyDungeon", {0, 0}, {440, 100},
                                                              Color(0, 0, 0, 0.5f))->gameObject();
    ui->objectLevelLock_SpecialDungeon = widgetstyle::LockCover(tabs->transform(), "objectLevelLock_SpecialDungeon", {480, 0},
                                                                {440, 100}, Color(0, 0, 0, 0.5f))->gameObject();

    // Normal stages.
    auto* stagePanel = UI::CreateRect(root->transform(), "objectStagePanel", {0, 0}, {2340, 800});
    ui->objectStagePanel = stagePanel->gameObject();
    auto* strip = UI::CreateRect(stagePanel->transform(), "transformContents", {0, 60}, {300, 400});
    ui->transformContents = strip->transform();
    for (int i = 0; i < kStageCount; ++i) {
        // Tiles run to the right from the strip's origin: index 0 at 0, index 2 at 640.
        // FocusOnStage relies on these positions to work out the slide.
        auto* button = UI::CreateRect(strip->transform(), "stageData_" + std::to_string(i),
                                      {kStageSpacing * static_cast<float>(i), 0}, {280, 360});
        auto* data = button->gameObject()->AddComponent<StageData>();
        data->imageStage = UI::CreateImage(button->transform(), "imageStage", {0, 40}, {260, 260});
        data->textStageNumber = UI::CreateText(button->transform(), "textStageNumber", {0, -130}, {280, 60}, "", 40);
        data->objectStageLock = widgetstyle::LockCover(button->transform(), "objectStageLock", {0, 40}, {260, 260},
                                                       Color(0, 0, 0, 0.6f), widgetstyle::Padlock::Bottom)
                                     ->gameObject();
        data->buttonBox = UI::CreateButton(button->transform(), "buttonBox", {100, 150}, {90, 90});
        // The chest picture is the button's own image, so ShowBoxState changes the look of the
        // button itself.
        data->imageBox = data->buttonBox->gameObject()->GetComponent<engine::Image>();
        // A round glow behind the chest that can be opened, as a pet's aura.
        data->objectBoxGlow = UI::CreateImage(data->buttonBox->transform(), "objectBoxGlow", {0, 0}, {110, 110},
                                              Color(1, 1, 0.4f, 0.4f), "UI/PetAura")->gameObject();
    }
    ui->buttonLeft = UI::CreateButton(stagePanel->transform(), "buttonLeft", {-900, 60}, {140, 140}, "<");
    ui->buttonRight = UI::CreateButton(stagePanel->transform(), "buttonRight", {900, 60}, {140, 140}, ">");
    widgetstyle::Apply(ui->buttonLeft, widgetstyle::Corner::Back);
    widgetstyle::Apply(ui->buttonRight, widgetstyle::Corner::Next);
    ui->buttonStageInfo = UI::CreateButton(stagePanel->transform(), "buttonStageInfo", {250, -300}, {420, 120}, "입장",
                                           Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonStageInfo, "입장");
    ui->buttonStageSweep = UI::CreateButton(stagePanel->transform(), "buttonStageSweep", {-250, -300}, {420, 120}, "소탕",
                                            Color(1, 0.6f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonStageSweep, "소탕");
    ui->textSweepCountLeft = UI::CreateText(ui->buttonStageSweep->transform(), "textSweepCountLeft", {0, -90}, {300, 50}, "5/5", 36);
    // Hidden until FocusOnStage knows whether the selected stage may be swept.
    ui->buttonStageSweep->gameObject()->SetActive(false);

    // Daily dungeons.
    auto* dailyPanel = UI::CreateRect(root->transform(), "objectDailyDungeonPanel", {0, 0}, {2340, 800});
    ui->objectDailyDungeonPanel = dailyPanel->gameObject();
    auto* dailyContents = UI::CreateRect(dailyPanel->transform(), "transformDailyStageContents", {0, 0}, {2000, 600});
    ui->transformDailyStageContents = dailyContents->transform();
    for (int i = 0; i < kDailyStageTypeCount; ++i) {
        // Slots are 460 apart starting at -690, so the first four stand at -690, -230, 230 and
        // 690, evenly around the centre.
        auto* slotRect = UI::CreateRect(dailyContents->transform(), "dailyStageSlot_" + std::to_string(i),
                                        {-690.0f + 460.0f * static_cast<float>(i), 0}, {420, 560});
        auto* slot = slotRect->gameObject()->AddComponent<DailyStageSlot>();
        slot->buttonSelect = UI::CreateButton(slotRect->transform(), "buttonSelect", {0, 0}, {420, 560}, "", Color(0.25f, 0.3f, 0.4f, 1));
        slot->imageMonsterIcon = UI::CreateImage(slotRect->transform(), "imageMonsterIcon", {0, 80}, {300, 300});
        slot->imageItemIcon = UI::CreateImage(slotRect->transform(), "imageItemIcon", {0, -140}, {120, 120});
        slot->textDungeonTitle = UI::CreateText(slotRect->transform(), "textDungeonTitle", {0, 240}, {400, 60}, "", 40);
        // The pictures lie over the button that fills the slot; without this they would take the
        // touches meant for it.
        slot->imageMonsterIcon->raycastTarget = false;
        slot->imageItemIcon->raycastTarget = false;
    }
    ui->objectDailyDungeonLock = widgetstyle::LockCover(dailyPanel->transform(), "objectDailyDungeonLock", {0, 0}, {2000, 600},
                                                        Color(0, 0, 0, 0.6f))->gameObject();

    // Special dungeons.
    auto* specialPanel = UI::CreateRect(root->transform(), "objectSpecialDungeonPanel", {0, 0}, {2340, 800});
    ui->objectSpecialDungeonPanel = specialPanel->gameObject();
    auto* special = UI::CreateRect(specialPanel->transform(), "specialDungeonSlot", {-300, 0}, {500, 560});
    ui->specialDungeonSlot = special->gameObject()->AddComponent<SpecialDungeonSlot>();
    ui->specialDungeonSlot->buttonSelect = UI::CreateButton(special->transform(), "buttonSelect", {0, 0}, {500, 560}, "",
                                                            Color(0.4f, 0.25f, 0.4f, 1));
    ui->specialDungeonSlot->imageMonsterIcon = UI::CreateImage(special->transform(), "imageMonsterIcon", {0, 0}, {320, 320});
    ui->specialDungeonSlot->imageMonsterIcon->raycastTarget = false;
    ui->buttonEquipmentDungeon = UI::CreateButton(specialPanel->transform(), "buttonEquipmentDungeon", {300, 0}, {500, 560},
                                                  "장비 던전", Color(0.3f, 0.35f, 0.25f, 1));
    LocalizedText::AttachToButton(ui->buttonEquipmentDungeon, "장비 던전");

    ui->buttonHome = UI::CreateButton(root->transform(), "buttonHome", {-1050, 470}, {140, 110}, "", Color::White(), "UI/Home");

    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonBack = UI::CreateButton(root->transform(), "buttonBack", {1050, 470}, {140, 110}, "X");
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Close);
    ui->buttonHelp = UI::CreateButton(root->transform(), "buttonHelp", {900, 470}, {110, 110}, "?");
    widgetstyle::Apply(ui->buttonHelp, widgetstyle::Corner::Help);
    // Switched on only now that the fields are set; Awake then connects the buttons and closes the
    // window, so the caller receives it closed.
    root->gameObject()->SetActive(true);
    return ui;
}
