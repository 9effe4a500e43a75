#include "core/WidgetStyle.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/ui/UI.h"

namespace widgetstyle {

void Apply(engine::Button* button, Corner kind) {
    if (!button) return;
    auto* image = button->gameObject()->GetComponent<engine::Image>();
    engine::RectTransform* rt = button->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rt ? rt->size() : engine::Vector2{90, 90};
    engine::Transform* labelObject = button->transform()->Find("Text");
    engine::Text* label = labelObject ? labelObject->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (image) {
        image->sprite = nullptr;
        image->color = kind == Corner::Close ? kCloseButton : kind == Corner::Help ? kHelpButton : kNavButton;
    }
    if (kind == Corner::Home) {
        if (label) label->gameObject()->SetActive(false);
        const float side = std::min(size.x, size.y) * 0.72f;
        if (!button->transform()->Find("imageHomeIcon"))
            engine::UI::CreateImage(button->transform(), "imageHomeIcon", {0, 0}, {side, side}, engine::Color::White(), "UI/Home")
                ->raycastTarget = false;
        return;
    }
    if (!label) {
        auto* r = engine::UI::CreateStretched(button->transform(), "Text");
        label = r->gameObject()->AddComponent<engine::Text>();
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    label->SetText(kind == Corner::Close ? "X" : kind == Corner::Help ? "?" : "<");
    label->color = engine::Color::White();
    label->fontSize = std::min(56.0f, size.y * 0.6f);
}

std::string Amount(long long value) {
    return engine::ToStringN(static_cast<int64_t>(value), 0);
}

}  // namespace widgetstyle
