#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// The five rating frames of an item or rune card, index = rating from Normal to Epic: built
// hidden, and at most one of them lit.
using RatingFrames = std::array<engine::GameObject*, 5>;

// Hidden frames under the parent at its centre, named "<prefix>_<rating name>", of that size and
// the rating's colour; they take no touches.
RatingFrames BuildRatingFrames(engine::Transform* parent, const std::string& prefix, engine::Vector2 size,
                               const engine::Color (&colors)[5]);

// Lights the frame of rating index `rating` alone; an index outside 0..4 (or a missing frame)
// leaves every frame dark.
void ShowRatingFrame(const RatingFrames& frames, int rating);
