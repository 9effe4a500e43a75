#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}  // namespace engine
class RuneInventorySlot;

// The drawn runes, revealed one by one (0.2 s each: grow, sound, shake); the OK button shows after
// the last. The shop and the free rune call it after they have granted. OK and the back key close
// it, which also ends a reveal; the next Show starts again from the first rune.
class RuneDrawResultListUI : public UIWindow {
public:
    RuneDrawResultListUI() = default;
    RuneDrawResultListUI(const RuneDrawResultListUI&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<RuneInventorySlot*> runeSlots;  // gathered from transformContents
    engine::Button* buttonOk = nullptr;
    bool bIsActive = false;  // from Show until Hide; the shop does not close while it is set
    const engine::WaitForSeconds waitSecondsZeroDotOne{0.1f};

    void Awake() override;
    void Show(const std::vector<int>& listDrawRuneList);
    engine::Routine CoDrawResultShow(std::vector<int> listDrawRuneList);
    void SelectRune(int nIndex);
    void Hide() override;

private:
    engine::RoutineHandle coReveal_;
};

// The draw result window under the canvas, closed, with room for a ten-rune draw.
RuneDrawResultListUI* BuildRuneDrawResultListUI(engine::Transform* canvas);
