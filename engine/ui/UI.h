#pragma once
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Builds widget trees in code (every screen has a builder). Positions and sizes are canvas units;
// `position` is the anchored position of the pivot relative to the anchor point in the parent
// (by default both at the centre). The parent must be a UI object (a canvas or one of its
// children).
struct UI {
    // A root canvas object named `name`.
    static Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);

    static RectTransform* CreateRect(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                     Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f});
    // Fills the parent, less the margins.
    static RectTransform* CreateStretched(Transform* parent, const std::string& name, RectOffset margins = {});

    static Image* CreateImage(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                              Color color = Color::White(), const std::string& spritePath = "");
    // Best fit is on (down to half the size, at least 10): the text stays in its box.
    static Text* CreateText(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                            const std::string& text, float fontSize = 32, Color color = Color::White(),
                            TextAnchor alignment = TextAnchor::MiddleCenter);

    // An image with a Button and, when `label` is not empty, a centred child text "Text" (best fit
    // on, as CreateText's) in LabelColourOn(color).
    // The word's colour on a button of `background`: white on a coloured one, black on a light one.
    static Color LabelColourOn(Color background);
    static Button* CreateButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                const std::string& label = "", Color color = Color::White(),
                                const std::string& spritePath = "");

    // Children "Background", "Fill Area/Fill" and, with a handle, "Handle Slide Area/Handle".
    static Slider* CreateSlider(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                float minValue = 0, float maxValue = 1, float value = 0, bool withHandle = true);

    // A white box with the children "Placeholder" and "Text" (left-aligned, one line).
    static InputField* CreateInputField(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                        const std::string& placeholder = "", float fontSize = 32);

    // A box with "Viewport" (clipping) and "Content" (anchored at the viewport's top-left).
    static ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                        Vector2 contentSize, bool horizontal, bool vertical);
};

}  // namespace engine
