#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/UIWindow.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine
class SkillUpgradeButton;
class SkillUpgradeInfo;

// The skill upgrade screen: raises the permanent level of the hero's ten skills
// (GameManager::nPlayerSkillLevel, by PlayerSkillType) for gold and skill upgrade stones, one,
// five or ten levels a purchase. The battle sets each skill up from these levels.
//
// A purchase reads the balances from the back end, then spends the gold, then the stones; the
// level rises only once both are confirmed. Stones refused after the gold was taken give the gold
// back. While a purchase runs (bIsUpgrading) the screen takes no other purchase, no skill change
// and does not close.
class SkillUpgradeUI : public UIWindow {
public:
    static constexpr int kSkillCount = 10;
    // The last level whose next step an int balance can still pay (its gold price stays within
    // int): the screen sells nothing above it.
    static const int kMaxSkillLevel;

    SkillUpgradeUI() = default;
    SkillUpgradeUI(const SkillUpgradeUI&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<SkillUpgradeButton*> skillUpgradeButtons;  // children of transformContents, index = PlayerSkillType
    SkillUpgradeInfo* skillUpgradeInfoCurrent = nullptr;
    SkillUpgradeInfo* skillUpgradeInfoNext = nullptr;
    engine::Text* textNeedGold = nullptr;
    engine::Text* textNeedSkillUpgradeStone = nullptr;
    engine::Button* buttonUpgrade = nullptr;
    engine::Button* buttonUpgrade_Five = nullptr;
    engine::Button* buttonUpgrade_Ten = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::ParticleSystem* particleUpgradeEffect = nullptr;

    int nCurSelectIndex = 0;
    bool bIsUpgrading = false;
    // The price of the purchase under way.
    int nUpgradeNeedGold = 0;
    int nUpgradeNeedUpgradeStone = 0;
    int nUpgradeCount = 0;
    int nTotalUpgradeNeedGold = 0;
    int nTotalUpgradeNeedUpgradeStone = 0;

    // Gathers the skill buttons, binds every button and closes the screen.
    void Awake() override;
    void OnDestroy() override;
    // Opens on skill 0 (always open).
    void Show() override;
    // Refused while a purchase runs.
    void Hide() override;
    void SetData();
    // Nothing (and no sound) while a purchase runs or for a skill that is not open.
    void SelectSkill(int nIndex);
    void CheckMultiUpgrade();
    // Whether the cached balances pay nUpgradeCount levels of the selected skill.
    bool CalculateCanUpgrade(int nUpgradeCount) const;
    void PushUpgrade();
    void MultiUpgrade(int nUpgradeCount);

    // Prices. Level L's next step costs GetNeedGold(L) + 100 gold and GetNeedStone(L) + 10 L stones;
    // n levels from L cost the steps at L .. L+n-1. Defined for 1 <= L; 64-bit so that no level
    // overflows.
    static int64_t GetNeedGold(int nCurLevel);   // the sum of 12 i + 12 for i = 0 .. L-1
    static int64_t GetNeedStone(int nCurLevel);  // the sum of 2 i + 2 for i = 0 .. L-1
    struct Price {
        int64_t gold = 0;
        int64_t stone = 0;
    };
    static Price LevelPrice(int nCurLevel);
    static Price TotalPrice(int nCurLevel, int nUpgradeCount);

private:
    int SelectedLevel() const;
    // The panels, price texts and multi-level buttons of the selected skill, without a sound.
    void DrawSelected();
    void SetPriceText(engine::Text* text, int balance, int64_t price, bool hasPrice);
    // Reads the balances, then spends gold and stones for nCount levels of skill nIndex.
    void StartPurchase(int nIndex, int nCount, int gold, int stone);
    void FinishPurchase(int nIndex, int nCount);
    // Replies that come after the screen is gone find this expired.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// The screen under the canvas, closed.
SkillUpgradeUI* BuildSkillUpgradeUI(engine::Transform* canvas);
