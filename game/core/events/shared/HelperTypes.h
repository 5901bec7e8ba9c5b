#pragma once

namespace kyv {

// The in-level helper items.
enum class HelperTypes : int {
    None = 0,
};

}  // namespace kyv
