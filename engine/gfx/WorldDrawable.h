#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"

namespace engine {

class Renderer;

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

}  // namespace engine
