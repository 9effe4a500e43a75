#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Canvas;
class ScrollRect;

// Keeps the UI of one engine up to date: root canvases, layouts and scroll views register here.
// Each frame after the tweens (and before drawing) it rebuilds the layouts and then lets the
// scroll views clamp their content and report movement.
class CanvasUpdateSystem : public EngineSystem {
public:
    static CanvasUpdateSystem& Get();

    int Order() const override { return 900; }
    void OnLateFrame(float dt, float unscaledDt) override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Top-most first: higher sorting order first, then the later registered.
    std::vector<Canvas*> CanvasesTopFirst() const;
    long NextSeq() { return ++seq_; }

    void AddLayout(Component* c);
    void RemoveLayout(Component* c);
    const std::vector<Component*>& layouts() const { return layouts_; }

    void AddScrollRect(ScrollRect* s);
    void RemoveScrollRect(ScrollRect* s);

private:
    std::vector<Canvas*> canvases_;
    std::vector<Component*> layouts_;
    std::vector<ScrollRect*> scrollRects_;
    long seq_ = 0;
};

}  // namespace engine
