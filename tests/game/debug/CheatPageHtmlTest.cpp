/*
 * Fixes the exact text that NewCheatCode turns its rows into, using the page object alone with no
 * application or host. The first test compares a whole document, the second checks the two
 * escaping functions on single texts, and the third puts awkward texts through a complete page to
 * show that the right function is used in each place. Rows appear in the order they were added,
 * followed by one script block with the dropdown listeners and the helper functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debug/rows/CheatPageHtml.h"
#include "game/debug/rows/NewCheatCode.h"

namespace kyv {
namespace {

// The page of one row of each kind and a group of one field row, as the page host receives it.
const char* const kExpectedPage =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"UTF-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1.0, "
    "user-scalable=no\">\n"
    "<title>Generated HTML</title>\n"
    "<style>\n"
    "body {min-width: 100%; overflow-x: hidden; touch-action: pan-y; font-family: Arial, "
    "sans-serif; font-size: 16px; margin: 0; padding: 0; }\n"
    ".top {height: 5vh; display: flex; justify-content: space-between; align-items: center; "
    "padding: 10px;}\n"
    ".mid {min-width: 100%; height: 95vh; overflow-x: hidden; overflow-y: scroll; padding: 10px; "
    "border-top: 1px solid #ddd;}\n"
    ".row {height: 40px; display: flex; justify-content: center; align-items: center; "
    "margin-top: 10px;}\n"
    ".center {position: absolute; padding: 5px;}\n"
    ".left {position: absolute; text-align: right; right: 50%; padding: 5px; }\n"
    ".right {position: absolute; left: 50%; padding: 5px;}\n"
    ".hidden {display: none;}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<div class=\"top\">\n"
    "<button id=\"btnClose\" style=\"height: 40px; min-width: 80px\" "
    "onclick=\"closeHtml()\">Close</button>\n"
    "<input type=\"text\" id=\"searchInput\" style=\"height: 40px;\" placeholder=\"Search...\" "
    "onkeyup=\"filterRows()\">\n"
    "</div>\n"
    "<div class=\"mid\" id=\"midContainer\">\n"
    // Button
    "<div class=\"row\" id=\"Merge all possible\"><div class=\"center\"><button "
    "id=\"button_Merge all possible\" style=\"font-size: 16px; height: 40px; width: auto;\" "
    "onclick=\"window.gameBridge.call('Merge all possible')\">Merge all possible</button>"
    "</div></div>\n"
    // ButtonWithInputText
    "<div class=\"row\" id=\"Add Gem\"><div class=\"left\"><input type=\"text\" "
    "id=\"input_Add Gem\" style=\"font-size: 16px; height: 40px; width: 80px; text-align: "
    "right;\" value=\"10\"></div><div class=\"right\"><button id=\"button_Add Gem\" "
    "style=\"white-space: nowrap; max-width: 45vw; overflow: hidden; text-overflow: ellipsis; "
    "font-size: 16px; height: 40px; display: inline-block;\" "
    "onclick=\"window.gameBridge.call('Add Gem' + '?' + "
    "document.getElementById('input_Add Gem').value)\">Add Gem</button></div></div>\n"
    // ButtonWithDropdown
    "<div class=\"row\" id=\"Speed\"><div class=\"left\"><span style=\"width: auto; color: "
    "rgba(255,255,255,1);\">Speed</span></div><div class=\"right\"><select id=\"dropdown_Speed\" "
    "style=\"text-overflow: ellipsis; font-size: 16px; height: 40px;\"><option "
    "value=\"0\">Slow</option><option value=\"1\" selected>Fast</option></select></div></div>\n"
    // A group with its toggle row before it
    "<div class=\"row\" id=\"Toggle Game Params\"><div class=\"center\"><button "
    "id=\"button_Toggle Game Params\" style=\"font-size: 16px; height: 40px; width: auto;\" "
    "onclick=\"window.gameBridge.call('Toggle Game Params')\">Toggle Game Params</button>"
    "</div></div>\n"
    "<div id=\"group_Game\">\n"
    "<div class=\"row\" id=\"Game/enableFreeze: True\"><div class=\"center\"><button "
    "id=\"button_Game/enableFreeze: True\" style=\"font-size: 16px; height: 40px; width: "
    "auto;\" onclick=\"window.gameBridge.call('Game/enableFreeze: True')\">"
    "Game/enableFreeze: True</button></div></div>\n"
    "</div>\n"
    "</div>\n"
    "<script>\n"
    "document.getElementById('dropdown_Speed').addEventListener('change', function () { "
    "window.gameBridge.call('Speed' + '?' + this.value); });\n"
    "function closeHtml() { window.gameBridge.call('Clear'); }\n"
    "function filterRows() {\n"
    "  var text = document.getElementById('searchInput').value.toLowerCase();\n"
    "  var rows = document.getElementById('midContainer').getElementsByClassName('row');\n"
    "  for (var i = 0; i < rows.length; i++) {\n"
    "    rows[i].style.display = rows[i].id.toLowerCase().indexOf(text) >= 0 ? '' : 'none';\n"
    "  }\n"
    "}\n"
    "function updateButtonText(buttonId, newText) {\n"
    "  var button = document.getElementById(buttonId);\n"
    "  if (button) { button.textContent = newText; }\n"
    "}\n"
    "function toggleClass(group) {\n"
    "  var element = document.getElementById(group);\n"
    "  if (element) { element.classList.toggle('hidden'); }\n"
    "}\n"
    "</script>\n"
    "</body>\n"
    "</html>\n";

// The comparison covers every byte, so a change to spacing, styles or attribute order fails here
// too. Element ids and script function names are part of the contract, since the host calls
// updateButtonText and toggleClass with ids made from row keys.
TEST(CheatPageHtmlTest, ThePageOfTheThreeRowKindsAndAGroupIsExactlyTheDocument) {
    NewCheatCode page;
    page.AddCheatCodeButton("Merge all possible", nullptr);
    // The "10" becomes only the starting value of the input. The button's handler reads the input
    // when clicked, so the message carries what is typed by then, such as "Add Gem?25".
    page.AddCheatCodeButtonWithInput("Add Gem", nullptr, {InputParam{"", "10"}});
    // Index 1 puts the selected mark on "Fast". A dropdown has no inline handler; its change
    // listener goes into the script block, after the elements it looks up exist.
    page.AddCheatCodeButtonWithDropdown("Speed", nullptr, {"Slow", "Fast"}, 1);
    // Added before the group opens, so it stands outside the group's div and stays visible when
    // the group is hidden.
    page.AddCheatCodeButton("Toggle Game Params", nullptr);
    // Start and end write an opening and a closing div, so they must come in pairs around the rows
    // of the group. A missing end would draw later rows into it.
    page.AddStartGroupHtml("Game");
    page.AddCheatCodeButton("Game/enableFreeze: True", nullptr);
    page.AddEndGroupHtml("Game");

    // GetHtml returns a string object, so this compares the contents with the expected text and
    // not two pointers.
    EXPECT_EQ(page.GetHtml(), kExpectedPage);
}

// Every text a row brings is escaped where it stands: HTML content and attributes get
// entities, script strings get \u escapes that can end neither the string, the attribute nor
// the script element.
TEST(CheatPageHtmlTest, RowTextsAreEscapedForTheirPlaceInThePage) {
    // One input with its expected form in HTML and its expected form inside a script string.
    struct Case {
        std::string text;
        std::string html;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"plain Row 1", "plain Row 1", "plain Row 1"},
        {"a<b>", "a&lt;b&gt;", "a\\u003cb\\u003e"},
        {"say \"hi\"", "say &quot;hi&quot;", "say \\u0022hi\\u0022"},
        {"it's", "it&#39;s", "it\\u0027s"},
        {"x & y", "x &amp; y", "x \\u0026 y"},
        {"back\\slash", "back\\slash", "back\\u005cslash"},
        {"</script>", "&lt;/script&gt;", "\\u003c/script\\u003e"},
        {"line\nbreak", "line\nbreak", "line\\u000abreak"},
        {"caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        // The input is appended to the failure message, since the loop's line number alone would
        // not tell which case failed.
        EXPECT_EQ(CheatPageHtml::EscapeHtml(c.text), c.html) << c.text;
        EXPECT_EQ(CheatPageHtml::EscapeScript(c.text), c.script) << c.text;
    }
}

TEST(CheatPageHtmlTest, HostileTextsStayInsideTheirRowFragment) {
    NewCheatCode page;
    // Each leading character closes one layer of the inline handler: the quote ends the script
    // string, the parenthesis the call, the double quote the attribute and the angle bracket the
    // tag.
    const std::string label = "x')\"><script>alert(1)</script>";
    // The second text tries to leave the value attribute of the input and start an element of its
    // own.
    page.AddCheatCodeButtonWithInput(label, nullptr, {InputParam{"", "\"><img src=x>"}});
    page.AddCheatCodeButtonWithDropdown("pick", nullptr, {"<b>bold</b>"}, 0);
    const std::string html = page.GetHtml();

    // The search includes "alert" because the page has a script element of its own. In the same
    // way "<b>" matches neither the body tag nor a button.
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // Finding the escaped forms shows that the texts are kept and not simply dropped, which the
    // absence checks above could not tell apart.
    EXPECT_NE(html.find("id=\"x&#39;)&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""),
              std::string::npos);
    EXPECT_NE(html.find("value=\"&quot;&gt;&lt;img src=x&gt;\""), std::string::npos);
    // The same label is escaped differently here than in the id above: inside the handler it needs
    // script escapes instead of entities.
    EXPECT_NE(html.find("window.gameBridge.call('x\\u0027)\\u0022\\u003e"), std::string::npos);
    // Option texts take the HTML form, so the label is displayed with its angle brackets instead
    // of turning bold.
    EXPECT_NE(html.find(">&lt;b&gt;bold&lt;/b&gt;</option>"), std::string::npos);
}

}  // namespace
}  // namespace kyv
