#pragma once
#include <memory>
#include <vector>

#include "content/MissionRewardUI.h"
#include "core/GameManager.h"
#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "data/Item.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// One day of the attendance board: the reward's icon and amount, the day and the stamp.
class AttendanceSlot : public engine::Component {
public:
    AttendanceSlot() = default;
    AttendanceSlot(const AttendanceSlot&) = default;

    engine::Image* imageItemIcon = nullptr;
    engine::Text* textDay = nullptr;
    engine::Text* textValue = nullptr;
    engine::GameObject* objectComplete = nullptr;

    void SetData(const Item& item, int nIndex);
    void SetComplete(bool bIsComplete);
    void PlayAttendanceAnimation();
};

// The 30-day attendance board: opening it while a reward is due takes that day's reward.
class DailyAttendanceUI : public UIWindow {
public:
    static constexpr int kDayCount = 30;

    DailyAttendanceUI() = default;
    DailyAttendanceUI(const DailyAttendanceUI&) = delete;

    std::vector<Item> listItem;  // index 0 = day 1
    engine::Transform* transformContents = nullptr;
    std::vector<AttendanceSlot*> attendanceSlots;
    engine::Button* buttonOk = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::GameObject* objectFocus = nullptr;
    bool bIsCheckingAttendance = false;

    void Awake() override;
    void Show() override;
    // Refused while a reward is being taken.
    void Hide() override;
    void SetData();
    engine::Routine CoAttendance();

    // The reward of day d (1..30).
    static Item DayReward(int nDay);

private:
    // Waits kept as members: a temporary wait holding a lambda in a co_await is miscompiled by
    // g++ 12 (its captures are destroyed twice).
    std::shared_ptr<int> payAnswer_ = std::make_shared<int>(-1);  // -1 waiting, 0 refused, 1 paid
    const engine::WaitUntil waitPaid_{[this] { return *payAnswer_ >= 0; }};
    const engine::WaitUntil waitPopUpClosed_{[this] {
        const GameManager* hub = GameManager::instance;
        return !hub || !hub->missionRewardUI || !hub->missionRewardUI->bIsActive;
    }};
};

// The attendance board under the canvas, closed.
DailyAttendanceUI* BuildDailyAttendanceUI(engine::Transform* canvas);
