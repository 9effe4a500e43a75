/*
 * Restyles buttons, tabs and sliders that already exist and builds two small overlays, keeping no
 * state between calls. The styling functions look up components on the widget they are given,
 * change them in place and return early on a null widget. Apply may run again on the same button,
 * since it searches for its icon or label by name before creating one. LockCover and AlertBadge
 * instead create a new object at every call and return it, so the caller has to keep the pointer
 * to hide or reuse it.
 */
#include "core/WidgetStyle.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"

namespace widgetstyle {

void Apply(engine::Button* button, Corner kind) {
    if (!button) return;
    auto* image = button->gameObject()->GetComponent<engine::Image>();
    engine::RectTransform* rt = button->gameObject()->GetComponent<engine::RectTransform>();
    // Without a RectTransform the icon and font sizes below are worked out as for a 90 x 90
    // button.
    const engine::Vector2 size = rt ? rt->size() : engine::Vector2{90, 90};
    engine::Transform* labelObject = button->transform()->Find("Text");
    engine::Text* label = labelObject ? labelObject->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (image) {
        image->sprite = nullptr;
        // Home, Back, Next, Pause and Speed all fall through to the navigation colour.
        image->color = kind == Corner::Close ? kCloseButton : kind == Corner::Help ? kHelpButton : kNavButton;
    }
    // Speed must leave before the label code at the end, which would replace its own text with
    // "<".
    if (kind == Corner::Speed) {
        for (auto* text : button->gameObject()->GetComponentsInChildren<engine::Text>()) text->color = engine::Color::White();
        return;
    }
    if (kind == Corner::Pause) {
        if (label) label->gameObject()->SetActive(false);
        // A second Apply stops here, so the bars are not doubled; the sign keeps the size it was
        // first given.
        if (button->transform()->Find("imagePauseIcon")) return;
        // Two upright bars, drawn plain so they stay sharp at any size.
        const float side = std::min(size.x, size.y) * 0.5f;
        auto* icon = engine::UI::CreateRect(button->transform(), "imagePauseIcon", {0, 0}, {side, side});
        // On a 90 x 90 button side is 45, so the bars are 13.5 wide with centres at -11.25 and
        // 11.25, which leaves a gap of 9 between them. They take no raycasts, so a press lands on
        // the button.
        for (int i = 0; i < 2; ++i)
            engine::UI::CreateImage(icon->transform(), "imageBar_" + std::to_string(i),
                                    {(i == 0 ? -1.0f : 1.0f) * side * 0.25f, 0}, {side * 0.3f, side})
                ->raycastTarget = false;
        return;
    }
    if (kind == Corner::Home) {
        if (label) label->gameObject()->SetActive(false);
        const float side = std::min(size.x, size.y) * 0.72f;
        if (!button->transform()->Find("imageHomeIcon"))
            engine::UI::CreateImage(button->transform(), "imageHomeIcon", {0, 0}, {side, side}, engine::Color::White(), "UI/Home")
                ->raycastTarget = false;
        return;
    }
    // A button without a "Text" child gets one under that name, so the next Apply finds it.
    if (!label) {
        auto* r = engine::UI::CreateStretched(button->transform(), "Text");
        label = r->gameObject()->AddComponent<engine::Text>();
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    // Home, Pause and Speed have returned by now, so the last alternative, "<", can only be Back.
    label->SetText(kind == Corner::Close ? "X" : kind == Corner::Help ? "?" : kind == Corner::Next ? ">" : "<");
    label->color = engine::Color::White();
    // The font is 60% of the height, capped at 56: a height of 90 gives 54, while 100 would give
    // 60 and is cut to 56.
    label->fontSize = std::min(56.0f, size.y * 0.6f);
}

void ApplyTab(engine::Button* tab) {
    if (!tab) return;
    if (auto* image = tab->gameObject()->GetComponent<engine::Image>()) {
        image->sprite = nullptr;
        image->color = kTab;
    }
    for (auto* text : tab->gameObject()->GetComponentsInChildren<engine::Text>()) text->color = kTabLabel;
}

// A null entry is skipped but still counts as a position, so chosen stays an index into the whole
// row. An index outside the row, such as -1, leaves every tab grey.
void MarkTabs(const std::vector<engine::Button*>& tabs, int chosen, engine::Color chosenLabel) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        if (auto* image = tabs[i]->gameObject()->GetComponent<engine::Image>()) image->color = kTab;
        for (auto* text : tabs[i]->gameObject()->GetComponentsInChildren<engine::Text>())
            text->color = static_cast<int>(i) == chosen ? chosenLabel : kTabLabel;
    }
}

engine::Image* LockCover(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size, engine::Color veil, Padlock place) {
    auto* cover = engine::UI::CreateImage(parent, name, position, size, veil);
    const float shortSide = std::min(size.x, size.y);
    // A 300 x 100 box is wide (300 > 140): side is 50 and margin 6, so the padlock's centre is at
    // (119, 19). A box whose short side is 300 or more gets a centred padlock whatever its
    // proportions.
    const bool wide = size.x > shortSide * 1.4f && shortSide < 300;
    float side = std::min(shortSide * 0.5f, 160.0f);
    const float margin = shortSide * 0.06f;
    engine::Vector2 at = wide ? engine::Vector2{size.x / 2 - side / 2 - margin, size.y / 2 - side / 2 - margin}
                              : engine::Vector2{0, 0};
    // Bottom overrides the wide and centred positions alike. For a 200 x 280 box the band is 70
    // and the margin 12, so side shrinks from 100 to 64 and the centre is at y = -102; the padlock
    // then spans -134 to -70, ending exactly at the top of the lowest quarter.
    if (place == Padlock::Bottom) {
        const float band = size.y / 4;
        side = std::min(side, band - margin / 2);
        at = {0, -size.y / 2 + margin / 2 + side / 2};
    }
    auto* padlock = engine::UI::CreateImage(cover->transform(), "imagePadlock", at, {side, side}, engine::Color::White(), "UI/Lock");
    padlock->raycastTarget = false;
    return cover;
}

void ApplySlider(engine::Slider* slider) {
    if (!slider) return;
    // The handle is found by its path under the slider; if that path or its Image is missing, the
    // slider stays as it was.
    engine::Transform* handle = slider->transform()->Find("Handle Slide Area/Handle");
    auto* image = handle ? handle->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->sprite = engine::Resources::LoadSprite("UI/SliderHandle");
    image->color = engine::Color::White();
}

engine::Image* AlertBadge(engine::Transform* parent, const std::string& name, engine::Vector2 position) {
    auto* dot = engine::UI::CreateImage(parent, name, position, {40, 40}, engine::Color::White(), "UI/Notice");
    // The dot must not catch the press meant for the button it marks.
    dot->raycastTarget = false;
    return dot;
}

std::string Amount(long long value) {
    return engine::ToStringN(static_cast<int64_t>(value), 0);
}

}  // namespace widgetstyle
