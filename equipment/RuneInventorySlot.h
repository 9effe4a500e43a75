#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
}  // namespace engine

// One rune icon with the frame of its rating: the cell of every rune grid and list. The window
// that owns it binds buttonSelect.
class RuneInventorySlot : public engine::Component {
public:
    RuneInventorySlot() = default;
    RuneInventorySlot(const RuneInventorySlot&) = default;

    std::array<engine::GameObject*, 5> objectRuneRatingSlots{};  // index = rating - 1
    engine::Image* imageRuneIcon = nullptr;
    engine::Button* buttonSelect = nullptr;
    engine::GameObject* objectDrawRuneRatingEffect = nullptr;  // glow of Legend and Epic; may be absent
    engine::ParticleSystem* particleDrawEffect = nullptr;      // played on every fill; may be absent
    int nRuneId = 0;

    // Shows the slot with that rune's frame and icon. An id the rune table does not know shows an
    // empty slot (and is logged).
    void SetData(int nRuneId);
    void Hide();

    void OnCloned(const engine::CloneMap& map) override;
};

// The rune slots among the container's children, in child order, each button bound to
// onSelect(its index).
std::vector<RuneInventorySlot*> GatherRuneSlots(engine::Transform* container, const std::function<void(int)>& onSelect);

// A rune slot of side `size` under the parent, hidden; with a glow object when asked.
RuneInventorySlot* BuildRuneInventorySlot(engine::Transform* parent, const std::string& name,
                                          engine::Vector2 position, float size, bool withGlow = false);
