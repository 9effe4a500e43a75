#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Stands in for "no sprite": a plain rectangle in the image's colour.
const Sprite& WhitePixel() {
    static const Sprite s = [] {
        Sprite w;
        w.path = "<white>";
        w.width = w.height = 1;
        w.pixels = {0xffffffffu};
        w.placeholder = false;
        w.id = Sprite::NewId();
        return w;
    }();
    return s;
}

// A white square for radial fills of images without a sprite.
const Sprite& WhiteSquare() {
    // A sweep needs pixels to cut away, which a single white pixel could not give.
    static const Sprite s = [] {
        Sprite w;
        w.path = "<white-square>";
        w.width = w.height = 128;
        w.pixels.assign(128 * 128, 0xffffffffu);
        w.placeholder = false;
        w.id = Sprite::NewId();
        return w;
    }();
    return s;
}
}  // namespace

void Image::SetSprite(const std::string& path) { sprite = path.empty() ? nullptr : Resources::LoadSprite(path); }

// The clamp keeps the source share within 0..1 and the radial sweep within 0..360 degrees.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        // The anchors are brought together first, so that the size delta alone sets the size.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    }
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // The size checks also keep the divisions below from dividing by zero.
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float rectAspect = r.width / r.height;
    Vector2 pv = rt->pivot();
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50;
    // with pivot y 0.5 the rectangle moves up by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pv.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pv.x;
        r.width = w;
    }
    return r;
}

const Sprite& Image::RadialSprite(const Sprite& src) {
    // Building the mask visits every pixel, so it is reused until the source sprite, amount,
    // origin or direction differs.
    if (radial_ && radialSource_ == &src && radialAmount_ == fillAmount_ && radialOrigin_ == fillOrigin &&
        radialClockwise_ == fillClockwise)
        return *radial_;
    // Id 0: renderers upload it at each draw instead of keeping (and mixing up) every fill step.
    auto s = std::make_shared<Sprite>(src);
    s->id = 0;
    s->path = src.path + "#radial";
    const float originAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, y up)
    float origin = originAngles[std::clamp(fillOrigin, 0, 3)];
    float sweep = fillAmount_ * 360.0f;
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            float dx = (x + 0.5f) / s->width - 0.5f;
            float dy = 0.5f - (y + 0.5f) / s->height;  // rows run top first
            float a = std::atan2(dy, dx) * kRad2Deg;
            // Angle travelled from the origin in the fill direction, wrapped to 0..360. Clockwise
            // from the bottom (-90), a pixel at the left (180) gives -270, then 90: a fill of 0.5
            // (sweep 180) keeps it, 0.2 (sweep 72) clears it.
            float d = fillClockwise ? origin - a : a - origin;
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            // Clears only the low byte, the alpha, and keeps the colour bits.
            if (!(d < sweep)) s->pixels[static_cast<size_t>(y) * s->width + x] &= 0xffffff00u;
        }
    }
    radial_ = std::move(s);
    radialSource_ = &src;
    radialAmount_ = fillAmount_;
    radialOrigin_ = fillOrigin;
    radialClockwise_ = fillClockwise;
    return *radial_;
}

void Image::OnDraw(Renderer& renderer, const Canvas& canvas) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect local = DrawRect();
    const Sprite* pic = sprite ? sprite.get() : &WhitePixel();
    Rect source{0, 0, 1, 1};
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = local.width * fillAmount_;
            if (fillOrigin == 1) {
                local.x += local.width - w;
                // Filled from the right at 0.25, a 100-wide rectangle starts at 75 and the source
                // at 0.75, so the picture is cropped and not squeezed.
                source.x = 1 - fillAmount_;
            }
            local.width = w;
            source.width = fillAmount_;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = local.height * fillAmount_;
            if (fillOrigin == 1) {
                local.y += local.height - h;  // the top share; source rows count from the top
            } else {
                source.y = 1 - fillAmount_;
            }
            local.height = h;
            // A full radial fill needs no mask and draws the sprite itself.
            source.height = fillAmount_;
        } else if (fillAmount_ < 1) {
            pic = &RadialSprite(sprite ? *sprite : WhiteSquare());
        }
    }
    CanvasQuad q = canvas.QuadFor(*rt, local);
    if (!q.visible) return;
    SpriteDrawOptions o = q.options;
    o.tint = DrawColor();
    o.source = source;
    renderer.DrawSprite(*pic, q.dest, o);
}

}  // namespace engine
