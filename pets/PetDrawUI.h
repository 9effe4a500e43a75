#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/ContentEnums.h"
#include "core/UIWindow.h"
#include "data/PetEnums.h"
#include "data/PetStat.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine
class InfiniteAutoScroll;
class PetDrawResult;
class PetSlot;

// Sells random pets for points: one draw or ten. Each draw rolls a rating band, then a species of
// that rating; every 200 counted draws the next one comes from the Epic pets alone. The order of
// a purchase: device check, the charge, and only when it was taken the grant, the save and the
// result window. bIsDrawing holds from the request until that road has ended, however it ends.
class PetDrawUI : public UIWindow {
public:
    static constexpr int kPriceOne = 2200;
    static constexpr int kPriceTen = 20000;
    static constexpr int kEpicDrawCount = 200;
    static constexpr int kTutorialFreeDrawRow = 4;  // OneTail
    static constexpr int kTutorialFreeDrawStep = static_cast<int>(TutorialLevel::PetSummon_2);  // the tutorial's one free single draw

    PetDrawUI() = default;
    PetDrawUI(const PetDrawUI&) = delete;

    ::InfiniteAutoScroll* InfiniteAutoScroll = nullptr;  // scrolls the showcase strip endlessly
    PetDrawResult* petDrawResult = nullptr;
    engine::Slider* sliderEpicDrawCount = nullptr;
    engine::Text* textDrawCount = nullptr;
    engine::Transform* transformContents = nullptr;
    std::vector<PetSlot*> petSlotsDisplay;
    std::vector<PetStat> listDisplayPets;  // copies of the showcase rows
    engine::Button* buttonDrawOne = nullptr;
    engine::Button* buttonDrawTen = nullptr;
    engine::Button* buttonDrawProbability = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;
    bool bIsDrawing = false;

    void Awake() override;
    void Show() override;
    // Refused while a draw is under way.
    void Hide() override;
    void PushNotice();
    void PushDraw(bool bIsDrawOne);
    // One draw from freshly built pools; r is the band roll (0..9999), drawn when not given.
    PetType GetRandomPet(bool bIsEpicDraw);
    PetType GetRandomPet(bool bIsEpicDraw, int r);
    void UpdateEpicDrawSlider();

    // The five draw pools by PetRating: the species rows of that rating, in table order, that are
    // neither mixed nor drop-only.
    static std::array<std::vector<PetType>, 5> BuildDrawPools();

private:
    void EndDraw();
    // The draw's purchase; the tutorial's free draw charges nothing.
    void Charge(bool bIsDrawOne, bool bIsTutorialFree);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The draw window under the canvas, closed, and above it its result window (petDrawResult).
PetDrawUI* BuildPetDrawUI(engine::Transform* canvas);
