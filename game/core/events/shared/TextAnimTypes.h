#pragma once

namespace kyv {

// Whether a counter display jumps to its new value or counts up to it. The animated text
// base class names this type as its own nested `TextAnimTypes`.
enum class TextAnimTypes : int {
    Instant = 0,
    PlayAnim = 1,
};

}  // namespace kyv
