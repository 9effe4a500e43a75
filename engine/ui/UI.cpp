/*
 * Builds widgets as trees of game objects and hands back the component that callers go on to
 * configure. CreateRect and CreateStretched make the two basic kinds of rectangle, one fixed in
 * size at an anchor point and one that follows its parent, and the larger builders stack images,
 * texts and controls on them. A control is added after its background, and its references to child
 * parts are filled in before it is returned. Nothing is kept here between calls.
 */
#include "engine/ui/UI.h"

#include <algorithm>

namespace engine {

Canvas* UI::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    Canvas* c = g->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

// Both anchors get the same point, so the size delta is the rectangle's own size and does not
// change when the parent is resized.
RectTransform* UI::CreateRect(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                              Vector2 anchor, Vector2 pivot) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UI::CreateStretched(Transform* parent, const std::string& name, RectOffset m) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    // With the anchors at the parent's corners, the offsets are distances from those corners, so
    // the right and top margins are negated to point inwards. In a parent 300 wide, left and right
    // margins of 16 leave a width of 268.
    rt->SetOffsetMin({m.left, m.bottom});
    rt->SetOffsetMax({-m.right, -m.top});
    return rt;
}

Image* UI::CreateImage(Transform* parent, const std::string& name, Vector2 position, Vector2 size, Color color,
                       const std::string& spritePath) {
    auto* rt = CreateRect(parent, name, position, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    if (!spritePath.empty()) img->SetSprite(spritePath);
    return img;
}

Text* UI::CreateText(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                     const std::string& text, float fontSize, Color color, TextAnchor alignment) {
    auto* rt = CreateRect(parent, name, position, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    // The font size is also the upper limit of the best fit: 32 may shrink to 16, while 14 stops
    // at 10 because half of it would be 7.
    t->fontSize = fontSize;
    // Its box is fixed: a long or translated text shrinks into it, down to half its size.
    t->SetBestFit(std::max(10.0f, fontSize * 0.5f));
    t->color = color;
    t->alignment = alignment;
    return t;
}

Color UI::LabelColourOn(Color background) {
    // White on any coloured box; a light one (a white or pale button) and a see-through one, whose
    // word lies on whatever is behind, keep the dark word.
    if (background.a < 0.5f) return Color::Black();
    // The weights add up to 1, so white gives 1 and black 0. An orange of (0.8, 0.55, 0.2) gives
    // about 0.58 and a white word; a pale yellow of (1, 0.9, 0.3) gives about 0.88 and a black
    // one.
    const float luminance = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
    return luminance > 0.8f ? Color::Black() : Color::White();
}

Button* UI::CreateButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& label, Color color, const std::string& spritePath) {
    Image* img = CreateImage(parent, name, position, size, color, spritePath);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    if (!label.empty()) {
        auto* rt = CreateStretched(img->transform(), "Text");
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(label);
        // A button 60 high gets a 30 label that can shrink to 15; one 90 high would get 45 and is
        // capped at 40, with a minimum of 20.
        t->fontSize = std::min(40.0f, size.y * 0.5f);
        // A button's box is fixed: a long or translated label shrinks into it.
        t->SetBestFit(std::max(10.0f, t->fontSize * 0.5f));
        t->color = LabelColourOn(color);
        t->alignment = TextAnchor::MiddleCenter;
    }
    return b;
}

Slider* UI::CreateSlider(Transform* parent, const std::string& name, Vector2 position, Vector2 size, float minValue,
                         float maxValue, float value, bool withHandle) {
    auto* root = CreateRect(parent, name, position, size);
    auto* bg = CreateStretched(root->transform(), "Background")->gameObject()->AddComponent<Image>();
    bg->color = {0.25f, 0.25f, 0.25f, 1};
    auto* fillArea = CreateStretched(root->transform(), "Fill Area");
    auto* fill = CreateStretched(fillArea->transform(), "Fill");
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->color = {0.3f, 0.75f, 0.35f, 1};
    // The fill lies over the background, so it is kept out of raycasts and a press on the filled
    // part reaches the background instead.
    fillImage->raycastTarget = false;
    auto* s = root->gameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->targetGraphic = bg;
    if (withHandle) {
        RectOffset m;
        // The handle is as wide as the slider is high, so half of that is kept free at each end
        // and the handle does not stick out. A 300 by 40 slider leaves a 260 wide path for the
        // handle's centre.
        m.left = m.right = size.y / 2;
        auto* area = CreateStretched(root->transform(), "Handle Slide Area", m);
        auto* handle = CreateRect(area->transform(), "Handle", {0, 0}, {size.y, 0});
        // The anchors now span the full height, which turns the size delta's 0 into "as high as
        // the area"; the width stays size.y.
        handle->SetAnchors({0, 0}, {0, 1});
        auto* hImage = handle->gameObject()->AddComponent<Image>();
        hImage->color = Color::White();
        s->SetHandleRect(handle);
        s->targetGraphic = hImage;
    }
    // The range is set before the value, so that the starting value meets the final limits and not
    // the slider's defaults.
    s->SetMinValue(minValue);
    s->SetMaxValue(maxValue);
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* UI::CreateInputField(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                 const std::string& placeholder, float fontSize) {
    Image* bg = CreateImage(parent, name, position, size, Color::White());
    RectOffset m;
    m.left = m.right = 16;
    m.top = m.bottom = 6;
    auto* ph = CreateStretched(bg->transform(), "Placeholder", m)->gameObject()->AddComponent<Text>();
    ph->SetText(placeholder);
    ph->fontSize = fontSize;
    ph->color = {0.5f, 0.5f, 0.5f, 1};
    ph->alignment = TextAnchor::MiddleLeft;
    ph->wrap = false;
    auto* label = CreateStretched(bg->transform(), "Text", m)->gameObject()->AddComponent<Text>();
    label->fontSize = fontSize;
    label->color = Color::Black();
    label->alignment = TextAnchor::MiddleLeft;
    label->wrap = false;
    // Typed text is shown literally: with rich text on, a colour tag entered by the user would
    // vanish from the label.
    label->supportRichText = false;
    auto* f = bg->gameObject()->AddComponent<InputField>();
    f->targetGraphic = bg;
    f->textComponent = label;
    f->placeholder = ph;
    f->SetTextWithoutNotify("");
    return f;
}

ScrollRect* UI::CreateScrollView(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                 Vector2 contentSize, bool horizontal, bool vertical) {
    Image* bg = CreateImage(parent, name, position, size, {1, 1, 1, 0.2f});
    auto* view = CreateStretched(bg->transform(), "Viewport");
    view->gameObject()->AddComponent<RectMask2D>();
    // Anchor and pivot are both the top-left corner, so position (0, 0) lines the content up with
    // the viewport's corner and a larger content size extends right and down.
    auto* content = CreateRect(view->transform(), "Content", {0, 0}, contentSize, {0, 1}, {0, 1});
    auto* s = bg->gameObject()->AddComponent<ScrollRect>();
    s->viewport = view;
    s->content = content;
    s->horizontal = horizontal;
    s->vertical = vertical;
    return s;
}

}  // namespace engine
