/*
 * Runs the window for volume, language and logout, and builds its widget tree. The hub's two
 * volume scales are the shared state: opening copies them into the sliders and the sound manager,
 * Update copies the sliders back while the panel is active, and Hide stores the result.
 * BuildSettingUI has to assign the widget fields before Awake runs, since Awake binds only the
 * buttons it finds.
 */
#include "core/SettingUI.h"

#include "core/GameManager.h"
#include "core/LocaleManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UI.h"

void SettingUI::Awake() {
    // Opening and closing switch the panel alone. Left null, objectWindow would make WindowObject
    // fall back to this component's own object.
    objectWindow = objectPanel;
    for (engine::Slider* s : {sliderBgm, sliderSfx}) {
        if (!s) continue;
        s->SetMaxValue(1);
        // Full volume is only a starting value until InitData puts the hub's scales in, and it is
        // set without notifying listeners.
        s->SetValueWithoutNotify(1);
    }
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    if (buttonLogout) buttonLogout->onClick.AddListener([this] { PushLogout(); });
    if (buttonLocale_Eng) buttonLocale_Eng->onClick.AddListener([this] { PushLocale(0); });
    if (buttonLocale_Jan) buttonLocale_Jan->onClick.AddListener([this] { PushLocale(1); });
    if (buttonLocale_Kor) buttonLocale_Kor->onClick.AddListener([this] { PushLocale(2); });
    // Switched off directly, because Hide would also store the volumes and play the closing sound.
    if (objectPanel) objectPanel->SetActive(false);
}

void SettingUI::Show() {
    OpenWindow();
    // Has to run before the next Update, which would otherwise copy stale slider values, such as
    // the 1 from Awake, over the hub's volumes.
    InitData();
    PlayUISound(AudioManager::Sfx::PopUp);
}

void SettingUI::InitData() {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    if (sliderBgm) sliderBgm->SetValueWithoutNotify(hub->fBGMScale);
    if (sliderSfx) sliderSfx->SetValueWithoutNotify(hub->fSFXScale);
    if (AudioManager* am = AudioManager::instance) {
        am->fBgmVolume = hub->fBGMScale;
        am->fSfxVolume = hub->fSFXScale;
        am->UpdateData();
    }
}

void SettingUI::Update() {
    // A hidden panel must not write: before the first Show the sliders stand at 1 and would
    // replace a hub volume of 0.3.
    if (!objectPanel || !objectPanel->activeInHierarchy()) return;
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    // Without a slider the hub's scale stays as it is and still goes to the sound manager below.
    if (sliderBgm) hub->fBGMScale = sliderBgm->value();
    if (sliderSfx) hub->fSFXScale = sliderSfx->value();
    if (AudioManager* am = AudioManager::instance) {
        am->fBgmVolume = hub->fBGMScale;
        am->fSfxVolume = hub->fSFXScale;
        am->UpdateData();
    }
}

void SettingUI::Hide() {
    if (GameManager* hub = GameManager::instance) {
        // The sliders' last values, also when no frame has passed since they moved.
        if (objectPanel && objectPanel->activeInHierarchy()) {
            if (sliderBgm) hub->fBGMScale = sliderBgm->value();
            if (sliderSfx) hub->fSFXScale = sliderSfx->value();
        }
        auto& settings = engine::Settings::Instance();
        settings.SetFloat("fSfx", hub->fSFXScale);
        settings.SetFloat("fBgm", hub->fBGMScale);
        // Comes after the sliders were read, so the record is updated with the final scales.
        hub->UpdateData();
    }
    // Must follow the slider read above, which is skipped once the panel is inactive.
    CloseWindow();
    PlayUISound(AudioManager::Sfx::PopUpClose);
}

// The index follows the bindings in Awake: 0 is English, 1 Japanese, 2 Korean.
void SettingUI::PushLocale(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (LocaleManager::instance) LocaleManager::instance->ChangeLocale(nIndex);
}

void SettingUI::PushLogout() {
    if (GameManager::instance) GameManager::instance->Logout();
}

SettingUI* BuildSettingUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "settingUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<SettingUI>();
    auto* panel = UI::CreateStretched(root->transform(), "objectPanel");
    ui->objectPanel = panel->gameObject();
    UI::CreateImage(panel->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    UI::CreateImage(panel->transform(), "objectBox", {0, 0}, {1300, 820}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(panel->transform(), "textTitle", {0, 340}, {800, 90}, "", 56);
    LocalizedText::Attach(title, "설정");

    auto* bgmLabel = UI::CreateText(panel->transform(), "textBgm", {-420, 190}, {300, 70}, "", 40, Color::White(),
                                    engine::TextAnchor::MiddleLeft);
    LocalizedText::Attach(bgmLabel, "배경음");
    ui->sliderBgm = UI::CreateSlider(panel->transform(), "sliderBgm", {120, 190}, {700, 50}, 0, 1, 1);
    widgetstyle::ApplySlider(ui->sliderBgm);
    auto* sfxLabel = UI::CreateText(panel->transform(), "textSfx", {-420, 70}, {300, 70}, "", 40, Color::White(),
                                    engine::TextAnchor::MiddleLeft);
    LocalizedText::Attach(sfxLabel, "효과음");
    ui->sliderSfx = UI::CreateSlider(panel->transform(), "sliderSfx", {120, 70}, {700, 50}, 0, 1, 1);
    widgetstyle::ApplySlider(ui->sliderSfx);

    const Color lang(0.3f, 0.45f, 0.8f, 1);
    // The language names get no LocalizedText, so each stays in its own language whatever locale
    // is chosen. Centres 380 apart and widths of 330 leave gaps of 50.
    ui->buttonLocale_Eng = UI::CreateButton(panel->transform(), "buttonLocale_Eng", {-380, -90}, {330, 100}, "English", lang);
    ui->buttonLocale_Jan = UI::CreateButton(panel->transform(), "buttonLocale_Jan", {0, -90}, {330, 100}, "日本語", lang);
    ui->buttonLocale_Kor = UI::CreateButton(panel->transform(), "buttonLocale_Kor", {380, -90}, {330, 100}, "한국어", lang);
    ui->buttonLogout = UI::CreateButton(panel->transform(), "buttonLogout", {-220, -280}, {380, 100}, "로그아웃",
                                        Color(0.75f, 0.3f, 0.3f, 1));
    LocalizedText::AttachToButton(ui->buttonLogout, "로그아웃");
    ui->buttonClose = UI::CreateButton(panel->transform(), "buttonClose", {220, -280}, {380, 100}, "닫기",
                                       Color(0.4f, 0.6f, 0.4f, 1));
    LocalizedText::AttachToButton(ui->buttonClose, "닫기");
    // Awake runs here and hides the panel, so the caller gets a closed window. The root itself
    // stays active, as Show switches on only the panel.
    root->gameObject()->SetActive(true);
    return ui;
}
