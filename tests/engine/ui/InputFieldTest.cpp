/*
 * Types into a text field inside a running application and checks its text, its placeholder and
 * the notifications it sends. The fixture builds the canvas and the field, and listeners record
 * each reported value in order. Injected text and keys are handled when a frame runs, so the
 * helpers inject first and then run frames before a test looks at the result.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPointer.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

// A field of 400×80 pixels in the middle of a 540×960 pixel canvas, with its text and a
// placeholder, in a running application whose input the test types into.
class InputFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        // Leaves injected input as the source, so events from the machine running the test do not
        // mix in.
        input.SetPlatformPumpEnabled(false);
        app.scene().AddSystem<UISystem>();
        RectTransform& root = Element("Canvas", nullptr);
        root.gameObject().AddComponent<Canvas>();
        // Keeps one canvas unit equal to one pixel, so the centre of the field is at 270, 480,
        // where the click test aims.
        root.gameObject().AddComponent<CanvasScaler>().SetUiScaleMode(
            CanvasScaler::ScaleMode::ConstantPixelSize);
        RectTransform& box = Element("Field", &root);
        box.SetSizeDelta({400, 80});
        box.gameObject().AddComponent<Image>();
        field = &box.gameObject().AddComponent<InputField>();
        shown = &Element("Text", &box).gameObject().AddComponent<Text>();
        hint = &Element("Placeholder", &box).gameObject().AddComponent<Text>();
        hint->SetText("Enter code");
        field->SetTextComponent(shown);
        field->SetPlaceholder(hint);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
        // One frame runs before the test body, so the new objects have been through an update
        // before the first click or key.
        Frame();
    }

    RectTransform& Element(const std::string& name, Transform* parent) {
        GameObject& go = app.scene().CreateGameObjectWith<RectTransform>(name, parent);
        return static_cast<RectTransform&>(go.transform());
    }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
    // The whole string arrives within one frame, so a call that changes the text is reported as
    // one change, not one per character.
    void Type(const std::string& text) {
        input.InjectText(text);
        Frame();
    }
    void Press(KeyCode key) {
        input.InjectKey(key);
        Frame();
        Frame();
    }

    Application app;
    // Initialized from app, so it must stay declared after it.
    InputSystem& input = app.scene().AddSystem<InputSystem>();
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsAClickAndReturnEndsTheEditing) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->gameObject().activeSelf());

    ASSERT_EQ(UIPointer::ClickAt(app.scene(), {270, 480}), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    // Focus alone hides the placeholder, even though the text is still empty.
    EXPECT_FALSE(hint->gameObject().activeSelf());
    Type(" WEL");
    Type("COME\n");  // a pasted line break is not part of a one-line field
    EXPECT_EQ(field->text(), " WELCOME");
    // The caret is part of the shown text only; text() never contains it, and it goes when editing
    // ends.
    EXPECT_EQ(shown->text(), " WELCOME|");

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text(), " WELCOME");
    EXPECT_EQ(ended, (std::vector<std::string>{" WELCOME"}));
    // Two entries for two calls: the text typed before the click was dropped without a
    // notification.
    EXPECT_EQ(changes, (std::vector<std::string>{" WEL", " WELCOME"}));
    Type("more");
    EXPECT_EQ(field->text(), " WELCOME");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitHolds) {
    field->SetCharacterLimit(4);
    // Takes focus without a click; text typed without focus would be ignored.
    field->ActivateInputField();
    Type("ab\xC3\xA9");  // "abé": the last character is two bytes
    // Removing a single byte would leave "ab" followed by half a character, which is invalid
    // UTF-8.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab");
    // Two characters are in and the limit is 4, so "cd" fits and "ef" is dropped. The next letter
    // finds no room at all.
    Type("cdef");  // what goes past the limit is cut off
    EXPECT_EQ(field->text(), "abcd");
    Type("e");
    EXPECT_EQ(field->text(), "abcd");

    field->SetText("");
    EXPECT_EQ(field->text(), "");
    // The field is still being edited here, so turning it off also has to end the focus. With the
    // text empty, the placeholder comes back.
    field->SetInteractable(false);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(hint->gameObject().activeSelf());
}

}  // namespace
}  // namespace eng
