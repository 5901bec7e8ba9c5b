#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;
class Text;

// A one-line text input. A click focuses it; while focused it takes the characters typed
// (the input system's text of each frame), Backspace removes the last character, and
// Return or Escape ends the editing (as does being disabled or made not interactable). The
// text component shows the text with a caret while focused; the placeholder shows while
// the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    const std::string& text() const { return text_; }
    // Replaces the text (cut to the character limit); the change listeners run when it
    // differs.
    void SetText(std::string text);

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // The most characters (code points) the field holds; 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    // Runs when an editing ends, with the text.
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;

  protected:
    void OnDisable() override;
    void Update() override;

  private:
    void Refresh();

    std::string text_;
    WeakRef<Text> textComponent_;
    WeakRef<Graphic> placeholder_;
    int characterLimit_ = 0;
    bool focused_ = false;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace eng
