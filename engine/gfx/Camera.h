#pragma once
#include "engine/core/Object.h"

namespace engine {

// Maps world units to target pixels for one frame.
struct CameraView {
    Vector2 position{};          // world point at the viewport's centre
    float pixelsPerUnit = 100;   // target pixels per world unit
    Rect viewport{};             // target pixels, top-left corner, y down

    Vector2 WorldToPixel(Vector2 world) const {
        return {viewport.x + viewport.width / 2 + (world.x - position.x) * pixelsPerUnit,
                viewport.y + viewport.height / 2 - (world.y - position.y) * pixelsPerUnit};
    }
    Vector2 PixelToWorld(Vector2 pixel) const {
        if (pixelsPerUnit <= 0) return position;
        return {position.x + (pixel.x - viewport.x - viewport.width / 2) / pixelsPerUnit,
                position.y - (pixel.y - viewport.y - viewport.height / 2) / pixelsPerUnit};
    }
};

// An orthographic camera looking at its object's position: orthographicSize is half the visible
// height in world units. Its viewport is the screen's letterbox unless a normalized rectangle is
// set (0..1 of the screen from its lower-left corner, as x, y, width, height).
class Camera : public Component {
public:
    float orthographicSize = 5;

    void SetRect(Rect normalized);
    void ResetRect() { hasRect_ = false; }
    Rect rect() const;

    // The first active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

    // For a screen (window) of that many pixels.
    CameraView View(int screenWidth, int screenHeight) const;
    // For the current render system's screen.
    CameraView View() const;
    // Window pixels (origin top-left, y down) and back.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 windowPixel) const;

private:
    bool hasRect_ = false;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
