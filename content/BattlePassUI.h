#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "data/Item.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine
class ItemSlot;

// The 30-day battle pass: 20 levels of 100 score, a premium row per level and a normal row every
// second level, all claimed with one button.
class BattlePassUI : public UIWindow {
public:
    BattlePassUI() = default;
    BattlePassUI(const BattlePassUI&) = delete;

    engine::Transform* transformPremiumContents = nullptr;
    std::vector<ItemSlot*> itemSlots_Premium;
    engine::Transform* transformNormalContents = nullptr;
    std::vector<ItemSlot*> itemSlots_Normal;
    engine::Transform* transformPassLevelContents = nullptr;
    std::vector<engine::Text*> textPassLevel;
    engine::Slider* sliderDailyPassExp = nullptr;
    engine::Text* textDailyPassExp = nullptr;
    int nBattlePassMaxLevel = 20;
    int nCanGetPreminumIndex = 0;
    int nCanGetNormalIndex = 0;
    engine::Text* textRemainingDays = nullptr;
    engine::Text* textCurPassLevel = nullptr;
    engine::Slider* sliderBattlePassScore = nullptr;
    engine::Button* buttonClaimAll = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::GameObject* objectNotice = nullptr;
    std::vector<Item> listPremiumItem;
    std::vector<Item> listNormalItem;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void UpdateBattlePass();
    void CheckCanGetSomething();
    void PushClaimAll();
    void SetNotice(bool bIsActive);

    // A claim is on its way to the back end; a second one is refused meanwhile.
    bool IsClaiming() const { return bIsClaiming_; }

    // Unlocked rows at level L (score / 100).
    static int PremiumCount(int nLevel, int nMaxLevel = 20);
    static int NormalCount(int nLevel, int nMaxLevel = 20);

private:
    void ComputeCounts();
    bool bIsClaiming_ = false;
};

// The battle-pass window under the canvas, closed; its notice dot goes on the home screen's
// battle-pass button when there is one.
BattlePassUI* BuildBattlePassUI(engine::Transform* canvas, engine::Button* buttonBattlePass);
