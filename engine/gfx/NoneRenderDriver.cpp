#include <algorithm>

#include "engine/gfx/RenderDriver.h"

namespace engine {

namespace {

// Draws nothing; keeps a nominal size so that input still maps onto the canvas (headless runs).
class NoneRenderDriver : public RenderDriver {
public:
    NoneRenderDriver(int w, int h) : w_(w), h_(h) {}
    RenderDriverKind Kind() const override { return RenderDriverKind::None; }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    Renderer* renderer() override { return nullptr; }

private:
    int w_, h_;
};

}  // namespace

std::unique_ptr<RenderDriver> MakeNoneDriver(int width, int height) {
    return std::make_unique<NoneRenderDriver>(std::max(1, width), std::max(1, height));
}

}  // namespace engine
