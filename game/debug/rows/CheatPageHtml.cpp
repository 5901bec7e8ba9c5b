/*
 * Builds the menu page as plain strings, from single rows up to the whole document. RowFragment
 * picks a builder by row type, and the builder writes the row's id twice over: HTML-escaped as
 * element ids, script-escaped inside the bridge calls. Buttons post the bare id, while inputs and
 * drop-downs post the id, a question mark and the value. Document then places the fragments ahead
 * of the script, because the drop-down listeners look their elements up as soon as the script
 * runs.
 */
#include "game/debug/rows/CheatPageHtml.h"

#include <fmt/format.h>

namespace kyv::CheatPageHtml {
namespace {

std::string ButtonStyle() {
    return fmt::format("font-size: {0}px; height: {1}px; width: auto;", FONT_SIZE, ROW_HEIGHT);
}

std::string InputStyle() {
    return fmt::format("font-size: {0}px; height: {1}px; width: {2}px; text-align: right;",
                       FONT_SIZE, ROW_HEIGHT, INPUT_WIDTH);
}

// The width cap is in vw, a share of the viewport: 45 keeps the button inside the right half of
// the page. A longer text stays on one line and ends in an ellipsis.
std::string InputButtonStyle() {
    return fmt::format(
        "white-space: nowrap; max-width: {0}vw; overflow: hidden; text-overflow: ellipsis; "
        "font-size: {1}px; height: {2}px; display: inline-block;",
        MAX_WIDTH, FONT_SIZE, ROW_HEIGHT);
}

std::string SelectStyle() {
    return fmt::format("text-overflow: ellipsis; font-size: {2}px; height: {3}px;", 0, 0, FONT_SIZE,
                       ROW_HEIGHT);
}

// A bridge call that posts `scriptArgument` (a script expression). Its strings come from
// Quoted, which leaves no character that could end a double-quoted attribute, so the call
// stands in an onclick attribute as it is.
std::string BridgeCall(const std::string& scriptArgument) {
    return std::string(BRIDGE) + "(" + scriptArgument + ")";
}

std::string Quoted(std::string_view text) {
    return "'" + EscapeScript(text) + "'";
}

}  // namespace

// Both quote kinds are replaced along with the markup characters. The text is read once, so the
// ampersands this adds are not escaped again.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string EscapeScript(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and fail the test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == ' ' || c == '_' || c == '-' || c == '.' ||
                           c == ',' || c == ':' || c == '/' || c == '!' || c == '+' || c == '(' ||
                           c == ')' || c == '?' || c == '*' || c == '#' || c == '%';
        if (plain) {
            out += c;
        } else {
            out += fmt::format("\\u{:04x}", byte);
        }
    }
    return out;
}

// The outer div carries the bare id, which the search filter reads, and the button carries the
// prefixed one. A row with id Gold gives a div Gold and a button button_Gold.
std::string ButtonRow(const CheatCodeParam& row) {
    const std::string id = EscapeHtml(row.id);
    return fmt::format(
        "<div class=\"row\" id=\"{0}\"><div class=\"center\"><button id=\"{1}{0}\" "
        "style=\"{2}\" onclick=\"{3}\">{4}</button></div></div>\n",
        id, BUTTON, ButtonStyle(), BridgeCall(Quoted(row.id)), EscapeHtml(row.buttonText));
}

std::string InputRow(const CheatCodeParam& row) {
    const std::string id = EscapeHtml(row.id);
    // The field shows the first input's default; a row without inputs gets an empty field.
    const std::string value = row.inputParams.empty() ? std::string() : row.inputParams[0].value;
    // The script reads the field at the moment of the press, so typing 5 in row Gold posts
    // "Gold?5". The prefix is joined to the id before escaping, so the looked-up name equals the
    // element id once the browser has decoded both.
    const std::string post = BridgeCall(Quoted(row.id) + " + '?' + document.getElementById(" +
                                        Quoted(std::string(INPUT) + row.id) + ").value");
    return fmt::format(
        "<div class=\"row\" id=\"{0}\"><div class=\"left\"><input type=\"text\" id=\"{1}{0}\" "
        "style=\"{2}\" value=\"{3}\"></div><div class=\"right\"><button id=\"{4}{0}\" "
        "style=\"{5}\" onclick=\"{6}\">{7}</button></div></div>\n",
        id, INPUT, InputStyle(), EscapeHtml(value), BUTTON, InputButtonStyle(), post,
        EscapeHtml(row.buttonText));
}

std::string DropdownRow(const CheatCodeParam& row) {
    const std::string id = EscapeHtml(row.id);
    std::string options;
    const auto& dropdown = row.dropdownParam;
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        // An index off the list, such as -1, marks no option, and the browser then shows the first
        // one.
        const bool selected = static_cast<int>(i) == dropdown.value;
        // The option's value is its index, not its text, so picking the third option of row Speed
        // posts "Speed?2".
        options += fmt::format("<option value=\"{}\"{}>{}</option>", i, selected ? " selected" : "",
                               EscapeHtml(dropdown.options[i]));
    }
    return fmt::format(
        "<div class=\"row\" id=\"{0}\"><div class=\"left\"><span style=\"width: auto; color: "
        "rgba(255,255,255,1);\">{1}</span></div><div class=\"right\"><select id=\"{2}{0}\" "
        "style=\"{3}\">{4}</select></div></div>\n",
        id, EscapeHtml(row.buttonText), DROPDOWN, SelectStyle(), options);
}

