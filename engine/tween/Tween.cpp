/*
 * Forwards the building calls of a Sequence handle to the SequenceCore behind it. Each call locks
 * the weak handle for its own duration, does nothing if that fails, and returns the handle so that
 * calls can be chained.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/SequenceCore.h"

namespace eng {

std::shared_ptr<detail::SequenceCore> Sequence::Lock() const {
    auto core = core_.lock();
    // The handle can be built from any TweenCore, and the static cast below checks nothing at run
    // time, so the kind is asked first.
    if (!core || !core->IsSequence()) {
        return nullptr;
    }
    return std::static_pointer_cast<detail::SequenceCore>(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto sequence = Lock()) {
        sequence->Append(tween.core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto sequence = Lock()) {
        sequence->Join(tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto sequence = Lock()) {
        sequence->Insert(atSeconds, tween.core());
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto sequence = Lock()) {
        // The duration is read at the time of the call: on a sequence 3 seconds long so far, the
        // callback lands at 3.
        sequence->InsertCallback(sequence->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto sequence = Lock()) {
        sequence->InsertCallback(atSeconds, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto sequence = Lock()) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto sequence = Lock()) {
        sequence->PrependInterval(seconds);
    }
    return *this;
}

}  // namespace eng
