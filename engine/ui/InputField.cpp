/*
 * Keeps one line of UTF-8 text and a caret counted in characters, not bytes. Typing and deleting
 * split the text into characters, change the list at the caret and join it again; the result goes
 * through Apply, which enforces the limit, corrects the caret, refreshes the label and then
 * notifies listeners. Selection drives focus through OnSelect and OnDeselect, and without focus
 * text and keys are ignored. While focused, DrawOverlay measures the shown text in the label's
 * style to place the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {


// CodePointStarts ends with one extra offset for the end of the text, so the character count is
// one less than its size.
int InputField::Length() const { return static_cast<int>(CodePointStarts(text_).size()) - 1; }

void InputField::Start() { UpdateLabel(); }

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent = map.Remap(textComponent);
    placeholder = map.Remap(placeholder);
    // Focus is not copied: the clone has not been selected itself.
    focused_ = false;
}

void InputField::OnDisable() {
    // The edit ends first, so onEndEdit also fires when a focused field is disabled.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Applying the current text again cuts it at once if it exceeds the new limit.
    Apply(text_, true);
}

void InputField::SetText(const std::string& text) { Apply(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        auto starts = CodePointStarts(text);
        // Cuts at a character boundary. With limit 3, "añbc" has starts 0, 1, 3, 4, 5, so it is
        // resized to 4 bytes, "añb".
        if (static_cast<int>(starts.size()) - 1 > characterLimit_) text.resize(starts[characterLimit_]);
    }
    bool changed = text != text_;
    text_ = std::move(text);
    // The text may have become shorter than the caret position. Without focus the caret goes to
    // the end.
    caret_ = std::clamp(caret_, 0, Length());
    if (!focused_) caret_ = Length();
    UpdateLabel();
    // Comes last, so listeners find the text, caret and label already up to date.
    if (changed && notify) onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) return text_;
    // One asterisk per character, so caret_ is a valid index into the shown string too.
    return std::string(static_cast<size_t>(Length()), asteriskChar);
}

void InputField::UpdateLabel() {
    if (textComponent) {
        // Typed markup must appear as plain characters.
        textComponent->supportRichText = false;
        textComponent->SetText(DisplayText());
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = Length();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so that an OnDeselect arriving from there stops at
    // the check above and onEndEdit fires once.
    focused_ = false;
    if (gameObject() && EventSystem::Current().currentSelectedGameObject() == gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    auto chars = SplitCodePoints(text_);
    bool changed = false;
    for (const std::string& c : SplitCodePoints(utf8)) {
        unsigned char b = static_cast<unsigned char>(c[0]);
        if (b < 0x20 || b == 0x7F) continue;  // one line: no control characters, no line breaks
        // At the limit the rest of the input is dropped, but characters already inserted stay.
        if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) break;
        chars.insert(chars.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    std::string joined;
    for (auto& c : chars) joined += c;
    Apply(std::move(joined), true);
}

void InputField::OnKeyDown(Key key) {
    if (!focused_ || !IsInteractable()) return;
    auto chars = SplitCodePoints(text_);
    int n = static_cast<int>(chars.size());
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) {
                chars.erase(chars.begin() + caret_ - 1);
                // Moved before Apply, whose listeners may read the caret. In "abc" with the caret
                // at 2, this leaves "ac" and caret 1.
                --caret_;
                std::string joined;
                for (auto& c : chars) joined += c;
                Apply(std::move(joined), true);
            }
            break;
        case Key::Delete:
            if (caret_ < n) {
                chars.erase(chars.begin() + caret_);
                std::string joined;
                for (auto& c : chars) joined += c;
                Apply(std::move(joined), true);
            }
            break;
        case Key::Left: caret_ = std::max(0, caret_ - 1); break;
        case Key::Right: caret_ = std::min(n, caret_ + 1); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = n; break;
        case Key::Enter: DeactivateInputField(); break;
        default: break;
    }
}

void InputField::DrawOverlay(Renderer& renderer, const Canvas& canvas) {
    if (!focused_ || !textComponent || !textComponent->isActiveAndEnabled()) return;
    // A steady blink on real time: half a second on, half off.
    if (std::fmod(Time::RealTime(), 1.0f) >= 0.5f) return;
    RectTransform* rt = textComponent->rectTransform();
    if (!rt) return;
    CanvasQuad q = canvas.QuadFor(*rt, rt->rect());
    if (!q.visible) return;
    Font& font = Font::Default();
    // The style is taken at the canvas scale, so the widths measured below are in the same units
    // as q.dest.
    TextStyle st = textComponent->Style(q.scaleY);
    std::string shown = DisplayText();
    auto starts = CodePointStarts(shown);
    float full = font.MeasureLine(shown, st.size).width;
    // Width of the characters left of the caret; the min keeps the index inside the offsets.
    float before = font.MeasureLine(std::string_view(shown).substr(0, starts[std::min<size_t>(caret_, starts.size() - 1)]), st.size).width;
    float lineH = font.LineHeight(st.size);
    float x = q.dest.x;
    // Repeats the label's alignment. A text 80 wide in a 200 wide area starts at 60; with 30
    // before the caret, the caret is drawn at 90.
    if (st.align == TextAlign::Center) x += (q.dest.width - full) / 2;
    else if (st.align == TextAlign::Right) x += q.dest.width - full;
    float y = q.dest.y;
    if (st.valign == TextVAlign::Middle) y += (q.dest.height - lineH) / 2;
    else if (st.valign == TextVAlign::Bottom) y += q.dest.height - lineH;
    renderer.FillRect({x + before, y, caretWidth * q.scaleY, lineH}, caretColor);
}

}  // namespace engine
