#pragma once

namespace kyv {

// What showing a popup does to the popup on top of its stack.
enum class ShowActions : int {
    None = 0,            // stays shown, below the new popup
    DismissCurrent = 1,  // is taken out of the stack and dismissed
    PauseCurrent = 2,    // stays in the stack, hidden, and resumes when it is the top again
};

}  // namespace kyv
