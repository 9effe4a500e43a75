#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/CoreEnums.h"
#include "core/UIWindow.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "data/Item.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One button of the stage strip: its number, picture, lock and first-clear box (3000 points).
class StageData : public engine::Component {
public:
    StageData() = default;
    StageData(const StageData&) = delete;

    engine::Text* textStageNumber = nullptr;
    engine::Image* imageStage = nullptr;
    engine::GameObject* objectStageLock = nullptr;
    engine::Button* buttonBox = nullptr;     // the first-clear box
    engine::Image* imageBox = nullptr;       // its icon, open or closed
    engine::GameObject* objectBoxGlow = nullptr;
    Item item;  // the box's reward
    int nIndex = 0;

    void Awake() override;
    void SetData(int nIndexIn);
    // Opens the box once it can be opened: pays 3000 points and marks it opened when the payment
    // went through.
    void PushBox();

private:
    void ShowBoxState();
    bool bPaying_ = false;
};

// One daily dungeon's slot.
class DailyStageSlot : public engine::Component {
public:
    DailyStageSlot() = default;
    DailyStageSlot(const DailyStageSlot&) = delete;

    engine::Text* textDungeonTitle = nullptr;
    engine::Image* imageItemIcon = nullptr;
    engine::Image* imageMonsterIcon = nullptr;
    engine::Button* buttonSelect = nullptr;

    void SetData(DailyStageType eType);
};

// The legend-pet dungeon's slot.
class SpecialDungeonSlot : public engine::Component {
public:
    SpecialDungeonSlot() = default;
    SpecialDungeonSlot(const SpecialDungeonSlot&) = delete;

    engine::Image* imageMonsterIcon = nullptr;
    engine::Button* buttonSelect = nullptr;

    void SetData();
};

// The stage-select window: the strip of 80 normal stages, the four daily dungeons and the
// special dungeons; the first-clear boxes and the sweep of a cleared stage.
class StageScene : public UIWindow {
public:
    enum class StageTabType { Stage = 0, DailyDungeon = 1, Speical = 2 };

    StageScene() = default;
    StageScene(const StageScene&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<StageData*> stageDataList;
    engine::GameObject* objectStagePanel = nullptr;
    engine::GameObject* objectDailyDungeonPanel = nullptr;
    engine::GameObject* objectSpecialDungeonPanel = nullptr;
    engine::GameObject* objectFocus = nullptr;
    engine::Transform* transformDailyStageContents = nullptr;
    std::vector<DailyStageSlot*> dailyStageSlots;
    SpecialDungeonSlot* specialDungeonSlot = nullptr;
    engine::Button* buttonEquipmentDungeon = nullptr;
    engine::Transform* transformTabContents = nullptr;
    std::vector<engine::Button*> buttonTab;
    engine::Button* buttonLeft = nullptr;
    engine::Button* buttonRight = nullptr;
    float focusScale = 1.2f;
    float slideDuration = 0.5f;
    engine::Button* buttonStageInfo = nullptr;
    engine::Button* buttonStageSweep = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonHelp = nullptr;
    engine::GameObject* objectLevelLock_DailyDungeon = nullptr;
    engine::GameObject* objectLevelLock_SpecialDungeon = nullptr;
    engine::GameObject* objectDailyDungeonLock = nullptr;
    engine::Text* textSweepCountLeft = nullptr;
    engine::Color colorGold{1, 0.7f, 0, 1};

    void Awake() override;
    void Show() override;
    void Hide() override;
    // Closes the window without its button sound (the stage start closes it).
    void HideWindow() { CloseWindow(); }
    void ResetData();
    void PushTab(int nIndex);
    void SetStagePanel();
    void SetDailyDungeonPanel();
    void SetSpecialDungeonPanel();
    void FocusOnStage(int index);
    void MoveLeft();
    void MoveRight();
    void PushStageInfo();
    void SelectDailyDungeon(int nIndex);
    void SelectSpecailPetDungeon();
    void SelectSpecailEquipmentDungeon();
    void PushStageSweep();
    void Sweep();
    void UpdateSweepText();
    void PushNotice();

private:
    engine::Routine CoFocusOnStage();
    bool bSweepPaying_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The stage-select window under the canvas, closed.
StageScene* BuildStageScene(engine::Transform* canvas);
