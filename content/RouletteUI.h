#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/UIWindow.h"
#include "data/Item.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class ItemSlot;

// One row of the prize list beside the wheel: the prize's icon, name, count and percentage.
class RouletteSlotInfo : public engine::Component {
public:
    RouletteSlotInfo() = default;
    RouletteSlotInfo(const RouletteSlotInfo&) = default;

    ItemSlot* itemSlot = nullptr;
    engine::Text* textItemDes = nullptr;

    void SetData(const Item& item, float fPercent);
    // "<name> <count> <개>\n(<percent F1>%)" in the selected locale.
    static std::string Describe(const Item& item, float fPercent);
};

// The lucky roulette: 8 prize sections picked by fixed percentages, one spin (animated) or ten
// (at once) for points, at most 10 paid spins a day, and one free spin a day. A prize is paid when
// its spin is drawn and shown when the wheel stops; only what was paid is shown. bIsRunning holds
// from an accepted request until its prize is shown or its charge failed.
class RouletteUI : public UIWindow {
public:
    static constexpr int kSectionCount = 8;
    static constexpr int kPriceOne = 2200;
    static constexpr int kPriceTen = 20000;

    RouletteUI() = default;
    RouletteUI(const RouletteUI&) = delete;
    ~RouletteUI() override;

    engine::Transform* rouletteWheel = nullptr;
    float spinDuration = 2.0f;
    engine::Transform* transformContents = nullptr;
    std::vector<ItemSlot*> itemSlots;  // found under transformContents; slot i shows section i
    engine::Transform* transformContents_SlotInfo = nullptr;
    std::vector<RouletteSlotInfo*> rouletteSlotInfos;  // found under transformContents_SlotInfo
    std::vector<float> sectionProbabilities;
    std::vector<Item> listItem;
    float sectionAngle = 45.0f;
    bool bIsRunning = false;
    engine::GameObject* objectFree = nullptr;
    engine::GameObject* objectPrice = nullptr;
    engine::Button* buttonProbability = nullptr;
    engine::Button* buttonRoulette_One = nullptr;
    engine::Button* buttonRoulette_Ten = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Text* textDailyRouletteCountLeft = nullptr;
    engine::GameObject* objectNotice = nullptr;  // on the home screen's roulette button
    Item itemDisplay;

    void Awake() override;
    void OnDisable() override;
    void Show() override;
    // Refused while a spin runs.
    void Hide() override;
    void SpinRoulette(int nCount);
    // Turns the wheel to a section; the prize shows once it has stopped and is paid.
    void StartWheel(int nSection);
    void OnSpinComplete(int nSection);
    int GetRandomWinningSection();
    void UpdateRouletteButtonState();
    void UpdatePriceText();
    void PushNotice();
    void SetNotice(bool bIsActive);

    // The first section whose running sum of percentages reaches r; section 0 when none does.
    static int SectionForRoll(float r, const std::vector<float>& probabilities);
    // A prize as it is paid: a box becomes a random equipment item of its tier and rating.
    static Item OpenPrize(const Item& prize);
    // Merges the prizes of ten spins: currencies of one id add up, equipment stays one entry each.
    static std::vector<Item> MergePrizes(const std::vector<Item>& prizes);
    // The angle the wheel turns to for a section: five full turns plus the section's angle.
    float TargetAngle(int nSection) const { return 1800.0f + sectionAngle * static_cast<float>(nSection); }

private:
    void FillPrizes();
    void ShowTenSpins();
    void FinishSingle();

    int nSpinSection_ = -1;
    bool bWheelStopped_ = false;
    std::vector<Item> tenPaid_;  // the ten spins' paid prizes, until shown
    std::optional<bool> singlePaid_;  // the single spin's prize: paid (true), refused (false), waiting
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The roulette under the canvas, closed, and its notice dot on the home screen's button.
RouletteUI* BuildRouletteUI(engine::Transform* canvas, engine::Transform* rouletteButton);
