/*
 * Runs a locale switch as a coroutine. ChangeLocale filters the request, then ChangeRoutine
 * selects the locale in the table, copies it to the hub and has the hub save it, with bIsChanging
 * set throughout.
 */
#include "core/LocaleManager.h"

#include <string>

#include "core/GameManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"

void LocaleManager::Awake() { Publish(); }

void LocaleManager::OnDestroy() { Withdraw(); }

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
    // TableReady() returns true at its first call, so the switch goes on without waiting.
    if (!TableReady()) {
        const engine::WaitUntil ready([] { return TableReady(); });
        co_await ready;
    }
    const engine::Locale locale = engine::LocaleTable::Locales()[nIndex];
    engine::LocaleTable::Instance().SetLocale(locale);
    // Without a hub the table still switches, but the choice is not saved.
    if (GameManager* hub = GameManager::instance) {
        hub->currentLocale = locale;
        hub->nLanguageIndex = nIndex;
        hub->UpdateData();
    }
    bIsChanging = false;
}
