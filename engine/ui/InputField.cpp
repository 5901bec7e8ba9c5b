#include "engine/ui/InputField.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Whether a byte starts a UTF-8 code point (is not a continuation byte).
bool StartsCodePoint(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// `text` cut to at most `limit` code points (0: whole).
std::string CutTo(std::string text, int limit) {
    if (limit <= 0) {
        return text;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsCodePoint(text[i]) && count++ == static_cast<std::size_t>(limit)) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// The typed text without control characters (keys such as Return and Backspace arrive as
// keys; a pasted line break is not part of a one-line field).
std::string Printable(const std::string& typed) {
    std::string kept;
    for (char byte : typed) {
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) {
            kept.push_back(byte);
        }
    }
    return kept;
}

}  // namespace

void InputField::SetText(std::string text) {
    text = CutTo(Printable(text), characterLimit_);
    if (text == text_) {
        Refresh();
        return;
    }
    text_ = std::move(text);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = WeakRef<Text>(text);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = WeakRef<Graphic>(placeholder);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) {
        return;
    }
    focused_ = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    ActivateInputField();
    data.used = true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        return;
    }
    if (!IsInteractable() || Input::GetKeyDown(KeyCode::Return) ||
        Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    std::string edited = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
        std::size_t cut = edited.size() - 1;
        while (cut > 0 && !StartsCodePoint(edited[cut])) {
            --cut;
        }
        edited.resize(cut);
    }
    // What goes past the character limit is cut off by SetText.
    edited += Printable(Input::inputString());
    if (edited != text_) {
        SetText(std::move(edited));
    }
}

void InputField::Refresh() {
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(focused_ ? text_ + "|" : text_);
    }
    if (Graphic* hint = placeholder_.Get()) {
        hint->gameObject().SetActive(text_.empty() && !focused_);
    }
}

}  // namespace eng
