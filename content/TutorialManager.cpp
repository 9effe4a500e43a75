#include "content/TutorialManager.h"

#include "core/GameManager.h"

void TutorialManager::ShowTutorial() {
    GameManager* hub = GameManager::instance;
    if (hub && hub->bIsStageStart && !bHoldsPause_) {
        bHoldsPause_ = true;
        hub->TakePause();
    }
    gameObject()->SetActive(true);
    if (objectPanel) objectPanel->SetActive(true);
}

void TutorialManager::EndTutorial() {
    if (objectPanel) objectPanel->SetActive(false);
    GameManager* hub = GameManager::instance;
    if (bHoldsPause_) {
        bHoldsPause_ = false;
        if (hub) hub->GivePause();
    } else if (hub) {
        hub->SetGameTimeScale();
    }
    gameObject()->SetActive(false);
    if (hub) {
        ++hub->nTutorialTalkIndex;
        hub->UpdateData();
    }
}

bool TutorialManager::IsShowing() const { return gameObject() && gameObject()->activeInHierarchy(); }
