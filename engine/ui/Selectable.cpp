/*
 * Derives one state from the interactable and pointer flags and hands that state's colour to the
 * target graphic. The event handlers change a flag and then call UpdateTint, which any new code
 * changing a flag must do too, or the old colour stays. Button adds the click on top and uses the
 * same interactable test.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    // Forget the press and the hover, so that a widget enabled again does not come back as pressed
    // or highlighted.
    pointerDown_ = false;
    pointerInside_ = false;
    if (targetGraphic) targetGraphic->SetTint(colors.normalColor);
}

void Selectable::OnCloned(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // A widget that can no longer be used gives up the selection, but only if it holds it; another
    // object's selection is left alone.
    if (!value && gameObject() && EventSystem::Current().currentSelectedGameObject() == gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    UpdateTint();
}

Selectable::State Selectable::CurrentState() const {
    // The order decides: not interactable wins over the pointer flags. A press whose pointer has
    // left the widget shows as Normal and turns Pressed again when the pointer returns.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTint() {
    if (!targetGraphic) return;
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    targetGraphic->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    EventSystem::Current().SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable, so a press begun before the widget was switched off is still
    // cleared.
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
