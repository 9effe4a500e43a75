#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"
#include "data/Item.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine
class ItemSlot;
class MissionData;

// One row of the mission window: title, points, the count against the target and the claim button.
class MissionDataSlot : public engine::Component {
public:
    MissionDataSlot();
    MissionDataSlot(const MissionDataSlot&) = default;

    std::vector<std::string> strMissionTitle;  // title keys, index = MissionType
    engine::Text* textMissionTitle = nullptr;
    engine::Text* textMissionPoint = nullptr;
    engine::Text* textAchieveCount = nullptr;
    engine::Button* buttonClear = nullptr;
    engine::Slider* sliderTarget = nullptr;
    engine::GameObject* objectBlindPanel = nullptr;

    void SetData(const MissionData& missionData);
};

// One step box: closed or open icon, the glow of a box that can be opened, and its reward card.
class MissionStepBoxState : public engine::Component {
public:
    MissionStepBoxState() = default;
    MissionStepBoxState(const MissionStepBoxState&) = default;

    engine::GameObject* objectCloseIcon = nullptr;
    engine::GameObject* objectOpenIcon = nullptr;
    engine::Button* buttonBox = nullptr;
    engine::GameObject* objectAura = nullptr;
    ItemSlot* itemSlot = nullptr;

    void SetIcon(bool bIsOpen);
    void SetAura();
    void HideAura();
};

// The daily missions: eleven counted missions claimed for score, and four step boxes that the
// score opens, which alone pay currencies.
class MissionUI : public UIWindow, public engine::IPointerClickHandler {
public:
    static constexpr std::array<int, 4> kBoxThreshold{25, 50, 75, 100};

    MissionUI() = default;
    MissionUI(const MissionUI&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<MissionDataSlot*> missionDataSlots;
    engine::Slider* sliderMissionScore = nullptr;
    engine::Text* textMissionScore = nullptr;  // the score as a number beside its bar
    engine::Transform* transformBoxContents = nullptr;
    std::vector<MissionStepBoxState*> missionStepBoxStates;
    engine::GameObject* objectNotice = nullptr;
    engine::Button* buttonOk = nullptr;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void SetNotice(bool bIsActive);
    void SetData();
    void UpdateSlider();
    void UpdateBox();
    void PushClear(int nIndex);
    void PushBox();
    void ShowBoxInfo(int nIndex);
    void HideBoxInfo(int nIndex);
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The reward of box i: a copy of its item row with the amount.
    static Item BoxReward(int nIndex);
    // A box whose payment has been sent and not yet answered.
    bool IsBoxPending(int nIndex) const { return bIsBoxPending_.at(static_cast<size_t>(nIndex)); }

private:
    std::array<bool, 4> bIsBoxPending_{};
};

// The mission window under the canvas, closed; its notice dot goes on the home screen's mission
// button when there is one.
MissionUI* BuildMissionUI(engine::Transform* canvas, engine::Button* buttonMission);
