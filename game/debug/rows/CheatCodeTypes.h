#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kyv {

// What kind of row the debug menu shows.
enum class CheatCodeType { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };

// One input of an input row. At registration `value` is the default shown in the field (its
// text form); when the row is pressed it holds the text typed into the field.
struct InputParam {
    std::string label;
    std::string value;
};

// The options of a drop-down row and the index of the selected one.
struct DropdownParam {
    int value = 0;
    std::vector<std::string> options;

    // The text of the selected option; empty when there are no options or the index is off
    // the list.
    std::string selected() const;
};

struct CheatCodeParam;
using CheatCodeAction = std::function<void(CheatCodeParam&)>;

// One row. `id` is set on the page's record only; an action may give the record it receives
// a new `buttonText`, which the open page then shows.
struct CheatCodeParam {
    std::string id;
    CheatCodeType type = CheatCodeType::Button;
    CheatCodeAction action;
    std::string buttonText;
    std::vector<InputParam> inputParams;
    DropdownParam dropdownParam;
};

// The menu's visible state: hidden, the code entry, or the page.
enum class ShowCheatCodeState { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

}  // namespace kyv
