/*
 * Turns module rows into input rows of the debug menu, wrapping each action so that the typed text
 * reaches it as a whole number.
 */
#include "game/economy/boosters/cheats/CheatRows.h"

#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"

namespace kyv {

void AddCheatRows(const std::string& /*owner*/, std::vector<CheatRow> rows) {
    CheatCode* registry = ModuleController::cheatCode;
    if (registry == nullptr) {
        return;
    }
    for (CheatRow& row : rows) {
        registry->AddCheatCodeButtonWithInput(
            row.label,
            [apply = std::move(row.apply)](CheatCodeParam& pressed) {
                // A press without input fields parses an empty text.
                const std::string typed =
                    pressed.inputParams.empty() ? std::string() : pressed.inputParams[0].value;
                const int value = ParseCheatInt(typed);
                // Calling an empty std::function would throw, so a row without an action does
                // nothing.
                if (apply) {
                    apply(value);
                }
            },
            {InputParam{{}, std::to_string(row.defaultInput)}});
    }
}

}  // namespace kyv
