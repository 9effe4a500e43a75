#pragma once
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"

namespace engine {

class Renderer;

// The order of the sorting layers, back to front. Names compare without regard to case
// ("default" is "Default"); a name that is not defined sorts as "Default" (logged once).
class SortingLayers {
public:
    static void Define(const std::vector<std::string>& backToFront);  // "Default" is added if missing
    static const std::vector<std::string>& Names();
    static int IndexOf(const std::string& name);
};

// Something the world pass draws through the camera, sorted by layer, then order, then its sort
// point's y (lower y is nearer and drawn later), then hierarchy order.
class WorldDrawable : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual Vector2 SortPoint() const;
    virtual void DrawWorld(Renderer& renderer, const CameraView& view) = 0;
};

// Back to front, as the world pass draws them (stable for equal keys).
void SortForDrawing(std::vector<WorldDrawable*>& drawables);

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
