#include "battle/PlayPause.h"

#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/LocalizedText.h"
#include "core/PopUpResult.h"
#include "core/UISound.h"
#include "engine/assets/LocaleTable.h"
#include "engine/ui/UI.h"

void PlayPause::Awake() {
    bPausesGame = true;
    if (objectPanel) objectWindow = objectPanel;
    if (buttonContinue) buttonContinue->onClick.AddListener([this] { Hide(); });
    if (buttonGiveup) buttonGiveup->onClick.AddListener([this] { PushGiveup(); });
    CloseWindow();
}

std::string PlayPause::CurrentStageLabel() {
    GameManager* hub = GameManager::instance;
    if (!hub) return "";
    const engine::LocaleTable& table = engine::LocaleTable::Instance();
    // Inside a dungeon the panel names the dungeon, not the last normal stage selected.
    if (hub->bIsSpecialPetDungeon) return table.Get("레전드 펫 던전", hub->currentLocale);
    if (hub->bIsSpecialEquipmentDungeon)
        return table.Get("장비 던전", hub->currentLocale) + " " + std::to_string(hub->nCurSelectSpecialEquipmentLevel + 1);
    if (hub->bIsDailyDungeon) {
        const int d = hub->nCurSelectDailyStage;
        if (d >= 0 && d < static_cast<int>(GlobalStrings::DailyStageTitle.size()))
            return table.Get(GlobalStrings::DailyStageTitle[static_cast<size_t>(d)], hub->currentLocale);
    }
    return StageTitle(hub->nCurSelectStage, hub->currentLocale);
}

void PlayPause::Show() {
    OpenWindow();  // takes the hub's pause: time stands still
    if (textCurStage) textCurStage->SetText(CurrentStageLabel());
    PlayUISound(AudioManager::Sfx::PopUp);
}

void PlayPause::Hide() {
    CloseWindow();  // gives the pause back: the stage's game speed again
    if (GameManager::instance) GameManager::instance->SetGameTimeScale();
    PlayUISound(AudioManager::Sfx::PopUpClose);
}

void PlayPause::PushGiveup() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // A routine of the hub: the panel's own object may be switched off before the answer comes.
    if (GameManager::instance) GameManager::instance->StartCoroutine(CoGiveUp());
}

engine::Routine PlayPause::CoGiveUp() {
    GameManager* hub = GameManager::instance;
    if (!hub) co_return;
    const std::string text = engine::LocaleTable::Instance().Get("스테이지를 포기하시겠습니까?", hub->currentLocale);
    const std::shared_ptr<PopUpResult> answer = hub->PopUpText(false, text, 0, "");
    // A named wait in the routine's frame: the compiler mishandles temporaries with destructors
    // inside a co_await expression (they may be destroyed twice).
    const PopUpResult* result = answer.get();
    const engine::WaitUntil closed([result] { return !result->bIsActivated; });
    co_await closed;
    if (!answer->GetResult()) co_return;
    hub->ReturnToMain();
    Hide();
}

PlayPause* BuildPlayPause(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "playPause");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PlayPause>();
    auto* panel = UI::CreateStretched(root->transform(), "objectPanel");
    ui->objectPanel = panel->gameObject();
    UI::CreateImage(panel->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    UI::CreateImage(panel->transform(), "objectBox", {0, 0}, {900, 600}, Color(0.15f, 0.17f, 0.24f, 1));
    ui->textCurStage = UI::CreateText(panel->transform(), "textCurStage", {0, 180}, {800, 100}, "", 60);
    ui->buttonContinue = UI::CreateButton(panel->transform(), "buttonContinue", {0, 0}, {500, 120}, "계속하기", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonContinue, "계속하기");
    ui->buttonGiveup = UI::CreateButton(panel->transform(), "buttonGiveup", {0, -170}, {500, 120}, "포기하기", Color(1, 0.4f, 0.3f, 1));
    LocalizedText::AttachToButton(ui->buttonGiveup, "포기하기");
    root->gameObject()->SetActive(true);
    return ui;
}
