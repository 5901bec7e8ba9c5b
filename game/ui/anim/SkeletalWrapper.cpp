/*
 * Finds a skeletal runtime component, plays animations on it and routes its notifications to
 * actions stored by animation name. InitAwake starts a coroutine that adds the handlers a frame
 * later; from then on OnStart and OnComplete look up the entry's name in the two maps and run what
 * they find. The handlers belong to one animation state, remembered in `_subscribedState`, so
 * replacing the skeleton data means unsubscribing, rebuilding the rig and subscribing again.
 * Methods reach the rig through ThisSkeleton and mostly do nothing when there is none.
 */
#include "game/ui/anim/SkeletalWrapper.h"

#include <utility>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletalRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace kyv {

SkeletalWrapper::~SkeletalWrapper() {
    Unsubscribe();
}

// Searches depth first: a child and its whole subtree are tried before its next sibling. `from`
// itself is not checked, so ThisSkeleton looks at its own object beforehand.
eng::SkeletalRig* SkeletalWrapper::FindInChildren(eng::Transform& from) const {
    for (eng::Transform* child : from.children()) {
        if (eng::SkeletalRig* found = FindRuntime(child->gameObject())) {
            return found;
        }
        if (eng::SkeletalRig* found = FindInChildren(*child)) {
            return found;
        }
    }
    return nullptr;
}

eng::SkeletalRig* SkeletalWrapper::ThisSkeleton() {
    if (eng::SkeletalRig* set = ske.Get()) {
        return set;
    }
    eng::SkeletalRig* found = FindRuntime(gameObject());
    if (found == nullptr) {
        found = FindInChildren(transform());
    }
    // A failed search stores an empty reference, so the next call searches again and can find a
    // component added later.
    ske = eng::WeakRef<eng::SkeletalRig>(found);
    return found;
}

eng::RectTransform* SkeletalWrapper::ThisRect() {
    if (_rect.Get() == nullptr) {
        // The cast gives nullptr on an object with a plain Transform, so callers must allow for a
        // missing rectangle.
        _rect = eng::WeakRef<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(&transform()));
    }
    return _rect.Get();
}

void SkeletalWrapper::InitAwake() {
    BaseMono::InitAwake();
    // The flag keeps a repeated call from adding the handlers twice once they are in place.
    if (ThisSkeleton() == nullptr || _hasAddedEvent) {
        return;
    }
    StartCoroutine(SubscribeNextFrame());
}

eng::Task<void> SkeletalWrapper::SubscribeNextFrame() {
    co_await eng::NextFrame();
    // Looked up again after the wait, since the component may have been replaced or destroyed
    // during that frame.
    eng::SkeletalRig* rig = ThisSkeleton();
    // A rig that is not valid yet is initialised here, so that there is an animation state to
    // subscribe to.
    if (rig != nullptr && !rig->valid()) {
        rig->Initialize(false);
    }
    eng::AnimationState* state = rig != nullptr ? rig->animationState() : nullptr;
    if (state == nullptr) {
        eng::Log::Warning("Add callback for anim failed");
        co_return;
    }
    state->complete.Add({this, &SkeletalWrapper::OnComplete});
    state->start.Add({this, &SkeletalWrapper::OnStart});
    state->event.Add({this, &SkeletalWrapper::OnEvent});
    _subscribedState = state;
    _hasAddedEvent = true;
}

void SkeletalWrapper::Unsubscribe() {
    eng::SkeletalRig* rig = ske.Get();
    eng::AnimationState* state = rig != nullptr ? rig->animationState() : nullptr;
    // Handlers are removed only from the state they were added to. The stored pointer is just
    // compared, not dereferenced, as the state behind it may be gone.
    if (state != nullptr && state == _subscribedState) {
        state->complete.Remove({this, &SkeletalWrapper::OnComplete});
        state->start.Remove({this, &SkeletalWrapper::OnStart});
        state->event.Remove({this, &SkeletalWrapper::OnEvent});
    }
    _subscribedState = nullptr;
}

void SkeletalWrapper::RemoveListeners() {
    BaseMono::RemoveListeners();
    Unsubscribe();
}

void SkeletalWrapper::SetAnimation(const std::string& animationName, bool loop, Action onStart,
                                   Action onComplete, bool removeCallback) {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig == nullptr) {
        return;
    }
    if (!rig->valid()) {
        rig->Initialize(false);
    }
    if (eng::AnimationState* state = rig->animationState()) {
        state->SetAnimation(0, animationName, loop);
    }
    if (removeCallback) {
        RemoveCallback(animationName);
    }
    // Empty actions are stored too, so playing an animation without actions drops those set for it
    // earlier. AddCompleteCallback and AddStartCallBack must therefore be called after this
    // method, not before.
    dictCompleteCallback[animationName] = std::move(onComplete);
    dictStartCallback[animationName] = std::move(onStart);
}

