#pragma once
#include <memory>
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"
#include "data/Item.h"
#include "engine/core/Routine.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ItemSlot;
class PetSlot;

// A monster card of the stage information window: rating frame, picture and element.
class MonsterInfoSlot : public engine::Component {
public:
    MonsterInfoSlot() = default;
    MonsterInfoSlot(const MonsterInfoSlot&) = delete;

    std::vector<engine::GameObject*> objectPetRatingSlots;  // index = PetRating
    engine::Image* imagePetImage = nullptr;
    engine::Image* imagePetProperty = nullptr;

    // A species of the pet table, or with bIsDailyDungeonBoss a daily boss (eType holds its
    // BossMonsterType). A species without a row shows its name's picture and no frame.
    void SetPetData(PetType eType, bool bIsDailyDungeonBoss);
};

// The window between choosing a battle and fighting it: name, boss and species, rewards, the
// energy cost, the summon deck and, for a daily dungeon, the level. Its start button pays the
// energy once and starts the battle.
class SelectPetUI;
class SuportPetSettingUI;

class StageInfoUI : public UIWindow, public engine::IPointerClickHandler {
public:
    StageInfoUI() = default;
    StageInfoUI(const StageInfoUI&) = delete;

    engine::Text* textStageName = nullptr;
    MonsterInfoSlot* monsterInfoSlotBoss = nullptr;
    engine::Transform* transformNormalMonsterContents = nullptr;
    std::vector<MonsterInfoSlot*> monsterInfoSlotsNormalMonster;
    engine::Transform* transformRewardContents = nullptr;
    std::vector<ItemSlot*> itemSlotsReward;
    engine::Transform* transformPlayerDeckContents = nullptr;
    std::vector<engine::Button*> buttonsDeckSlot;
    std::vector<PetSlot*> petSlotDeckPet;  // the card in each deck button; index i is deck slot i
    engine::GameObject* objectDailyDungeonLevelPanel = nullptr;
    engine::Text* textDailyDungeonTryLevel = nullptr;
    engine::Button* buttonDungeonTryLevelLeft = nullptr;
    engine::Button* buttonDungeonTryLevelRight = nullptr;
    SelectPetUI* selectPetUI = nullptr;
    SuportPetSettingUI* suportPetSettingUI = nullptr;
    engine::Button* buttonSuportPetSetting = nullptr;
    engine::Button* buttonStageStartButton = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::GameObject* objectSelect = nullptr;
    engine::Text* textNeedEnergy = nullptr;
    int nNeedEnergy = 5;
    int nCurSelectDeckIndex = -1;
    bool bIsSelectDeck = false;
    int nSelectIndex = 0;
    engine::GameObject* objectPanel = nullptr;

    void Awake() override;
    void Show() override;
    void Show_SpecialPet();
    void Show_SpecialEquipment();
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void SetData();
    void SetData_SpcialPet();
    void SetData_SpcialEquipment();
    void SetDeckData();
    void PushLeft();
    void PushRight();
    void PushDeckPetSlot(int nIndex);
    void PushSuportPet();
    void PushStartStage();

    // True from a start's energy request until the battle has started or the request failed.
    bool IsStarting() const { return bIsStarting_; }

private:
    void ClearDeckSelection();
    // The end of a deck fill, whether the picker returned a pet (nChosen) or -1.
    void FinishSelect(int nChosen);
    void OpenPanel();
    void FillRewards(const std::vector<Item>& rewards);
    bool bIsStarting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The stage information window under the canvas, closed.
StageInfoUI* BuildStageInfoUI(engine::Transform* canvas);
