#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/LocaleTable.h"
#include "engine/core/Object.h"

class Inventory;
class RuneInventory;
class Player;
class PetDataInfo;

// The hub: one component of the main scene holding the player's state in memory.
// This holds what the tables and records need so far; the rest of the hub grows with the game.
class GameManager : public engine::Component {
public:
    static GameManager* instance;

    GameManager();
    ~GameManager() override;
    GameManager(const GameManager&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Links to the managers on the hub's own object and in the scene.
    Inventory* inventory = nullptr;
    RuneInventory* runeinventory = nullptr;
    Player* player = nullptr;

    int nLanguageIndex = 2;
    engine::Locale currentLocale = engine::Locale::Korean;

    // One owned-pet record per row of the pet table, same index.
    std::vector<PetDataInfo> petDataInfoList;

    // Daily missions: claimed flags and progress counters, sized from the mission table.
    std::vector<bool> bIsClearMission;
    std::vector<int> nCurMissionCount;

    int nAddedMileage = 0;

    // Music and effect volumes, 0 to 1; the stored settings "fBgm" and "fSfx" on the device.
    float fBGMScale = 1.0f;
    float fSFXScale = 1.0f;

    // Shows a pooled pop-up. Until the pop-up service is on the scene, requests go to
    // popUpHandler (tests install one) or the log.
    void PopUpText(bool bIsOk, const std::string& strText, int nValue, const std::string& strIcon);
    std::function<void(bool, const std::string&, int, const std::string&)> popUpHandler;
};
