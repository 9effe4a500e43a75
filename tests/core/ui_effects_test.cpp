/*
 * Drives the small UI effects through the fixture's frames, 60 to the second, and reads the
 * resulting alpha, scale, position or active state. The timed effects are sampled at quarter or
 * half seconds, where the expected value is easy to work out. Input goes through the fixture's
 * Drag and Wheel, as a player's would.
 */
#include <cmath>

#include "core/effects/AlphaFadeLoop.h"
#include "core/effects/CustomScrollRect.h"
#include "core/effects/HeartBeatEffect.h"
#include "core/effects/InfiniteAutoScroll.h"
#include "core/effects/ObjectOnOff.h"
#include "engine/ui/ui_fixture.h"

namespace {

using EffectsTest = UiTest;

// One blink takes 2 x 0.5 s; a switch-on starts again with a fade in from 0.
TEST_F(EffectsTest, AlphaFadeLoopBlinksInGameTime) {
    engine::Image* image = engine::UI::CreateImage(root(), "image", {0, 0}, {100, 100});
    // Created switched off, so the image is assigned before the effect first starts. Switching it
    // on must set the alpha to 0 at once, without a frame in between.
    engine::GameObject* g = engine::GameObject::Create("blink", root(), false);
    auto* fade = g->AddComponent<AlphaFadeLoop>();
    fade->image = image;
    g->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    Frame(15);  // 0.25 s
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    Frame(15);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4);
    // 45 frames are 0.75 s: halfway through the fade out, so 0.5 as at 0.25 s.
    Frame(15);  // on the way out
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    // Switched off in the middle of the fade out, at 0.5, so carrying on from there would be told
    // apart from a new start.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "switched on again: a fade in from 0";
    engine::Time::SetTimeScale(0);
    // Half a second of frames, enough for a full fade in if the effect ignored the time scale.
    Frame(30);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "game time stands still";
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// One cycle is 45 frames: 15 up to 1.1, 15 back to 1 and 15 at rest, so frame 60 is the peak of
// the second beat.
TEST_F(EffectsTest, HeartBeatsUpAndBackEveryThreeQuartersOfASecond) {
    engine::RectTransform* heart = engine::UI::CreateRect(root(), "heart", {0, 0}, {50, 50});
    auto* beat = heart->gameObject()->AddComponent<HeartBeatEffect>();
    (void)beat;
    Frame(15);
    EXPECT_NEAR(heart->transform()->localScale().x, 1.1f, 1e-4);
    Frame(15);
    EXPECT_NEAR(heart->transform()->localScale().x, 1.0f, 1e-4);
    Frame(15);  // the rest
    EXPECT_NEAR(heart->transform()->localScale().x, 1.0f, 1e-4);
    Frame(15);  // the next beat
    EXPECT_NEAR(heart->transform()->localScale().x, 1.1f, 1e-4);
}

TEST_F(EffectsTest, ALockedScrollViewIgnoresDragsAndTheWheel) {
    engine::Image* bg = engine::UI::CreateImage(root(), "scroll", {0, 0}, {400, 300});
    auto* view = engine::UI::CreateStretched(bg->transform(), "Viewport");
    // 1200 high in a view of 300, so there is room to scroll.
    auto* content = engine::UI::CreateRect(view->transform(), "Content", {0, 0}, {400, 1200}, {0, 1}, {0, 1});
    engine::UI::CreateImage(content->transform(), "item", {0, 0}, {400, 1200})->raycastTarget = true;
    auto* scroll = bg->gameObject()->AddComponent<CustomScrollRect>();
    scroll->viewport = view;
    scroll->content = content;
    scroll->horizontal = false;
    Frame();
    const engine::Vector2 center{1170, 555};
    // The locked half runs first, while the content is still at 0. The same drag then moves it
    // once unlocked, which proves that the point really hits the view.
    scroll->isScrollable = false;
    Drag(center, {1170, 755});
    Wheel(center, -3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    scroll->isScrollable = true;
    Drag(center, {1170, 755});
    EXPECT_GT(content->anchoredPosition().y, 100.0f) << "unlocked it follows the finger";
}

TEST_F(EffectsTest, TheEndlessStripDropsASwitchedOffItem) {
    engine::ScrollRect* scroll = engine::UI::CreateScrollView(root(), "strip", {0, 0}, {600, 200}, {1200, 200}, true,
                                                             false);
    // Unrestricted, so the scroll view does not pull the content back to its bounds while the
    // strip moves it.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    std::vector<engine::RectTransform*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(engine::UI::CreateRect(scroll->content->transform(), "item" + std::to_string(i),
                                               {100.0f + 220.0f * i, -100}, {200, 200}, {0, 1}, {0.5f, 0.5f}));
    auto* strip = scroll->gameObject()->AddComponent<InfiniteAutoScroll>();
    strip->scrollRect = scroll;
    strip->SetData();
    ASSERT_EQ(strip->Items().size(), 4u);
    // Read after SetData(), so the difference below is the movement of the 30 frames alone: 0.5 s
    // * 200 = 100 to the left.
    const float x0 = scroll->content->anchoredPosition().x;
    Frame(30);  // 0.5 s at 200 a second
    EXPECT_NEAR(scroll->content->anchoredPosition().x, x0 - 100, 0.5f);
    items[0]->gameObject()->SetActive(false);
    // The strip notices the switched-off item during a frame; the others keep their order, so
    // items[1] becomes the first.
    Frame();
    EXPECT_EQ(strip->Items().size(), 3u);
    EXPECT_EQ(strip->Items().front(), items[1]);
}

TEST_F(EffectsTest, ObjectOnOffSwitchesItsPair) {
    engine::GameObject* target = engine::GameObject::Create("target", root());
    engine::GameObject* blind = engine::GameObject::Create("blind", root());
    auto* pair = engine::GameObject::Create("row", root())->AddComponent<ObjectOnOff>();
    pair->objectTarget = target;
    pair->objectBlind = blind;
    pair->SetActiveTargetObject(false);
    pair->SetActiveBlind(false);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(blind->activeSelf());
    // Starting with both off shows that the two switches are independent: the blind comes on and
    // the target stays off.
    pair->SetActiveBlind(true);
    EXPECT_TRUE(blind->activeSelf());
    EXPECT_FALSE(target->activeSelf());
}

}  // namespace
