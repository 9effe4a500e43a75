#pragma once
#include <functional>

#include "core/BackButtonManager.h"
#include "engine/core/Object.h"

enum class TutorialLevel : int;

// The pause between two touches that act, in seconds (the hub's touch cool-down).
inline constexpr float kTouchCoolDown = 0.4f;

// True when a touch may act now, which starts the hub's cool-down; false while it runs, and
// without a hub.
bool AcceptTouch(float fCoolDown = kTouchCoolDown);
// Shows the tutorial's talk when `step` is the step due (GameManager::nTutorialTalkIndex).
void ShowTutorialAt(TutorialLevel step);
// True when the tutorial's step due is `step`.
bool IsTutorialAt(TutorialLevel step);

// The base of the game's windows, and how a window is made:
//
// - Scene: a builder function beside the component (BuildSettingUI in SettingUI.h, ...) creates
//   the window's widget tree at reference-canvas coordinates (2340 x 1110) under a parent, names
//   every object after the field that holds it, and assigns the fields. It creates the window's
//   own object inactive, assigns everything, then switches it on: Awake then runs with every
//   reference in place, binds the buttons and closes the window. Components never build widgets.
// - Show() fills and opens the window, Hide() closes it, OnBackPressed() is Hide() unless the
//   window says otherwise. They go through OpenWindow() and CloseWindow(), which switch
//   objectWindow on and off (the window's own object unless the builder names a panel), register
//   with and unregister from the back-key stack, and take and give back the hub's pause for a
//   window that stops the fight (bPausesGame).
// - A window that must refuse to close (it waits for the back end) returns from Hide without
//   calling CloseWindow; it then stays on the back-key stack and the next back key asks again.
// - Every button handler starts with `if (!AcceptTouch()) return;`, and a window whose opening or
//   closing is a tutorial step says so with ShowTutorialAt(step).
class UIWindow : public engine::Component, public IBackButtonHandler {
public:
    UIWindow() = default;
    UIWindow(const UIWindow& other);
    ~UIWindow() override;

    virtual void Show() { OpenWindow(); }
    virtual void Hide() { CloseWindow(); }
    void OnBackPressed() override { Hide(); }
    bool IsShown() const { return bShown_; }

    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The object switched on and off; null means the window's own object.
    engine::GameObject* objectWindow = nullptr;
    // The window stops the fight while it is shown (GameManager::TakePause).
    bool bPausesGame = false;

protected:
    void OpenWindow();
    // For windows that open by themselves over others: `show` runs now, or once the window of the
    // hub's queue that is up has closed (CloseWindow tells the queue).
    void OpenInTurn(std::function<void()> show);
    void CloseWindow();
    engine::GameObject* WindowObject() const;

private:
    void Release();
    bool bShown_ = false;
    bool bHoldsPause_ = false;
};
