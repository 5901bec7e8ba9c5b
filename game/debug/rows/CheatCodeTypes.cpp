/*
 * Bounds-checks the drop-down index, negative first, since the cast would wrap it.
 */
#include "game/debug/rows/CheatCodeTypes.h"

namespace kyv {

std::string DropdownParam::selected() const {
    if (value < 0 || static_cast<std::size_t>(value) >= options.size()) {
        return {};
    }
    return options[static_cast<std::size_t>(value)];
}

}  // namespace kyv
