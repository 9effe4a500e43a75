/*
 * Opens and closes windows while keeping the back-key stack, the hub's pause and its window queue
 * in step. Closing, OnDestroy and the destructor all pass through Release, where bHoldsPause_
 * ensures that a pause taken is given back only once.
 */
#include "core/UIWindow.h"

#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"

bool AcceptTouch(float fCoolDown) { return GameManager::instance && GameManager::instance->CheckCanTouch(fCoolDown); }

bool IsTutorialAt(TutorialLevel step) {
    return GameManager::instance && GameManager::instance->nTutorialTalkIndex == static_cast<int>(step);
}

void ShowTutorialAt(TutorialLevel step) {
    GameManager* hub = GameManager::instance;
    if (IsTutorialAt(step) && hub->tutorialManager) hub->tutorialManager->ShowTutorial();
}

// The shown and pause flags are not copied, so a copy cannot give back a pause that its source
// took.
UIWindow::UIWindow(const UIWindow& other)
    : engine::Component(other), IBackButtonHandler(other), objectWindow(other.objectWindow),
      bPausesGame(other.bPausesGame) {}

UIWindow::~UIWindow() {
    Release();
    if (GameManager::instance) GameManager::instance->windowQueue.Forget(this);
}

void UIWindow::OnDestroy() {
    Release();
    if (GameManager::instance) GameManager::instance->windowQueue.Forget(this);
}

void UIWindow::OnCloned(const engine::CloneMap& map) { objectWindow = map.Remap(objectWindow); }

engine::GameObject* UIWindow::WindowObject() const { return objectWindow ? objectWindow : gameObject(); }

void UIWindow::OpenWindow() {
    if (auto* g = WindowObject()) g->SetActive(true);
    bShown_ = true;
    if (auto* back = BackButtonManager::Instance()) back->RegisterUI(this);
    // Opening an already open window again takes no second pause.
    if (bPausesGame && !bHoldsPause_ && GameManager::instance) {
        bHoldsPause_ = true;
        GameManager::instance->TakePause();
    }
}

void UIWindow::OpenInTurn(std::function<void()> show) {
    GameManager* hub = GameManager::instance;
    if (!hub) {
        show();
        return;
    }
    // IsShown alone would stay true when a parent object is switched off, hence the hierarchy
    // check.
    hub->windowQueue.Open(this, std::move(show), [this] { return IsShown() && WindowObject()->activeInHierarchy(); });
}

void UIWindow::CloseWindow() {
    bShown_ = false;
    if (auto* g = WindowObject()) g->SetActive(false);
    Release();
    // Told last, so this window is off and its pause returned before the queue hears of it.
    if (GameManager::instance) GameManager::instance->windowQueue.Closed(this);
}

void UIWindow::Release() {
    if (auto* back = BackButtonManager::Instance()) back->UnregisterUI(this);
    if (bHoldsPause_) {
        bHoldsPause_ = false;
        if (GameManager::instance) GameManager::instance->GivePause();
    }
}
