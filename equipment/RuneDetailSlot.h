#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One rune-effect line of the pet information window, tinted in the rune's rating colour.
class RuneDetailSlot : public engine::Component {
public:
    RuneDetailSlot() = default;
    RuneDetailSlot(const RuneDetailSlot&) = default;

    engine::Image* imageSlot = nullptr;
    engine::Text* textDescription = nullptr;

    // 0 = empty slot: "없음" in white.
    void SetData(int nRuneId);
    // The line's colour by rating; Legend and Epic share the red.
    static engine::Color RatingColor(int nRuneRating);

    void OnCloned(const engine::CloneMap& map) override;
};

RuneDetailSlot* BuildRuneDetailSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size);
