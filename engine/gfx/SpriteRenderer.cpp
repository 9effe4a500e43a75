/*
 * Places a sprite by its transform, pixels per unit and pivot, and draws it through a camera view.
 * WorldBounds works in world units with y up and DrawWorld in pixels with y down, so the two must
 * agree on size and mirroring but count the vertical pivot from opposite edges.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <cmath>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteDrawOptions.h"
#include "engine/gfx/WorldDrawable.h"

namespace engine {

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float w = sprite->width / sprite->pixelsPerUnit * std::fabs(s.x);
    float h = sprite->height / sprite->pixelsPerUnit * std::fabs(s.y);
    // A negative scale mirrors like a flip, and the two cancel out: flipX with a scale of -2 draws
    // unmirrored.
    bool mirrorX = flipX != (s.x < 0), mirrorY = flipY != (s.y < 0);
    float px = mirrorX ? 1 - sprite->pivotX : sprite->pivotX;
    float py = mirrorY ? 1 - sprite->pivotY : sprite->pivotY;
    // Rotation is not counted, so a turned sprite can reach outside these bounds.
    return {p.x - px * w, p.y - py * h, w, h};
}

Vector2 SpriteRenderer::SortPoint() const {
    if (spriteSortPoint == SpriteSortPoint::Pivot || !sprite) return WorldDrawable::SortPoint();
    return WorldBounds().Center();
}

void SpriteRenderer::DrawWorld(Renderer& r, const CameraView& view) {
    if (!sprite || sprite->pixelsPerUnit <= 0 || color.a <= 0) return;
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return;
    const float unitsW = sprite->width / sprite->pixelsPerUnit * std::fabs(s.x);
    const float unitsH = sprite->height / sprite->pixelsPerUnit * std::fabs(s.y);
    const float w = unitsW * view.pixelsPerUnit, h = unitsH * view.pixelsPerUnit;
    const bool mirrorX = flipX != (s.x < 0), mirrorY = flipY != (s.y < 0);
    // The pivot inside the drawn rectangle, from its top-left corner.
    float px = mirrorX ? 1 - sprite->pivotX : sprite->pivotX;
    // pivotY counts from the bottom edge: 0.25 unmirrored becomes 0.75 from the top.
    float py = 1 - (mirrorY ? 1 - sprite->pivotY : sprite->pivotY);
    Vector2 at = view.WorldToPixel({p.x, p.y});
    Rect dest{at.x - px * w, at.y - py * h, w, h};
    // Cull what lies wholly outside the viewport (a rotated sprite stays within its diagonal).
    float reach = std::sqrt(w * w + h * h);
    // The reach is measured from the pivot, so it holds for pivots within the sprite: 30 by 40
    // pixels reach 50 at most.
    const Rect& vp = view.viewport;
    if (at.x + reach < vp.x || at.x - reach > vp.x + vp.width || at.y + reach < vp.y || at.y - reach > vp.y + vp.height)
        return;
    SpriteDrawOptions o;
    o.tint = color;
    o.rotation = transform()->rotation();
    o.pivot = {px, py};
    o.flipX = mirrorX;
    o.flipY = mirrorY;
    // dest is already in pixels, so the view is reset for this draw and then put back for later
    // ones.
    RenderView saved = r.View();
    r.SetView({});
    r.DrawSprite(*sprite, dest, o);
    r.SetView(saved);
}

}  // namespace engine
