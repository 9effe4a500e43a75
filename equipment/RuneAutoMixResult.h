#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine
class RuneInventorySlot;

// The runes a merge made, one icon per new rune in the order of the ids. It only shows.
class RuneAutoMixResult : public UIWindow, public engine::IPointerClickHandler {
public:
    RuneAutoMixResult() = default;
    RuneAutoMixResult(const RuneAutoMixResult&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<RuneInventorySlot*> runeSlots;  // gathered from transformContents
    engine::ParticleSystem* particleResultEffect = nullptr;  // may be absent
    engine::Button* buttonOk = nullptr;
    engine::Button* buttonClose = nullptr;

    void Awake() override;
    void Show(const std::vector<int>& listRuneId);
    void SetData(const std::vector<int>& listRuneId);
    void SelectRune(int nIndex);
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

// The result window under the canvas, closed, with 60 slots (twelve merges of each rating fill it).
RuneAutoMixResult* BuildRuneAutoMixResult(engine::Transform* canvas);
