#pragma once
#include "core/UIWindow.h"

namespace engine {
class Button;
class Slider;
class Transform;
}  // namespace engine

// The settings window: music and effect sliders that act at once, three language buttons and the
// logout button. Closing stores the volumes on the device ("fBgm", "fSfx") and saves them with
// the player record.
class SettingUI : public UIWindow {
public:
    SettingUI() = default;
    SettingUI(const SettingUI&) = delete;

    engine::Slider* sliderBgm = nullptr;
    engine::Slider* sliderSfx = nullptr;
    engine::GameObject* objectPanel = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonLogout = nullptr;
    engine::Button* buttonLocale_Kor = nullptr;
    engine::Button* buttonLocale_Eng = nullptr;
    engine::Button* buttonLocale_Jan = nullptr;

    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    // The hub's volumes into the sliders and the sound manager.
    void InitData();
    void PushLocale(int nIndex);
    void PushLogout();
};

// The settings window under the canvas, closed.
SettingUI* BuildSettingUI(engine::Transform* canvas);