void SkeletalWrapper::SetAnimation(const std::string& skinName, const std::string& animationName,
                                   bool loop, Action onStart, Action onComplete,
                                   bool removeCallBack) {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig == nullptr) {
        return;
    }
    // The skin is switched before the animation starts. Unlike SetSkin, this does not reset the
    // slots to the setup pose.
    if (eng::Skeleton* skeleton = rig->skeleton()) {
        skeleton->SetSkin(skinName);
    }
    SetAnimation(animationName, loop, std::move(onStart), std::move(onComplete), removeCallBack);
}

void SkeletalWrapper::SetSkin(const std::string& skinName) {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig == nullptr || rig->skeleton() == nullptr) {
        return;
    }
    eng::Skeleton& skeleton = *rig->skeleton();
    skeleton.SetSkin(skinName);
    // Slots can still hold attachments of the old skin, so they are reset to the setup pose. That
    // also undoes what the animation had set on them, hence the Apply below, which puts the
    // current animation pose back without waiting for the next update.
    skeleton.SetSlotsToSetupPose();
    if (eng::AnimationState* state = rig->animationState()) {
        state->Apply(skeleton);
    }
}

void SkeletalWrapper::SetSlotsToSetupPose() {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig != nullptr && rig->skeleton() != nullptr) {
        rig->skeleton()->SetSlotsToSetupPose();
    }
}

void SkeletalWrapper::ClearAnimation() {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig == nullptr) {
        return;
    }
    if (eng::AnimationState* state = rig->animationState()) {
        // Only playback is cleared; the stored actions remain and run again when their animation
        // is next played without replacing them.
        state->ClearTracks();
    }
}

void SkeletalWrapper::RemoveCallback(const std::string& anim) {
    dictCompleteCallback.erase(anim);
    dictStartCallback.erase(anim);
}

void SkeletalWrapper::AddCompleteCallback(const std::string& anim, Action callBack) {
    dictCompleteCallback[anim] = std::move(callBack);
}

void SkeletalWrapper::AddStartCallBack(const std::string& anim, Action callBack) {
    dictStartCallback[anim] = std::move(callBack);
}

void SkeletalWrapper::SetSkeletonDataAsset(std::shared_ptr<const eng::SkeletonData> asset) {
    eng::SkeletalRig* rig = ThisSkeleton();
    if (rig == nullptr) {
        return;
    }
    // Must come before the rig is rebuilt: afterwards the rig returns its new state, and the
    // handlers on the old one could not be reached.
    Unsubscribe();
    rig->SetSkeletonDataAsset(std::move(asset));
    rig->Initialize(true);
    // InitAwake would return early with the flag still set, leaving the new state without
    // handlers.
    _hasAddedEvent = false;
    InitAwake();
    AddListeners();
}

void SkeletalWrapper::OnComplete(const eng::TrackEntry& entry) {
    auto found = dictCompleteCallback.find(entry.animationName());
    if (found != dictCompleteCallback.end() && found->second) {
        // A copy: the action may replace itself (play the next animation with new actions).
        Action action = found->second;
        action();
    }
}

void SkeletalWrapper::OnStart(const eng::TrackEntry& entry) {
    auto found = dictStartCallback.find(entry.animationName());
    if (found != dictStartCallback.end() && found->second) {
        // Copied as in OnComplete, so the action may erase or replace its own map entry while it
        // runs.
        Action action = found->second;
        action();
    }
}

void SkeletalWrapper::OnEvent(const eng::TrackEntry& /*entry*/, const eng::AnimationEventKey& key) {
    if (onEventAction) {
        onEventAction(key);
    }
}

eng::SkeletalRig* SkeletalGraphicWrapper::FindRuntime(eng::GameObject& object) const {
    return object.GetComponent<eng::SkeletalGraphic>();
}

eng::SkeletalRig* SkeletalRigWrapper::FindRuntime(eng::GameObject& object) const {
    for (eng::Component* component : object.GetComponents<eng::Component>()) {
        auto* rig = dynamic_cast<eng::SkeletalRig*>(component);
        // The UI graphic is a SkeletalRig as well, so it has to be ruled out here; otherwise this
        // wrapper could take over a component meant for SkeletalGraphicWrapper.
        if (rig != nullptr && dynamic_cast<eng::SkeletalGraphic*>(rig) == nullptr) {
            return rig;
        }
    }
    return nullptr;
}

}  // namespace kyv
