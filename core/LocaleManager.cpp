#include "core/LocaleManager.h"

#include <string>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"

LocaleManager* LocaleManager::instance = nullptr;

LocaleManager::~LocaleManager() {
    if (instance == this) instance = nullptr;
}

void LocaleManager::Awake() { instance = this; }

void LocaleManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool LocaleManager::TableReady() {
    // The table reads its files within its first use, so it is ready as soon as it is reached.
    engine::LocaleTable::Instance();
    return true;
}

void LocaleManager::ChangeLocale(int nIndex) {
    if (bIsChanging) return;
    const int count = static_cast<int>(engine::LocaleTable::Locales().size());
    if (nIndex < 0 || nIndex >= count) {
        engine::Log::Error("LocaleManager::ChangeLocale: no locale " + std::to_string(nIndex));
        return;
    }
    StartCoroutine(ChangeRoutine(nIndex));
}

engine::Routine LocaleManager::ChangeRoutine(int nIndex) {
    bIsChanging = true;
    if (!TableReady()) co_await engine::WaitUntil([] { return TableReady(); });
    const engine::Locale locale = engine::LocaleTable::Locales()[nIndex];
    engine::LocaleTable::Instance().SetLocale(locale);
    if (GameManager* hub = GameManager::instance) {
        hub->currentLocale = locale;
        hub->nLanguageIndex = nIndex;
        hub->UpdateData();
    }
    bIsChanging = false;
}
