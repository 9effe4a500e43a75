/*
 * Hands a press of the back key to the window registered last. Update reads the key and PressBack
 * picks the window from uiStack. The stack holds plain pointers it does not own, so a window must
 * unregister before it is destroyed.
 */
#include "core/BackButtonManager.h"

#include <algorithm>

#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"

BackButtonManager* BackButtonManager::_instance = nullptr;

BackButtonManager::~BackButtonManager() {
    if (_instance == this) _instance = nullptr;
}

void BackButtonManager::Awake() {
    if (!_instance) _instance = this;
}

void BackButtonManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool BackButtonManager::TutorialShowing() {
    const GameManager* hub = GameManager::instance;
    // A missing hub or tutorial counts as not showing, so the back key still works without them.
    return hub && hub->tutorialManager && hub->tutorialManager->gameObject() &&
           hub->tutorialManager->gameObject()->activeInHierarchy();
}

void BackButtonManager::Update() {
    if (TutorialShowing()) return;
    if (!engine::EventSystem::BackKeyPressed()) return;
    PressBack();
}

void BackButtonManager::PressBack() {
    // Tested again here because PressBack is public and can be called without going through
    // Update.
    if (TutorialShowing() || uiStack.empty()) return;
    engine::Log::Info("call BackButtonManager Escape");
    // Asked while still on the stack: a window that closes unregisters itself, one that refuses
    // stays where it is.
    uiStack.back()->OnBackPressed();
}

void BackButtonManager::RegisterUI(IBackButtonHandler* ui) {
    if (!ui) return;
    if (Contains(ui)) {
        engine::Log::Info("Contain ui");
        return;
    }
    uiStack.push_back(ui);
}

void BackButtonManager::UnregisterUI(IBackButtonHandler* ui) {
    // Searches the whole stack, since windows may close in another order than they opened.
    auto it = std::find(uiStack.begin(), uiStack.end(), ui);
    if (it != uiStack.end()) uiStack.erase(it);
}

bool BackButtonManager::Contains(const IBackButtonHandler* ui) const {
    return std::find(uiStack.begin(), uiStack.end(), ui) != uiStack.end();
}
