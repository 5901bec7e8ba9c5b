#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

namespace detail {
// One started coroutine and the chain of tasks it awaits.
struct CoroutineRoot {
    std::uint64_t id = 0;
    Task<void> task;
    std::coroutine_handle<> resumePoint;
    WaitSpec wait;
    std::int64_t waitFrame = 0;
    double waitUntil = 0.0;
    bool hasOwner = false;
    WeakRef<Component> owner;
    bool survivesDeactivation = false;
    bool cancelled = false;
    bool running = false;
};
}  // namespace detail

// Refers to a started coroutine; stays valid (and inert) after it ended.
class CoroutineHandle {
  public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<detail::CoroutineRoot> root) : root_(std::move(root)) {}
    bool IsRunning() const;
    // Stops the coroutine; its frames are freed before the next resumption.
    void Cancel() const;
    bool operator==(const CoroutineHandle& other) const {
        return !root_.owner_before(other.root_) && !other.root_.owner_before(root_);
    }

  private:
    std::weak_ptr<detail::CoroutineRoot> root_;
};

// Runs the scene's coroutines: each starts at once and runs to its first wait; waits on
// frames, seconds and conditions resume in the update phase, fixed-step waits after the
// fixed step, end-of-frame waits after rendering. A coroutine with an owner stops when the
// owner is destroyed, and when its object is deactivated unless it survives deactivation.
// An exception nobody awaits is logged and ends only that coroutine.
class CoroutineRunner : public SceneSystem {
  public:
    explicit CoroutineRunner(Scene& scene) : SceneSystem(scene) {}
    ~CoroutineRunner() override;
    SystemPhase phase() const override { return SystemPhase::Coroutines; }

    CoroutineHandle Start(Task<void> task);
    CoroutineHandle Start(Component& owner, Task<void> task, bool survivesDeactivation = false);
    void StopAll(const Component& owner);
    void StopAll();
    std::size_t RunningCount() const;

    void AfterUpdate() override;
    void AfterFixedStep() override;
    void EndOfFrame() override;

  private:
    CoroutineHandle Launch(std::shared_ptr<detail::CoroutineRoot> root);
    void Resume(detail::CoroutineRoot& root);
    void Finish(detail::CoroutineRoot& root);
    bool OwnerLost(const detail::CoroutineRoot& root) const;
    void RunPhase(bool (*ready)(const detail::CoroutineRoot&));
    void Sweep();

    std::vector<std::shared_ptr<detail::CoroutineRoot>> roots_;
    // The roots a phase walks (a copy of roots_), kept between phases for its capacity so
    // that a frame allocates nothing; a phase run from inside another takes its own.
    std::vector<std::shared_ptr<detail::CoroutineRoot>> phaseRoots_;
    bool inPhase_ = false;
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
