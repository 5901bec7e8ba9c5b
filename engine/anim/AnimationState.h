#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationListeners.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

// One animation playing (or queued) on a track.
class TrackEntry {
  public:
    int trackIndex() const { return track_; }
    // nullptr for an empty animation.
    const AnimationData* animation() const;
    // "" for an empty animation.
    const std::string& animationName() const;
    bool IsEmptyAnimation() const { return index_ < 0; }
    bool loop() const { return loop_; }
    // Seconds played on this entry (it keeps growing across loops).
    float trackTime() const { return trackTime_; }
    float duration() const { return duration_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // The entry queued to follow this one.
    std::shared_ptr<TrackEntry> next() const { return next_; }

  private:
    friend class AnimationState;
    int track_ = 0;
    // The animation by its index in the data (stable while animations are added).
    std::shared_ptr<const SkeletonData> data_;
    int index_ = -1;
    bool loop_ = false;
    float trackTime_ = 0.0f;
    float duration_ = 0.0f;
    float timeScale_ = 1.0f;
    // Track time of the previous entry at which this queued entry takes over.
    float startAfter_ = 0.0f;
    bool updated_ = false;
    bool completedOnce_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;
};

// Plays animations of one skeleton data on numbered tracks (track 0 is the main one) and
// tells listeners when an entry starts, completes (at the end of every loop), ends
// (replaced or cleared) and when a custom event key is passed. Notifications are delivered
// from Update, in the order they happened, so an action stored right after SetAnimation
// hears that play's start.
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays (its queue too). An unknown name is logged and the
    // track is left as it was; the result is then nullptr.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the last one of the track: `delay` seconds after that one
    // starts, or, for `delay` <= 0, at its end plus `delay`. On an empty track it plays now.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);
    // Lets the track go back to the set-up pose: an empty animation that completes after
    // `mixDuration` seconds.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Advances every track and delivers the notifications.
    void Update(float delta);
    // Poses the skeleton as the tracks stand: set-up bones plus each track's motion; the
    // slots' alpha only where an animation fades them.
    void Apply(Skeleton& skeleton) const;

    const SkeletonData& data() const { return *data_; }

    AnimationListeners<const TrackEntry&> start;
    AnimationListeners<const TrackEntry&> complete;
    AnimationListeners<const TrackEntry&> end;
    AnimationListeners<const TrackEntry&, const AnimationEventKey&> event;

  private:
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const AnimationEventKey* key = nullptr;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, int index, bool loop, float duration);
    std::shared_ptr<TrackEntry> Begin(int track, std::shared_ptr<TrackEntry> entry);
    std::shared_ptr<TrackEntry> Queue(int track, std::shared_ptr<TrackEntry> entry, float delay);
    void EndChain(const std::shared_ptr<TrackEntry>& entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    void Drain();
    std::shared_ptr<TrackEntry>* Slot(int track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Pending> pending_;
    float timeScale_ = 1.0f;
    bool draining_ = false;
};

}  // namespace eng
