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
// level. The overlay is all the lock there is; nothing checks the level again.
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

    // Slot nSlotIndex (0 to 5) of a pet of level nCurLevel holding nRuneId (0 = empty).
    void SetData(int nSlotIndex, int nRuneId, int nCurLevel);

    void OnCloned(const engine::CloneMap& map) override;
};

RuneSlot* BuildRuneSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size);
