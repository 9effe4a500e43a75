/*
 * Runs position, fade and slider tweens side by side on one engine clock and checks them halfway,
 * at the end, and when killed by target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"

using namespace engine;

TEST(UITweens, AnchoredMoveFadeColourAndSliderValue) {
    Engine eng;
    auto* canvas = UI::CreateCanvas();
    auto* image = UI::CreateImage(canvas->transform(), "Bar", {0, 0}, {100, 20}, Color(1, 1, 1, 1));
    auto* slider = UI::CreateSlider(canvas->transform(), "Hp", {0, 100}, {300, 30}, 0, 100, 0);
    auto* rt = image->gameObject()->GetComponent<RectTransform>();
    int valueChanges = 0;
    slider->onValueChanged.AddListener([&](float) { valueChanges++; });

    Tweens::DOAnchorPos(rt, {200, 50}, 1.0f).SetEase(Ease::Linear);
    Tweens::DOFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DOValue(slider, 80, 1.0f).SetEase(Ease::Linear);
    // Halfway through one second, linear easing gives half of each way: x 0 to 200 is at 100,
    // alpha 1 to 0 at 0.5, the slider 0 to 80 at 40.
    eng.Advance(0.5);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(slider->value(), 40, 0.5);
    eng.Advance(0.5);
    // Compared exactly: a finished tween must land on its target.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 50));
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "a fade leaves the colour alone";
    EXPECT_FLOAT_EQ(slider->value(), 80);
    EXPECT_GT(valueChanges, 0) << "a tweened slider reports its changes like a dragged one";

    Tweens::DOColor(image, Color(1, 0, 0, 1), 1.0f);
    // Counts one although the fade had the same image as its target, because that tween has
    // already finished.
    EXPECT_EQ(Tweens::Kill(image), 1) << "the widget is the tween's target";
}
