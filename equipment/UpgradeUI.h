#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/CoreEnums.h"
#include "core/UIWindow.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class EquipItemSlot;
class ItemEffectDesText;
class UpgradeEquipButton;
struct PlayerEquipUpgradeEffect;
struct PlayerShieldUpgradeEffect;

// The upgrade screen: permanent levels of the hero's six equipment slots (gold and upgrade
// stones) and of his shield (gold and shield upgrade stones), one, five or ten at a time, and all
// slots at once for what the balances allow. Levels belong to slots, not to items.
//
// Every purchase reads the balances from the back end, spends the gold, then the stones, and
// raises a level only once both spends are confirmed. A purchase holds the screen busy from the
// press to its last answer: while busy, the screen ignores its buttons, its tabs and the back key.
// When the stones are refused after the gold was taken, the gold is given back.
class UpgradeUI : public UIWindow {
public:
    enum class UpgradeType { Equipment = 0, Shield = 1 };
    static constexpr int kShieldTabLevel = 5;  // account level that opens the shield tab
    static constexpr int kStatLines = 3;       // stat lines per side

    UpgradeUI() = default;
    UpgradeUI(const UpgradeUI&) = delete;

    // ---- Tabs ----
    engine::Transform* transformTabContents = nullptr;
    std::vector<engine::Button*> buttonTab;  // gathered from transformTabContents: 0 equipment, 1 shield
    engine::GameObject* objectFocus = nullptr;
    engine::GameObject* objectLevelLock = nullptr;
    engine::Color colorGold{1, 0.7f, 0, 1};

    // ---- Equipment panel ----
    engine::GameObject* objectEquipmentUpgrade = nullptr;
    std::array<UpgradeEquipButton*, 6> upgradeEquipButtons{};  // index = EquipType
    EquipItemSlot* equipItemSlot = nullptr;
    engine::Text* textCurItemName = nullptr;
    engine::Transform* transformItemStat = nullptr;
    std::vector<ItemEffectDesText*> itemStatEffectDesTextSlot;  // gathered from transformItemStat
    EquipItemSlot* equipItemSlot_After = nullptr;
    engine::Text* textCurItemName_After = nullptr;
    engine::Transform* transformItemStat_After = nullptr;
    std::vector<ItemEffectDesText*> itemStatEffectDesTextSlot_After;
    engine::Text* textNeedGold = nullptr;
    engine::Text* textNeedStone = nullptr;
    engine::Button* buttonUpgrade = nullptr;
    engine::Button* buttonUpgrade_Five = nullptr;
    engine::Button* buttonUpgrade_Ten = nullptr;
    engine::Button* buttonAllUpgrade = nullptr;

    // ---- Shield panel ----
    engine::GameObject* objectShieldUpgrade = nullptr;
    engine::Image* imageShieldIcon = nullptr;
    engine::Text* textCurShieldUpgrade = nullptr;
    engine::Transform* transformShieldStat = nullptr;
    std::vector<ItemEffectDesText*> itemShieldStatEffectDesTextSlot;
    engine::Image* imageShieldIcon_After = nullptr;
    engine::Text* textCurShieldUpgrade_After = nullptr;
    engine::Transform* transformShieldStat_After = nullptr;
    std::vector<ItemEffectDesText*> itemShieldStatEffectDesTextSlot_After;
    engine::Text* textShieldNeedGold = nullptr;
    engine::Text* textShieldNeedStone = nullptr;
    engine::Button* buttonShieldUpgrade = nullptr;
    engine::Button* buttonShieldUpgrade_Five = nullptr;
    engine::Button* buttonShieldUpgrade_Ten = nullptr;

    engine::ParticleSystem* particleUpgradeEffect = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;

    int nCurTab = 0;          // an UpgradeType value
    int nCurSelectIndex = 0;  // the selected slot, an EquipType value
    // The price of the single purchase under way, fixed at the press.
    int nUpgradeNeedGold = 0;
    int nUpgradeNeedUpgradeStone = 0;

    // Binds the buttons once and closes the screen; the builder's activation runs it.
    void Awake() override { Init(); }
    void Init();
    // Opens on the equipment tab, or refuses with a pop-up while no slot holds an item.
    void Show() override;
    // Ignored while a purchase is under way.
    void Hide() override;

    // True from a purchase's press to its last answer.
    bool IsUpgrading() const { return bIsAllUpgrading_; }

    void PushTab(int nIndex);
    void SetButtons();
    void SelectUpgradeEquip(int nIndex);
    void SetShieldUpgrade();
    void SetStatText(const PlayerEquipUpgradeEffect& effect, bool bIsAfter);
    void SetStatText(const PlayerShieldUpgradeEffect& effect, bool bIsAfter);
    // Shows the open tab's five- and ten-level buttons when those levels are offered.
    void CheckMultiUpgrade();
    // Whether nUpgradeCount levels in a row are offered on the open tab: the cached balances
    // cover them and, on the shield tab, they stay within the top level.
    [[nodiscard]] bool CalculateCanUpgrade(int nUpgradeCount) const;

    // The purchases (UpgradeUIPurchases.cpp).
    void PushUpgrade();
    void PushShieldUpgrade();
    void MultiUpgrade(int nUpgradeCount);
    void PushAllUpgrade();

private:
    // Reads the balances; done(false) when the read failed.
    void ReadBalances(std::function<void(bool)> done);
    // Runs `then` only while this screen still exists.
    std::function<void(bool)> WhileAlive(std::function<void(bool)> then);
    void Refuse(const char* key);
    void Release() { bIsAllUpgrading_ = false; }
    void PlayUpgradeEffects();
    void Save();
    int SelectedSlotLevel() const;
    int ShieldLevel() const;
    void WritePrices(engine::Text* gold, engine::Text* stone, long long nGold, long long nStone, int nStoneBalance);

    bool bIsInit_ = false;
    bool bIsAllUpgrading_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The screen under the canvas, closed.
UpgradeUI* BuildUpgradeUI(engine::Transform* canvas);
