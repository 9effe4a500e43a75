#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"
#include "engine/ui/EventSystem.h"
#include "data/Item.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class ItemSlot;

// The hero's picture in the idle-reward window: the frames "Shot" 0..3, 0.2 s each, while shown.
class PlayerIdleReward : public engine::Component {
public:
    PlayerIdleReward() = default;
    PlayerIdleReward(const PlayerIdleReward&) = default;

    engine::SpriteLibraryRef libraryAsset;
    engine::Image* image = nullptr;
    const engine::WaitForSeconds waitZeroOne{0.2f};

    void OnEnable() override;
    engine::Routine CoAnimate();
};

// Pays currencies for the time away: units of 180 s up to 12 h, by the highest cleared stage.
class IdleRewardUI : public UIWindow, public engine::IPointerClickHandler {
public:
    IdleRewardUI() = default;
    IdleRewardUI(const IdleRewardUI&) = delete;

    PlayerIdleReward* playerIdleRewardAnim = nullptr;
    engine::Transform* transformContents = nullptr;
    std::vector<ItemSlot*> itemSlots;
    engine::Slider* sliderRewardAccumulate = nullptr;
    engine::Image* imageBackGround = nullptr;
    engine::Text* textRewardAccumulateTime = nullptr;
    engine::Button* buttonGetNormalReward = nullptr;
    engine::Button* buttonGetEnhanceReward = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::GameObject* objectNotFoundYet = nullptr;
    int nRewardTime = 180;
    int nCurrencyPerIncome = 1;
    int maxOfflineTime = 43200;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void SetData();
    // Computes and shows the reward accrued by currentServerTime; with bIsTakeReward also pays it.
    void CalculateIdleRewards(engine::DateTime currentServerTime, bool bIsTakeReward, bool bIsEnhance);
    void PushGetReward(bool bIsEnhance);
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // A take is on its way to the back end; a second one is refused meanwhile.
    bool IsTaking() const { return bIsTaking_; }

    // The reward entries (zero amounts removed) for highest stage nMaxStage and `units` units.
    static std::vector<Item> Rewards(int nMaxStage, int units);
    // The seconds counted from `since` to `now`: never below 0, never above nMaxSeconds.
    static double CountedSeconds(engine::DateTime since, engine::DateTime now, int nMaxSeconds);

private:
    bool bIsTaking_ = false;
};

// The idle-reward window under the canvas, closed.
IdleRewardUI* BuildIdleRewardUI(engine::Transform* canvas);
