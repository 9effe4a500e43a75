#pragma once
#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RuneInventorySlot;

// The detail pop-up of one rune (GameManager::selectRuneInfo), opened by a tap on a rune of the
// merge preview and the merge and draw results. OK, the back key and a tap on its backdrop
// "SelectRuneInfo UI" close it.
class SelectRuneInfo : public UIWindow, public engine::IPointerClickHandler {
public:
    SelectRuneInfo() = default;
    SelectRuneInfo(const SelectRuneInfo&) = delete;

    RuneInventorySlot* runeSlot = nullptr;
    engine::Text* textCurSelectInfoDes = nullptr;
    engine::Text* textRuneRating = nullptr;
    engine::Button* buttonOk = nullptr;

    void Awake() override;
    // Fills the pop-up and opens it.
    void SetData(int nRuneId);
    void Show() override;
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

SelectRuneInfo* BuildSelectRuneInfo(engine::Transform* canvas);

// A tap on a rune of a rune list: the select sound, then, past the touch guard, the detail
// pop-up of that rune.
void OpenRuneDetail(int nRuneId);
