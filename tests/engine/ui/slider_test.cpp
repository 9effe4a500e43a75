#include "ui_fixture.h"

using namespace engine;

// A slider 1000 wide centred on the canvas: its handle area runs from x = 720 to 1620
// (the handle is as wide as the slider is high, 100, and its centre stays inside by half of that).
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slider = UI::CreateSlider(root(), "Volume", {0, 0}, {1000, 100}, 0, 1, 0);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    float XAt(float normalized) { return 720 + 900 * normalized; }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressMovesTheValueToThePointerAndDragFollows) {
    Down({XAt(0.25f), 555});
    Frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Move({XAt(0.6f), 580});  // off the line vertically still drags
    Frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    Move({XAt(1.5f), 555});  // past the end: clamped
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({XAt(1.5f), 555});
    Frame();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 1.0f);

    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersAndRange) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Drag({XAt(0.0f), 555}, {XAt(0.43f), 555});
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    for (float v : heard) EXPECT_EQ(v, std::round(v));
    slider->SetValue(7.6f);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    // Setting the same value again is no change for the listeners.
    size_t n = heard.size();
    slider->SetValue(0);
    EXPECT_EQ(heard.size(), n);
}

TEST_F(SliderTest, PressOnTheHandleDoesNotJumpAndNotInteractableDoesNotMove) {
    slider->SetValue(0.5f);
    heard.clear();
    // The handle spans 50 either side of its centre; grab it 30 right of centre.
    Down({XAt(0.5f) + 30, 555});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Move({XAt(0.6f) + 30, 555});
    Frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    Up({XAt(0.6f) + 30, 555});
    Frame();

    slider->SetInteractable(false);
    Drag({XAt(0.1f), 555}, {XAt(0.9f), 555});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}
