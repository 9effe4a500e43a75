#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/TextStyle.h"
#include "engine/gfx/WorldDrawable.h"

namespace engine {

// A label in the world, drawn by the world pass at its object's position and sorted with the
// sprites (floating damage numbers, a name over a body). It moves, scales and hides with its
// object; it does not turn. Sizes are in the object's local units and follow its world scale, so
// a scale punch on the object grows the text.
class WorldText : public WorldDrawable {
public:
    std::string text;
    float fontSize = 0.5f;  // the font's size in local units (a line is a little taller)
    Color color = Color::White();
    // Where the object's position lies on the text's block: centred by default.
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;

    // The world rectangle of the text's block (x, y = lower-left); empty without text.
    Rect WorldBounds() const;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;
};

}  // namespace engine
