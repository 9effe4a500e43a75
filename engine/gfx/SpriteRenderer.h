#pragma once
#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/WorldDrawable.h"

namespace engine {

class Renderer;

enum class SpriteSortPoint { Center, Pivot };

// A sprite at its object's position (the sprite's pivot there), turned and scaled with it.
class SpriteRenderer : public WorldDrawable {
public:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteSortPoint spriteSortPoint = SpriteSortPoint::Center;

    // The axis-aligned world rectangle covered, ignoring rotation (x, y = lower-left).
    Rect WorldBounds() const;
    Vector2 SortPoint() const override;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;
};

}  // namespace engine
