/*
 * Checks the text input field from focus to end of edit. A click gives focus, typed text and keys
 * then change the text at the caret, and Enter or a press elsewhere ends the edit. The fixture
 * records the value of each change and end-of-edit notification, so the tests can compare both the
 * stored text and what listeners were told. Lengths and caret steps count characters, not UTF-8
 * bytes.
 */
#include "ui_fixture.h"

using namespace engine;

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = UI::CreateInputField(root(), "Password", {0, 200}, {600, 80}, "password");
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The middle of the field: 200 units above the canvas centre, 555 + 200.
    Vector2 at{1170, 755};
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
    Text* label() { return field->textComponent; }
};

TEST_F(InputFieldTest, TypingNeedsFocusByClick) {
    Type("abc");
    EXPECT_EQ(field->text(), "");
    Click(at);
    EXPECT_TRUE(field->isFocused());
    Type("abc");
    Type("d");
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_EQ(label()->text(), "abcd");
    // One notification for each typed chunk, not for each letter, carrying the whole text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abcd"}));
    EXPECT_FALSE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, PasswordShowsAsterisksAndKeepsTheText) {
    field->contentType = InputField::ContentType::Password;
    Click(at);
    Type("s3cr");
    Type("한");  // one Korean syllable: one character, one asterisk
    // Four Latin letters and one syllable make five characters, though seven bytes in UTF-8.
    EXPECT_EQ(field->text(), "s3cr한");
    EXPECT_EQ(label()->text(), "*****");
    EXPECT_EQ(field->DisplayText(), "*****");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->SetCharacterLimit(4);
    Click(at);
    Type("한글ab");  // 2 Korean + 2 Latin = 4
    Type("c");
    EXPECT_EQ(field->text(), "한글ab");
    // Text set in code is cut to the limit too.
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");
    // Lowering the limit cuts what is there.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, BackspaceCaretKeysAndControlCharacters) {
    Click(at);
    Type("h글llo");
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "h글ll");
    Key(Key::Home);
    // The caret now stands after the first character, so Backspace removes "h" and leaves the
    // caret at the start.
    Key(Key::Right);
    Key(Key::Backspace);  // removes the first character only
    EXPECT_EQ(field->text(), "글ll");
    Key(Key::Delete);  // the Korean character after the caret
    EXPECT_EQ(field->text(), "ll");
    Type("a\nb\tc");  // one line: control characters are dropped
    // The text goes in at the caret, before "ll". The line break is dropped and, unlike the Enter
    // key, does not end the edit.
    EXPECT_EQ(field->text(), "abcll");
    Key(Key::End);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);  // nothing left to remove
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Click(at);
    Type("id");
    Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"id"}));
    // Without focus the typed text is ignored.
    Type("x");
    EXPECT_EQ(field->text(), "id");

    Click(at);
    Type("2");
    Click({100, 100});  // empty canvas
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"id", "id2"}));
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, TwoFieldsTakeFocusInTurnAndNotInteractableRefuses) {
    InputField* other = UI::CreateInputField(root(), "Id", {0, -200}, {600, 80});
    Click(at);
    Type("a");
    // One click both ends the first field's edit and focuses the second.
    Click({1170, 355});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    Type("b");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(other->text(), "b");

    field->SetInteractable(false);
    Click(at);
    EXPECT_FALSE(field->isFocused());
    Type("c");
    EXPECT_EQ(field->text(), "a");
}
