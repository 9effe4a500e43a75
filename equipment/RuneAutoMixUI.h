#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
}  // namespace engine
class RuneInventorySlot;
class RuneAutoMixResult;
class RuneInventoryUI;

// The merge window: previews every group of five runes that a merge would consume (slot 5g + k
// shows rune k of group g) and runs the merge: combine, add the new runes, count the mission,
// show the result, save, redraw the rune window, close.
class RuneAutoMixUI : public UIWindow, public engine::IPointerClickHandler {
public:
    RuneAutoMixUI() = default;
    RuneAutoMixUI(const RuneAutoMixUI&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<RuneInventorySlot*> runeInventorySlots;  // gathered from transformContents
    RuneAutoMixResult* runeAutoMixResult = nullptr;
    engine::GameObject* objectNotEnoughRune = nullptr;
    engine::Button* buttonAutoMixTry = nullptr;
    engine::Button* buttonClose = nullptr;
    bool bIsEnableMix = false;  // true only while the preview holds a group
    RuneInventoryUI* runeInventoryUI = nullptr;  // the window that opened it, redrawn after a merge

    void Awake() override;
    void Show() override;
    void SetData();
    void SelectRune(int nIndex);
    void PushAutoMix();
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

// The merge window and its result window under the canvas, closed, with 300 preview slots.
RuneAutoMixUI* BuildRuneAutoMixUI(engine::Transform* canvas, RuneAutoMixResult* runeAutoMixResult);
