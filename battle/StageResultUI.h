#pragma once
#include <optional>
#include <vector>

#include "data/StageResultInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/Item.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class ItemSlot;
class LocalizedText;
namespace engine {
class Image;
}

// The results of a stage, a dungeon or a sweep: turns the reward list into what was earned (all
// of it after a full run, the share of the waves reached after a defeat, random equipment for
// the reward boxes), pays it, shows it with the account's experience bar, and offers one
// doubling of the currency rows. It does not take the back key. Its panel covers the screen
// below, and a defeat looks like one.
class StageResultUI : public engine::Component {
public:
    StageResultUI() = default;
    StageResultUI(const StageResultUI&) = delete;

    engine::Transform* transformItemList = nullptr;
    engine::Text* textPlayerLevel = nullptr;
    engine::Text* textPlayerCurExp = nullptr;
    engine::Text* textPlayerMaxExp = nullptr;
    engine::Slider* sliderExp = nullptr;
    engine::Button* buttonOk = nullptr;
    engine::Button* buttonAD = nullptr;
    // The window's own opaque panel and its title: a win, a defeat or a sweep.
    engine::Image* imagePanel = nullptr;
    engine::Text* textTitle = nullptr;

    void Awake() override;
    void ShowResult(const StageResultInfo& stageResultInfo, bool bIsSweep);
    void Show();
    void PushOk();
    void PushAd();
    void Hide();
    void AddCurrencyDouble();
    void SlotsHide();

    const std::vector<Item>& EarnedItems() const { return listItem; }
    bool CanTouch() const { return bIsCanTouch; }
    bool IsSweep() const { return bIsSweep; }
    bool IsLoss() const { return bIsLoss; }

private:
    void ShowOutcome();
    engine::Routine CoExpSlider();
    // How many of a row are paid: in a daily dungeon the counts shown are multiplied by the
    // chosen level, and what is paid is what is shown.
    static int PaidCount(const Item& item);
    static void Pay(const Item& item, int nCount);

    std::vector<ItemSlot*> itemSlotList;
    std::vector<Item> listItem;
    bool bIsCanTouch = false;
    bool bIsSweep = false;
    bool bIsLoss = false;
    bool bAwake_ = false;
};

// The results window under the canvas, closed.
StageResultUI* BuildStageResultUI(engine::Transform* canvas);
