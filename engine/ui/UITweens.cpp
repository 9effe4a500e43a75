/*
 * Each shortcut pairs a getter and a setter on one widget property and passes them to To with the
 * end value and duration. The lambdas hold the plain widget pointer, so the widget must outlive
 * the tween or the tween must be killed first.
 */
#include "engine/ui/UITweens.h"

namespace engine::Tweens {

Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
    return To(std::function<Vector2()>([rt] { return rt->anchoredPosition(); }),
              std::function<void(Vector2)>([rt](Vector2 v) { rt->SetAnchoredPosition(v); }), end, duration)
        .SetTarget(rt);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return To(std::function<Vector2()>([rt] { return rt->sizeDelta(); }),
              std::function<void(Vector2)>([rt](Vector2 v) { rt->SetSizeDelta(v); }), end, duration)
        .SetTarget(rt);
}

Tween DOColor(Graphic* g, Color end, float duration) {
    return To(std::function<Color()>([g] { return g->color; }), std::function<void(Color)>([g](Color c) { g->color = c; }),
              end, duration)
        .SetTarget(g);
}

// Writes alpha alone, leaving red, green and blue to other code; DOColor writes alpha too, so the
// two compete when run together on one graphic.
Tween DOFade(Graphic* g, float endAlpha, float duration) {
    return To(std::function<float()>([g] { return g->color.a; }),
              std::function<void(float)>([g](float a) { g->color.a = a; }), endAlpha, duration)
        .SetTarget(g);
}

Tween DOValue(Slider* s, float end, float duration) {
    return To(std::function<float()>([s] { return s->value(); }), std::function<void(float)>([s](float v) { s->SetValue(v); }),
              end, duration)
        .SetTarget(s);
}

}  // namespace engine::Tweens
