/*
 * Builds a timeline of tweens and callbacks and plays it by moving one time value. Edits are
 * accepted until the outermost sequence starts or is killed; they extend the duration and record
 * the latest start, from which Append and Join take their places. Prepare then measures the length
 * again and Startup sorts the items. From there on, Apply, FinishLoop and BeginLoop turn a loop
 * and a time into a position for MoveTo, which drives the items and relies on their order.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace eng::detail {

SequenceCore::~SequenceCore() {
    // Handles may still read nested tweens for a moment: cut them loose as killed.
    for (Item& item : items_) {
        if (item.tween) {
            // The parent is a raw pointer and would dangle in a tween that someone else still
            // holds.
            item.tween->parent = nullptr;
            item.tween->killed = true;
        }
    }
}

bool SequenceCore::Editable(const char* operation) const {
    if (killed || Root().killed) {
        Log::WarningF("Sequence {} ignored: the sequence was killed", operation);
        return false;
    }
    if (Root().started) {
        Log::WarningF("Sequence {} ignored: the sequence has already started", operation);
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable("insert")) {
        return false;
    }
    if (!tween) {
        Log::Warning("Sequence insert ignored: the tween is gone");
        return false;
    }
    if (tween->killed || tween->parent != nullptr || tween->started) {
        Log::Warning(
            "Sequence insert ignored: the tween has started, was killed or sits in another "
            "sequence");
        return false;
    }
    // Climbs from this sequence to the outermost one. Inserting one of these would close a ring of
    // parents, and this very climb would never end.
    for (const TweenCore* up = this; up != nullptr; up = up->parent) {
        if (up == tween.get()) {
            Log::Warning("Sequence insert ignored: a sequence cannot hold itself");
            return false;
        }
    }
    if (tween->Endless()) {
        Log::Warning("Sequence insert: an endless tween plays once inside a sequence");
        tween->loops = 1;
    }
    at = std::max(0.0, at);
    tween->parent = this;
    tween->playing = true;
    // With a duration of 2, appending a tween of span 1.5 places it at 2 and makes the duration
    // 3.5; a Join after it also starts at 2. A tween that ends before the present end leaves the
    // duration alone.
    items_.push_back({at, tween, {}});
    lastStart_ = at;
    duration = std::max(duration, at + tween->Span());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable("callback")) {
        return false;
    }
    at = std::max(0.0, at);
    items_.push_back({at, nullptr, std::move(callback)});
    lastStart_ = at;
    duration = std::max(duration, at);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable("interval")) {
        return false;
    }
    // The gap counts as the latest item: after a 2 second interval on a duration of 3, Append
    // starts at 5 but Join at 3.
    lastStart_ = duration;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable("interval")) {
        return false;
    }
    seconds = std::max(0.0, seconds);
    for (Item& item : items_) {
        item.start += seconds;
    }
    lastStart_ = 0.0;
    duration += seconds;
    return true;
}

// Only the length is corrected; start times stay as they were set on insertion. A tween at 1 whose
// span has since grown from 2 to 4 makes the duration at least 5, while items appended after it
// now overlap it. The duration never shrinks here.
void SequenceCore::Prepare() {
    // Nested tweens may have been set up further after they were added.
    double length = duration;
    for (Item& item : items_) {
        if (!item.tween) {
            continue;
        }
        if (item.tween->Endless()) {
            item.tween->loops = 1;
        }
        // Comes before Span is read, because a nested sequence may correct its own duration in
        // Prepare.
        if (!item.tween->started) {
            item.tween->Prepare();
        }
        length = std::max(length, item.start + item.tween->Span());
    }
    duration = length;
}

void SequenceCore::Startup() {
    // Stable, so that items with the same start run in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    time_ = 0.0;
    atStart_ = true;
}

void SequenceCore::Apply(int loop, double inLoop, CallbackMode mode) {
    // Odd Yoyo loops run from the end to the start: with a duration of 4, 1 second into loop 1 is
    // time 3.
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    MoveTo(backwards ? duration - inLoop : inLoop, mode);
}

void SequenceCore::FinishLoop(int loop, CallbackMode mode) {
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    MoveTo(backwards ? 0.0 : duration, mode);
}

void SequenceCore::BeginLoop(int /*loop*/) {
    if (loopType == LoopType::Yoyo) {
        return;
    }
    // The jump back to 0 fires no callbacks. The flag is set afterwards because MoveTo clears it.
    // A Yoyo loop needs neither, as it begins where the last one ended.
    MoveTo(0.0, CallbackMode::None);
    atStart_ = true;
}

void SequenceCore::MoveTo(double time, CallbackMode mode) {
    // Taken before any item runs and tested after each, since a callback may act on this very
    // sequence; the walk then stops.
    const unsigned token = Root().serial;
    const double from = time_;
    const bool forward = time >= from;
    const bool fromStart = atStart_;
    // Stored before the items run, so that a callback that moves the sequence again starts from
    // the new time.
    time_ = time;
    atStart_ = false;
    const std::size_t count = items_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Item& item = items_[forward ? k : count - 1 - k];
        if (!item.tween) {
            if (mode != CallbackMode::All || !item.callback) {
                continue;
            }
            const double at = item.start;
            // The time left is excluded and the time reached included, so steps 1 to 2 and 2 to 3
            // fire a callback at 2 just once. After a (re)start the first step also includes its
            // own beginning, or a callback at 0 would never fire. Backwards, 3 to 2 fires the one
            // at 2 but not one at 3.
            const bool crossed = forward ? ((fromStart ? at >= from : at > from) && at <= time)
                                         : (at >= time && at < from);
            if (crossed) {
                InvokeGuarded(item.callback, "sequence callback");
                if (Aborted(token)) {
                    return;
                }
            }
            continue;
        }
        TweenCore& nested = *item.tween;
        // A tween whose start has not come yet stays untouched. Once started, it is still moved,
        // so that going backwards returns it to 0.
        if (!nested.started && time < item.start) {
            continue;
        }
        // A jump past the end still finishes the tween: start 2, span 1.5 and time 5 give 1.5.
        const double local = std::clamp(time - item.start, 0.0, nested.Span());
        if (nested.started && nested.position == local) {
            continue;
        }
        nested.Goto(local, mode);
        if (Aborted(token)) {
            return;
        }
    }
}

}  // namespace eng::detail
