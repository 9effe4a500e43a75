#pragma once
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture (or a plain colour rectangle when it has no sprite) filling its rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    // Filled images show part of the picture: a horizontal or vertical share from one side
    // (origin 0 = left / bottom, 1 = right / top), or a sweep around the centre starting at
    // origin 0 = bottom, 1 = right, 2 = top, 3 = left.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the picture's aspect; the spare room is shared by the pivot (centred for the usual
    // centre pivot, kept to the left / bottom for a pivot there).
    bool preserveAspect = false;

    // Loads by resource path; an empty path clears it.
    void SetSprite(const std::string& path);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return sprite ? static_cast<float>(sprite->width) : 0; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return sprite ? static_cast<float>(sprite->height) : 0; }

    void OnDraw(Renderer& renderer, const Canvas& canvas) override;

    // The radial mask last drawn (tests).
    const Sprite* radialSprite() const { return radial_.get(); }

private:
    Rect DrawRect() const;  // local rectangle after preserveAspect
    const Sprite& RadialSprite(const Sprite& source);

    float fillAmount_ = 1;
    std::shared_ptr<Sprite> radial_;
    const Sprite* radialSource_ = nullptr;
    float radialAmount_ = -1;
    int radialOrigin_ = -1;
    bool radialClockwise_ = true;
};

}  // namespace engine
