#include "core/GameManager.h"

#include "engine/base/Log.h"
#include "pets/PetDataInfo.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() = default;
GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::PopUpText(bool bIsOk, const std::string& strText, int nValue, const std::string& strIcon) {
    if (popUpHandler) {
        popUpHandler(bIsOk, strText, nValue, strIcon);
        return;
    }
    engine::Log::Info("pop-up: " + strText);
}
