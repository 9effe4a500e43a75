/*
 * Drives a PetSkillButton by hand on a small canvas: its icon, bubble panel and text are wired up
 * as a scene would do it, then pointer events are passed straight to its handlers. SetData fills
 * the text and hides the bubble, pointer down shows it, pointer up hides it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "pets/PetSkillButton.h"

// The description bubble shows exactly while the button is held, and a button set again while
// held starts with it hidden.
TEST(PetSkillButton, TheBubbleShowsOnlyWhileHeld) {
    // Comes before the canvas and all objects on it, which are held here only by plain pointers.
    auto engine = std::make_unique<engine::Engine>();
    auto* canvas = engine::UI::CreateCanvas("canvas", 0);
    auto* icon = engine::UI::CreateImage(canvas->transform(), "buttonSkill", {0, 0}, {100, 100});
    auto* button = icon->gameObject()->AddComponent<PetSkillButton>();
    button->imageSkillIcon = icon;
    auto* panel = engine::UI::CreateRect(canvas->transform(), "objectDescriptionPanel", {0, 100}, {300, 100});
    button->objectDescriptionPanel = panel->gameObject();
    button->textDesc = engine::UI::CreateText(panel->transform(), "textDesc", {0, 0}, {300, 100}, "", 20);
    engine->AdvanceFrames(1);

    button->SetData(engine::Resources::LoadSprite("SkillIcon/PetSkillIcon/Shield"), "<color=red>20</color> s");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(button->textDesc->text(), "<color=red>20</color> s");
    engine::PointerEventData e;
    button->OnPointerDown(e);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    button->OnPointerUp(e);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    button->OnPointerDown(e);
    // No pointer up comes in between, so the hiding is done by SetData alone. An empty sprite is
    // accepted.
    button->SetData({}, "other");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(button->textDesc->text(), "other");
}
