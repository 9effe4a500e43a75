#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RuneInventorySlot;

// One of a pet's six rune slots: its rune, and a lock overlay until the pet reaches the slot's
// level. The overlay takes the slot's taps and tells at which level the slot opens; a rune that
// an older record left in a locked slot stays there and counts.
class RuneSlot : public engine::Component {
public:
    // The pet level that opens each slot.
    static constexpr std::array<int, 6> kUnlockLevel{5, 10, 15, 30, 45, 60};

    RuneSlot() = default;
    RuneSlot(const RuneSlot&) = default;

    engine::GameObject* objectRuneLevelLimit = nullptr;
    engine::Text* textRuneLevelLimit = nullptr;
    engine::Button* buttonRune = nullptr;  // the pet window binds it
    RuneInventorySlot* runeInventorySlot = nullptr;
    int nUnlockLevel = 0;  // of the slot last drawn

    void Awake() override;
    // Slot nSlotIndex (0 to 5) of a pet of level nCurLevel holding nRuneId (0 = empty).
    void SetData(int nSlotIndex, int nRuneId, int nCurLevel);

    void OnCloned(const engine::CloneMap& map) override;
    // A tap on the lock overlay: the level that opens the slot, in a pop-up.
    void PushLevelLimit();
};

RuneSlot* BuildRuneSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size);
