/*
 * Resumes suspended coroutines at set points of a frame. Launch puts a root in roots_ and runs its
 * task to the first wait, where Suspend stores on the root what to resume and when. Each of the
 * three phase hooks calls RunPhase with a test for its kinds of wait, and the roots that pass are
 * resumed. Finishing, being cancelled and losing the owner all set the same cancelled flag; Sweep
 * later frees the frames of such roots once they are not running.
 */
#include "engine/async/CoroutineRunner.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace detail {

void Suspend(CoroutineRoot* root, std::coroutine_handle<> handle, WaitSpec spec) {
    if (root == nullptr) {
        // A task awaited outside any runner has nobody to resume it; it stays suspended
        // until its owner frees it.
        Log::Error("A coroutine waited without a runner; it will not resume");
        return;
    }
    root->resumePoint = handle;
    // For a wait of 1 frame begun in frame 10 this is 11. Waits on seconds use it too:
    // ReadyInUpdate takes the frames off again to find the frame the wait began in.
    root->waitFrame = Time::frameCount() + spec.frames;
    switch (spec.kind) {
        case WaitSpec::Kind::ScaledSeconds:
            root->waitUntil = Time::time() + spec.seconds;
            break;
        case WaitSpec::Kind::UnscaledSeconds:
            root->waitUntil = Time::unscaledTime() + spec.seconds;
            break;
        default:
            root->waitUntil = 0.0;
            break;
    }
    if (spec.kind == WaitSpec::Kind::Condition) {
        // The condition is first tested in the next frame, even if it already holds now.
        root->waitFrame = Time::frameCount() + 1;
    }
    root->wait = std::move(spec);
}

}  // namespace detail

namespace {

using detail::CoroutineRoot;
using Kind = detail::WaitSpec::Kind;

bool ReadyInUpdate(const CoroutineRoot& root) {
    switch (root.wait.kind) {
        case Kind::Frames:
            return Time::frameCount() >= root.waitFrame;
        case Kind::ScaledSeconds:
            // Strictly later than the frame the wait began in, so a wait of 0 seconds still
            // resumes no sooner than the next frame.
            return Time::frameCount() > root.waitFrame - root.wait.frames &&
                   Time::time() >= root.waitUntil;
        case Kind::UnscaledSeconds:
            return Time::frameCount() > root.waitFrame - root.wait.frames &&
                   Time::unscaledTime() >= root.waitUntil;
        case Kind::Condition:
            return Time::frameCount() >= root.waitFrame && root.wait.condition &&
                   root.wait.condition();
        default:
            return false;
    }
}

bool ReadyAfterFixedStep(const CoroutineRoot& root) {
    return root.wait.kind == Kind::FixedStep;
}

bool ReadyAtEndOfFrame(const CoroutineRoot& root) {
    return root.wait.kind == Kind::EndOfFrame;
}

}  // namespace

bool CoroutineHandle::IsRunning() const {
    auto root = root_.lock();
    return root && !root->cancelled && !root->task.IsDone();
}

void CoroutineHandle::Cancel() const {
    if (auto root = root_.lock()) {
        // Only a mark, so a coroutine may cancel itself while it runs; its frame stays until a
        // sweep finds it not running.
        root->cancelled = true;
    }
}

CoroutineRunner::~CoroutineRunner() {
    // Free frames newest first, so a task's awaited children go before it.
    while (!roots_.empty()) {
        roots_.pop_back();
    }
}

CoroutineHandle CoroutineRunner::Start(Task<void> task) {
    auto root = std::make_shared<CoroutineRoot>();
    root->task = std::move(task);
    return Launch(std::move(root));
}

CoroutineHandle CoroutineRunner::Start(Component& owner, Task<void> task,
                                       bool survivesDeactivation) {
    auto root = std::make_shared<CoroutineRoot>();
    root->task = std::move(task);
    root->hasOwner = true;
    root->owner = WeakRef<Component>(owner);
    root->survivesDeactivation = survivesDeactivation;
    if (!survivesDeactivation && !owner.gameObject().activeInHierarchy()) {
        Log::ErrorF("Coroutine couldn't be started because the game object '{}' is inactive!",
                    owner.gameObject().name());
        return {};
    }
    return Launch(std::move(root));
}

CoroutineHandle CoroutineRunner::Launch(std::shared_ptr<CoroutineRoot> root) {
    if (!root->task.IsValid()) {
        return {};
    }
    root->id = nextId_++;
    // Set before the first Resume, as Suspend refuses a wait that comes without a root.
    root->task.handle().promise().root = root.get();
    root->resumePoint = root->task.handle();
    CoroutineHandle handle(root);
    // Listed before it runs, so a StopAll called from its own body already finds it.
    roots_.push_back(root);
    Resume(*root);
    if (root->task.IsDone() || root->cancelled) {
        Finish(*root);
        Sweep();
    }
    return handle;
}

