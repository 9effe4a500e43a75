#pragma once
#include "engine/core/Math.h"

namespace engine {

struct SpriteDrawOptions {
    Color tint = Color::White();
    float rotation = 0;         // degrees, counter-clockwise as seen (as a world z rotation)
    Vector2 pivot{0.5f, 0.5f};  // the turning point inside dest, 0..1 from its top-left corner
    bool flipX = false;
    bool flipY = false;
    Rect source{0, 0, 1, 1};  // the part of the image drawn, 0..1 from its top-left (filled images)
};

}  // namespace engine
