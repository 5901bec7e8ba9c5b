/*
 * Keeps lists of tween and sequence handles by target address and completes or stops a whole list
 * at once. The public overloads only choose the handle type and the way to end; the templates
 * above them do the work on the matching map. The address serves as a key and is never read
 * through.
 */
#include "game/ui/animation/TweenUtils.h"

#include <map>
#include <vector>

namespace kyv {
namespace {

// Each Handle type gets its own static map, made on first use, which is why completing a target's
// tweens leaves its sequences running.
template <typename Handle>
std::map<const void*, std::vector<Handle>>& Map() {
    static std::map<const void*, std::vector<Handle>> map;
    return map;
}

template <typename Handle>
Handle File(Handle handle, const void* target) {
    if (target != nullptr) {
        // The list receives a copy of the handle, so the caller can go on using the returned one.
        // A target seen for the first time gets its list here.
        Map<Handle>()[target].push_back(handle);
    }
    return handle;
}

template <typename Handle>
void ForAll(const void* target, bool complete) {
    auto& map = Map<Handle>();
    auto found = map.find(target);
    if (found == map.end()) {
        return;
    }
    // Taken out first: a completion action may file new entries under the same target.
    const std::vector<Handle> handles = std::move(found->second);
    map.erase(found);
    for (const Handle& handle : handles) {
        // Checked at each turn and not once beforehand, since the completion action of one handle
        // may end a later handle of the same list.
        if (handle.IsActive()) {
            if (complete) {
                handle.Complete();
            } else {
                handle.Kill(false);
            }
        }
    }
}

template <typename Handle>
std::size_t Count(const void* target) {
    const auto& map = Map<Handle>();
    // A lookup with find, because operator[] would leave an empty entry behind for every target
    // merely asked about.
    auto found = map.find(target);
    return found == map.end() ? 0 : found->second.size();
}

}  // namespace

eng::Tween TweenUtils::SetPseudoTarget(eng::Tween tween, const void* target) {
    return File(std::move(tween), target);
}

eng::Sequence TweenUtils::SetPseudoTarget(eng::Sequence sequence, const void* target) {
    return File(std::move(sequence), target);
}

void TweenUtils::SafeComplete(const eng::Tween& tween) {
    if (tween.IsActive()) {
        tween.Complete();
    }
}

void TweenUtils::SafeComplete(const eng::Sequence& sequence) {
    if (sequence.IsActive()) {
        sequence.Complete();
    }
}

void TweenUtils::SafeStop(const eng::Tween& tween) {
    if (tween.IsActive()) {
        tween.Kill(false);
    }
}

void TweenUtils::SafeStop(const eng::Sequence& sequence) {
    if (sequence.IsActive()) {
        sequence.Kill(false);
    }
}

void TweenUtils::SafeCompleteAllTweens(const void* target) {
    ForAll<eng::Tween>(target, true);
}

void TweenUtils::SafeCompleteAllSequences(const void* target) {
    ForAll<eng::Sequence>(target, true);
}

void TweenUtils::SafeStopAllTweens(const void* target) {
    ForAll<eng::Tween>(target, false);
}

void TweenUtils::SafeStopAllSequences(const void* target) {
    ForAll<eng::Sequence>(target, false);
}

std::size_t TweenUtils::TweenCount(const void* target) {
    return Count<eng::Tween>(target);
}

std::size_t TweenUtils::SequenceCount(const void* target) {
    return Count<eng::Sequence>(target);
}

void TweenUtils::Clear() {
    Map<eng::Tween>().clear();
    Map<eng::Sequence>().clear();
}

}  // namespace kyv