void CoroutineRunner::Resume(CoroutineRoot& root) {
    if (!root.resumePoint || root.task.IsDone()) {
        return;
    }
    // Emptied before the resume because the body's next wait stores a new point here; clearing it
    // afterwards would lose that point.
    auto point = std::exchange(root.resumePoint, {});
    root.running = true;
    point.resume();
    root.running = false;
}

void CoroutineRunner::Finish(CoroutineRoot& root) {
    if (root.task.IsDone() && root.task.handle() && root.task.handle().promise().error) {
        try {
            std::rethrow_exception(root.task.handle().promise().error);
        } catch (const std::exception& e) {
            Log::ErrorF("Coroutine failed: {}", e.what());
        } catch (...) {
            Log::Error("Coroutine failed");
        }
    }
    // A finished root is marked too, as Sweep looks at this flag and not at the task.
    root.cancelled = true;
}

bool CoroutineRunner::OwnerLost(const CoroutineRoot& root) const {
    if (!root.hasOwner) {
        return false;
    }
    Component* owner = root.owner.Get();
    if (owner == nullptr) {
        return true;
    }
    return !root.survivesDeactivation && !owner->gameObject().activeInHierarchy();
}

void CoroutineRunner::RunPhase(bool (*ready)(const CoroutineRoot&)) {
    // Coroutines started during the phase wait for the next one.
    std::vector<std::shared_ptr<CoroutineRoot>> nested;
    // A nested phase must not refill the vector the outer loop is walking. The copied pointers
    // also keep each root alive if a sweep takes it out of roots_ meanwhile.
    std::vector<std::shared_ptr<CoroutineRoot>>& snapshot = inPhase_ ? nested : phaseRoots_;
    const bool outermost = !inPhase_;
    inPhase_ = true;
    snapshot.assign(roots_.begin(), roots_.end());
    for (auto& root : snapshot) {
        if (root->cancelled || root->running) {
            continue;
        }
        // Tested before the wait, so a coroutine whose owner is gone ends now even if its wait has
        // an hour left.
        if (OwnerLost(*root)) {
            root->cancelled = true;
            continue;
        }
        if (!ready(*root)) {
            continue;
        }
        Resume(*root);
        if (root->task.IsDone()) {
            Finish(*root);
        }
    }
    // The walk holds no root past the phase.
    snapshot.clear();
    if (outermost) {
        inPhase_ = false;
    }
    Sweep();
}

void CoroutineRunner::Sweep() {
    // Frames are freed outside any resumption, newest first.
    for (std::size_t i = roots_.size(); i-- > 0;) {
        // A running root is left for a later sweep, since destroying a coroutine that is not
        // suspended is undefined behaviour. Going backwards, an erase shifts only entries already
        // visited.
        if (roots_[i]->cancelled && !roots_[i]->running) {
            auto root = roots_[i];
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
            root->task.Reset();
        }
    }
}

void CoroutineRunner::AfterUpdate() {
    RunPhase(&ReadyInUpdate);
}
void CoroutineRunner::AfterFixedStep() {
    RunPhase(&ReadyAfterFixedStep);
}
void CoroutineRunner::EndOfFrame() {
    RunPhase(&ReadyAtEndOfFrame);
}

void CoroutineRunner::StopAll(const Component& owner) {
    for (auto& root : roots_) {
        if (root->hasOwner && root->owner.GetEvenIfDestroying() == &owner) {
            root->cancelled = true;
        }
    }
    Sweep();
}

void CoroutineRunner::StopAll() {
    for (auto& root : roots_) {
        root->cancelled = true;
    }
    Sweep();
}

std::size_t CoroutineRunner::RunningCount() const {
    // Cancelled roots may still be in the list until a sweep, so its size could count too many.
    return static_cast<std::size_t>(std::count_if(
        roots_.begin(), roots_.end(), [](const auto& root) { return !root->cancelled; }));
}

CoroutineHandle Component::StartCoroutine(Task<void> task, bool survivesDeactivation) {
    return scene().GetOrAddSystem<CoroutineRunner>().Start(*this, std::move(task),
                                                           survivesDeactivation);
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    handle.Cancel();
}

void Component::StopAllCoroutines() {
    // Without a runner the scene has no coroutines to stop, so none is created here, unlike in
    // StartCoroutine.
    if (auto* runner = scene().GetSystem<CoroutineRunner>()) {
        runner->StopAll(*this);
    }
}

}  // namespace eng
