#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"

// Switches the game's language between the string table's locales (English 0, Japanese 1,
// Korean 2): selects it in the table, copies it to the hub and saves the choice with the player
// record. Nothing is stored on the device: the language travels with the account.
class LocaleManager : public engine::Component, public engine::SingleInstance<LocaleManager> {
public:
    // instance: the last one created.
    LocaleManager() = default;

    void Awake() override;
    void OnDestroy() override;

    // Starts the switch unless one is under way (then the request is dropped). An index outside
    // 0..2 is refused with an error line.
    void ChangeLocale(int nIndex);
    engine::Routine ChangeRoutine(int nIndex);
    bool IsChanging() const { return bIsChanging; }

    // The string table's readiness; the switch waits for it.
    static bool TableReady();

private:
    bool bIsChanging = false;
};
