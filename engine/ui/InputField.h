#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A press focuses it (it becomes the selected object); typed text (the
// window's text events) goes in at the caret, Backspace and Delete remove a character, Left,
// Right, Home and End move the caret, Enter ends the edit, and so does pressing anything else.
// The label shows '*' for every character with the password content type; the placeholder shows
// while the text is empty. characterLimit counts characters (code points); 0 means no limit.
class InputField : public Selectable, public ITextInputHandler, public ICanvasOverlay {
public:
    enum class ContentType { Standard, Password };

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    char asteriskChar = '*';
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 3;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; listeners hear a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return focused_; }
    // Caret position in characters from the start.
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    // What the label shows (the text, or asterisks for a password).
    std::string DisplayText() const;

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(Key key) override;
    void DrawOverlay(Renderer& renderer, const Canvas& canvas) override;

    void Start() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Apply(std::string text, bool notify);
    void UpdateLabel();
    int Length() const;

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace engine
