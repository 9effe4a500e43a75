#pragma once

namespace engine {

class Renderer;

// Something drawn after the world each frame, in order (the UI canvas registers itself).
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace engine
