#pragma once

#include <string>
#include <string_view>

#include "game/debug/rows/CheatCodeTypes.h"

namespace kyv {

// The debug menu page's text: the fragment of each row kind, the group fragments and the
// whole document around them. Every text from a row is escaped for where it stands: HTML
// text and attributes, or a single-quoted script string inside an attribute or a script.
namespace CheatPageHtml {

inline constexpr int ROW_HEIGHT = 40;
inline constexpr int FONT_SIZE = 16;
inline constexpr int MAX_WIDTH = 45;
inline constexpr int INPUT_WIDTH = 80;
inline constexpr const char* BUTTON = "button_";
inline constexpr const char* INPUT = "input_";
inline constexpr const char* DROPDOWN = "dropdown_";
inline constexpr const char* GROUP_START = "group_start_";
inline constexpr const char* GROUP_END = "group_end_";
// The script function the page host gives the page; called with one string, it hands that
// string to the game.
inline constexpr const char* BRIDGE = "window.gameBridge.call";

// Text for HTML content and double-quoted attribute values.
std::string EscapeHtml(std::string_view text);
// Text for a single-quoted script string: every character that could end the string, the
// attribute or the script element is written as a \uXXXX escape, so the result is also safe
// inside an HTML attribute and a <script> element.
std::string EscapeScript(std::string_view text);

// The fragment of a row, built from its page record (its id is the row id).
std::string ButtonRow(const CheatCodeParam& row);
std::string InputRow(const CheatCodeParam& row);
std::string DropdownRow(const CheatCodeParam& row);
std::string RowFragment(const CheatCodeParam& row);
// The line of the drop-down script that posts a drop-down's changes.
std::string DropdownListener(const std::string& rowId);
std::string GroupStart(const std::string& className);
std::string GroupEnd(const std::string& className);

// The whole document around the fragments (in order) and the drop-down script.
std::string Document(std::string_view fragments, std::string_view dropdownScript);

}  // namespace CheatPageHtml

}  // namespace kyv