std::string RowFragment(const CheatCodeParam& row) {
    switch (row.type) {
        case CheatCodeType::ButtonWithInputText:
            return InputRow(row);
        case CheatCodeType::ButtonWithDropdown:
            return DropdownRow(row);
        case CheatCodeType::Button:
            // Leaves the switch so that plain buttons, and a type value outside the enum, share
            // the return below.
            break;
    }
    return ButtonRow(row);
}

// The listener is attached by script, and the element must exist by then. Inside the handler,
// "this" is the select element.
std::string DropdownListener(const std::string& rowId) {
    return "document.getElementById(" + Quoted(std::string(DROPDOWN) + rowId) +
           ").addEventListener('change', function () { " +
           BridgeCall(Quoted(rowId) + " + '?' + this.value") + "; });\n";
}

// The group_ prefix is part of the element id, so toggleClass needs the full name, such as
// group_Player. Each start needs its GroupEnd, or later rows would fall inside the group and hide
// with it.
std::string GroupStart(const std::string& className) {
    return "<div id=\"group_" + EscapeHtml(className) + "\">\n";
}

std::string GroupEnd(const std::string& /*className*/) {
    return "</div>\n";
}

std::string Document(std::string_view fragments, std::string_view dropdownScript) {
    std::string page;
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n";
    page +=
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, "
        "maximum-scale=1.0, user-scalable=no\">\n";
    page += "<title>Generated HTML</title>\n<style>\n";
    page +=
        "body {min-width: 100%; overflow-x: hidden; touch-action: pan-y; font-family: Arial, "
        "sans-serif; font-size: 16px; margin: 0; padding: 0; }\n";
    page +=
        ".top {height: 5vh; display: flex; justify-content: space-between; align-items: center; "
        "padding: 10px;}\n";
    page +=
        ".mid {min-width: 100%; height: 95vh; overflow-x: hidden; overflow-y: scroll; padding: "
        "10px; border-top: 1px solid #ddd;}\n";
    // The fixed height is needed because the row's children are positioned absolutely and add none
    // of their own. Doubled braces stand for single ones in a format string.
    page += fmt::format(
        ".row {{height: {0}px; display: flex; justify-content: center; align-items: center; "
        "margin-top: 10px;}}\n",
        ROW_HEIGHT);
    page += ".center {position: absolute; padding: 5px;}\n";
    // The left part ends at the middle of the page and the right part starts there, so label and
    // control meet at the centre whatever their widths.
    page += ".left {position: absolute; text-align: right; right: 50%; padding: 5px; }\n";
    page += ".right {position: absolute; left: 50%; padding: 5px;}\n";
    page += ".hidden {display: none;}\n";
    page += "</style>\n</head>\n<body>\n<div class=\"top\">\n";
    page += fmt::format(
        "<button id=\"btnClose\" style=\"height: {0}px; min-width: {1}px\" "
        "onclick=\"closeHtml()\">Close</button>\n",
        ROW_HEIGHT, INPUT_WIDTH);
    page += fmt::format(
        "<input type=\"text\" id=\"searchInput\" style=\"height: {0}px;\" "
        "placeholder=\"Search...\" onkeyup=\"filterRows()\">\n",
        ROW_HEIGHT);
    page += "</div>\n<div class=\"mid\" id=\"midContainer\">\n";
    // Fragments and listener script go in as they are, so their texts must already be escaped.
    page += fragments;
    page += "</div>\n<script>\n";
    page += dropdownScript;
    page += "function closeHtml() { " + BridgeCall("'Clear'") + "; }\n";
    // The search compares row ids, not visible texts, ignoring case: "gold" finds Player/Gold. An
    // empty search matches at position 0 and shows every row again, though rows in a hidden group
    // stay hidden with it.
    page +=
        "function filterRows() {\n"
        "  var text = document.getElementById('searchInput').value.toLowerCase();\n"
        "  var rows = document.getElementById('midContainer').getElementsByClassName('row');\n"
        "  for (var i = 0; i < rows.length; i++) {\n"
        "    rows[i].style.display = rows[i].id.toLowerCase().indexOf(text) >= 0 ? '' : 'none';\n"
        "  }\n"
        "}\n";
    // Expects the prefixed button id. Setting textContent keeps markup in the new text from being
    // interpreted.
    page +=
        "function updateButtonText(buttonId, newText) {\n"
        "  var button = document.getElementById(buttonId);\n"
        "  if (button) { button.textContent = newText; }\n"
        "}\n";
    page +=
        "function toggleClass(group) {\n"
        "  var element = document.getElementById(group);\n"
        "  if (element) { element.classList.toggle('hidden'); }\n"
        "}\n";
    page += "</script>\n</body>\n</html>\n";
    return page;
}

}  // namespace kyv::CheatPageHtml
