/*
 * Finds a graphic's rectangle and canvas on demand through its object's RectTransform, multiplies
 * its colour by the tint, and tests canvas points against that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void Graphic::Awake() {
    // Without a RectTransform, canvas() returns null and Raycast misses, so one is added here.
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

Color Graphic::DrawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

bool Graphic::Raycast(Vector2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsCanvasPoint(canvasPoint);
}

}  // namespace engine
