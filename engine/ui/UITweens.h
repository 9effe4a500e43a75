#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::Tweens {

// Tween shortcuts on widgets; each tween's target is the widget, so Kill(widget) stops it.
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration);
// Colour of an image or a text (every channel), or its alpha alone.
Tween DOColor(Graphic* g, Color end, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOValue(Slider* s, float end, float duration);

}  // namespace engine::Tweens
