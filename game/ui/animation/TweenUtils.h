#pragma once

#include "engine/tween/Tween.h"

namespace kyv {

// Files tweens and sequences under a pseudo target (any object's address, usually a view's
// transform), so that everything a view started can be completed or stopped in one call.
// Entries are kept in call order and never removed one by one: a tween that ended stays
// as a handle that is no longer alive (and is skipped) until an "All" call forgets the
// target. Tweens and sequences are filed apart. Shared by the whole game; main thread only.
class TweenUtils {
  public:
    TweenUtils() = delete;

    // Files the tween under `target` (nothing for an empty target) and returns it.
    static eng::Tween SetPseudoTarget(eng::Tween tween, const void* target);
    static eng::Sequence SetPseudoTarget(eng::Sequence sequence, const void* target);

    // Completes (jumps to the end with the completion action) or stops (ends where it is,
    // without it) a tween that is still alive.
    static void SafeComplete(const eng::Tween& tween);
    static void SafeComplete(const eng::Sequence& sequence);
    static void SafeStop(const eng::Tween& tween);
    static void SafeStop(const eng::Sequence& sequence);

    // Acts on every alive entry filed under the target, in filing order, then forgets the
    // target. A target with nothing filed is left alone.
    static void SafeCompleteAllTweens(const void* target);
    static void SafeCompleteAllSequences(const void* target);
    static void SafeStopAllTweens(const void* target);
    static void SafeStopAllSequences(const void* target);

    // Entries filed under the target (alive or not).
    static std::size_t TweenCount(const void* target);
    static std::size_t SequenceCount(const void* target);
    // Forgets every target, as in a fresh process.
    static void Clear();
};

}  // namespace kyv
