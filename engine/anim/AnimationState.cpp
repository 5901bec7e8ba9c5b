/*
 * Plays entries on numbered tracks and turns their passing time into notifications and a pose.
 * Setting, queueing and clearing only change the entries and append to pending_; Update advances
 * each track, hands over to queued entries and then drains pending_ to the listeners, so no
 * listener runs while the tracks are being walked. Apply reads the track times Update left behind,
 * so it belongs after Update in a frame. A finished entry stays on its track until it is replaced
 * or cleared.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/tween/Ease.h"

namespace eng {
namespace {

// Loops one update may cross before the rest is skipped (a tiny duration and a long frame).
constexpr int kMaxLoopsPerUpdate = 1000;

}  // namespace

const AnimationData* TrackEntry::animation() const {
    if (index_ < 0 || !data_ || index_ >= static_cast<int>(data_->animations().size())) {
        return nullptr;
    }
    return &data_->animations()[static_cast<std::size_t>(index_)];
}

const std::string& TrackEntry::animationName() const {
    static const std::string kNone;
    const AnimationData* a = animation();
    return a != nullptr ? a->name : kNone;
}

// Null data is replaced by an empty set, so data_ can be dereferenced throughout without a check.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<SkeletonData>()) {}

std::shared_ptr<TrackEntry>* AnimationState::Slot(int track) {
    if (track < 0) {
        Log::ErrorF("Animation track must not be negative: {}", track);
        return nullptr;
    }
    // Tracks grow on demand: asking for track 3 with one track present makes four, with 1 to 3
    // empty. Growing may move the vector, so the returned pointer holds only until the next call
    // that adds a track.
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, int index, bool loop,
                                                     float duration) {
    auto entry = std::make_shared<TrackEntry>();
    entry->track_ = track;
    entry->data_ = data_;
    entry->index_ = index;
    entry->loop_ = loop;
    entry->duration_ = std::max(0.0f, duration);
    return entry;
}

namespace {

int IndexOf(const SkeletonData& data, std::string_view name) {
    const auto& all = data.animations();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
    const int index = IndexOf(*data_, name);
    // Checked before the track is touched, so an unknown name neither ends the current entry nor
    // makes a new track.
    if (index < 0) {
        Log::ErrorF("Animation not found: {}", name);
        return nullptr;
    }
    if (track < 0) {
        Slot(track);  // logs
        return nullptr;
    }
    return Begin(track, NewEntry(track, index, loop, data_->animations()[index].duration));
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
    const int index = IndexOf(*data_, name);
    if (index < 0) {
        Log::ErrorF("Animation not found: {}", name);
        return nullptr;
    }
    if (track < 0) {
        Slot(track);
        return nullptr;
    }
    return Queue(track, NewEntry(track, index, loop, data_->animations()[index].duration), delay);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0) {
        Slot(track);
        return nullptr;
    }
    // Index -1 makes Apply skip the entry, so the track adds no motion from now on; mixDuration
    // serves as the duration and only decides when Complete is raised.
    return Begin(track, NewEntry(track, -1, false, mixDuration));
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration,
                                                              float delay) {
    if (track < 0) {
        Slot(track);
        return nullptr;
    }
    return Queue(track, NewEntry(track, -1, false, mixDuration), delay);
}

std::shared_ptr<TrackEntry> AnimationState::Begin(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry>* slot = Slot(track);
    if (slot == nullptr) {
        return nullptr;
    }
    if (*slot) {
        // The old entry's End is queued ahead of the new entry's Start, and both wait for Update
        // to deliver them.
        EndChain(*slot);
    }
    *slot = entry;
    pending_.push_back({Kind::Start, entry, nullptr});
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Queue(int track, std::shared_ptr<TrackEntry> entry,
                                                  float delay) {
    std::shared_ptr<TrackEntry>* slot = Slot(track);
    if (slot == nullptr) {
        return nullptr;
    }
    if (!*slot) {
        return Begin(track, std::move(entry));
    }
    TrackEntry* last = slot->get();
    while (last->next_) {
        last = last->next_.get();
    }
    // Counted on the previous entry's track time. After a 2 s entry, a delay of 0.5 gives 0.5, 0
    // gives 2, -0.5 gives 1.5 and -3 is held at 0.
    entry->startAfter_ = delay > 0.0f ? delay : std::max(0.0f, last->duration_ + delay);
    last->next_ = entry;
    return entry;
}

void AnimationState::EndChain(const std::shared_ptr<TrackEntry>& entry) {
    // Queued entries that never started are dropped without notifications.
    entry->next_.reset();
    if (!entry->ended_) {
        entry->ended_ = true;
        pending_.push_back({Kind::End, entry, nullptr});
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return;
    }
    auto& slot = tracks_[static_cast<std::size_t>(track)];
    if (slot) {
        EndChain(slot);
        // The slot is emptied, not erased, so the other tracks keep their numbers.
        slot.reset();
    }
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < trackCount(); ++t) {
        ClearTrack(t);
    }
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    const float previous = entry->trackTime_;
    const float now = previous + delta * entry->timeScale_;
    entry->trackTime_ = now;
    // Marks an entry's very first advance, when a key at time 0 has not been passed yet. Later
    // advances leave out their starting point, since the one before already took it in.
    const bool first = !entry->updated_;
    entry->updated_ = true;
    const AnimationData* animation = entry->animation();
    const float duration = entry->duration_;

    // Events keyed in (from, to] of a loop, or [from, to] when that loop is just beginning.
    auto passEvents = [&](float from, float to, bool inclusive) {
        if (animation == nullptr) {
            return;
        }
        for (const AnimationEventKey& key : animation->events) {
            if ((inclusive ? key.time >= from : key.time > from) && key.time <= to) {
                pending_.push_back({Kind::Event, entry, &key});
            }
        }
    };
    auto completeOnce = [&] {
        entry->completedOnce_ = true;
        pending_.push_back({Kind::Complete, entry, nullptr});
    };

    // Without a length there is nothing to divide by: keys at time 0 and a single Complete are
    // queued, even for a looping entry, and later updates add nothing.
    if (duration <= 0.0f) {
        if (!entry->completedOnce_) {
            passEvents(0.0f, 0.0f, true);
            completeOnce();
        }
        return;
    }
    if (!entry->loop_) {
        if (previous < duration || first) {
            passEvents(previous, std::min(now, duration), first);
            if (now >= duration && !entry->completedOnce_) {
                completeOnce();
            }
        }
        return;
    }
    // Walks the loops this step touches. With duration 1, going from 0.9 to 1.2 passes keys in
    // (0.9, 1] of loop 0, queues Complete, then passes [0, 0.2] of loop 1 and stops. Landing
    // exactly on 1 also enters loop 1 to pass its keys at 0, which the next update then excludes.
    int loop = static_cast<int>(std::floor(previous / duration));
    const int firstLoop = loop;
    // trackTime_ already holds the full new time, so notifications of loops beyond the limit are
    // dropped, not caught up on the next update.
    for (int crossed = 0; crossed < kMaxLoopsPerUpdate; ++crossed, ++loop) {
        const float loopStart = static_cast<float>(loop) * duration;
        const float loopEnd = loopStart + duration;
        const float from = std::max(previous, loopStart) - loopStart;
        const float to = std::min(now, loopEnd) - loopStart;
        passEvents(from, to, first || loop > firstLoop);
        if (now < loopEnd) {
            break;
        }
        completeOnce();
    }
}

void AnimationState::Update(float delta) {
    delta = std::max(0.0f, delta) * timeScale_;
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        std::shared_ptr<TrackEntry> entry = tracks_[t];
        if (!entry) {
            continue;
        }
        // Comes before the hand-over so that the entry's events and Complete are queued ahead of
        // its End.
        Advance(entry, delta);
        // A queued entry takes over once the current one has played long enough.
        while (entry->next_ && entry->trackTime_ >= entry->next_->startAfter_) {
            std::shared_ptr<TrackEntry> next = entry->next_;
            // Time past the hand-over point goes to the next entry: at 2.1 s with a start at 2, it
            // begins with 0.1 s. If that already reaches the following entry's start, the loop
            // moves on again in the same update.
            const float leftover = entry->trackTime_ - next->startAfter_;
            entry->next_.reset();
            entry->ended_ = true;
            pending_.push_back({Kind::End, entry, nullptr});
            tracks_[t] = next;
            pending_.push_back({Kind::Start, next, nullptr});
            Advance(next, leftover);
            entry = next;
        }
    }
    Drain();
}

void AnimationState::Drain() {
    // A listener that calls Update comes back here; the outer pass delivers what it queued, which
    // keeps the order.
    if (draining_) {
        return;
    }
    draining_ = true;
    // Listeners may set animations: what they cause is delivered in this same pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy, since a listener can append to pending_ and move its storage; it also keeps the
        // entry alive during the call.
        const Pending p = pending_[i];
        switch (p.kind) {
            case Kind::Start:
                start.Raise(*p.entry);
                break;
            case Kind::Complete:
                complete.Raise(*p.entry);
                break;
            case Kind::End:
                end.Raise(*p.entry);
                break;
            case Kind::Event:
                event.Raise(*p.entry, *p.key);
                break;
        }
    }
    pending_.clear();
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from set-up each time keeps motion from piling up over frames; tracks then add
    // offsets and rotations and multiply scales and alphas.
    skeleton.SetBonesToSetupPose();
    BonePose& bones = skeleton.mutableBones();
    bool fades = false;
    float alpha = 1.0f;
    constexpr float kTwoPi = 2.0f * kPi;
    for (const auto& entry : tracks_) {
        const AnimationData* a = entry ? entry->animation() : nullptr;
        if (a == nullptr) {
            continue;
        }
        const float duration = entry->duration_;
        // Progress from 0 to 1: at 2.5 s with a duration of 2, a looping entry gives 0.25 and a
        // single play stays at 1. A zero duration counts as finished.
        float p = 1.0f;
        if (duration > 0.0f) {
            const float t = entry->trackTime_;
            if (entry->loop_) {
                p = std::fmod(t, duration) / duration;
            } else {
                p = std::min(t, duration) / duration;
            }
        }
        // One full sine wave per play: 0 at the start, 1 at a quarter, -1 at three quarters and
        // back to 0, so the motions using it begin and end at rest.
        const float wave = std::sin(kTwoPi * p);
        switch (a->motion) {
            case ProceduralMotion::None:
                break;
            case ProceduralMotion::Bob:
                bones.offset.y += a->amplitude * wave;
                break;
            case ProceduralMotion::Pulse:
                bones.scale *= 1.0f + a->amplitude * wave;
                break;
            case ProceduralMotion::Sway:
                bones.rotation += a->amplitude * wave;
                break;
            case ProceduralMotion::Spin:
                // The amplitude counts full turns: 2 at half progress gives 360 degrees.
                bones.rotation += 360.0f * p * a->amplitude;
                break;
            case ProceduralMotion::PopIn:
                bones.scale *= EvaluateEase(Ease::OutBack, p);
                break;
            case ProceduralMotion::FadeIn:
                fades = true;
                // Fades on several tracks multiply: a fade-in and a fade-out both at 0.25 give
                // 0.25 * 0.75 = 0.1875.
                alpha *= p;
                break;
            case ProceduralMotion::FadeOut:
                fades = true;
                alpha *= 1.0f - p;
                break;
        }
    }
    if (fades) {
        skeleton.SetSlotAlpha(alpha);
    }
}

}  // namespace eng
