#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class RectTransform;
class SkeletalRig;
class SkeletonData;
class TrackEntry;
struct AnimationEventKey;
}  // namespace eng

namespace kyv {

// Plays named animations of a skeletal runtime component on track 0, each with its own
// start and completion action, switches skins, and forwards the custom events. The actions
// stay stored: a completion action runs at every end of a loop of its animation until it is
// replaced or removed. The runtime's notifications are subscribed one frame after the
// wrapper wakes (earlier ones reach no action) and end with the wrapper.
//
// The three wrappers differ only in the component kind they look for (`FindRuntime`).
class SkeletalWrapper : public BaseMono {
  public:
    using Action = std::function<void()>;

    std::map<std::string, Action> dictCompleteCallback;
    std::map<std::string, Action> dictStartCallback;
    // Every custom event of the animations.
    std::function<void(const eng::AnimationEventKey&)> onEventAction;
    // The driven runtime component: set from outside or found on first use.
    eng::WeakRef<eng::SkeletalRig> ske;

    ~SkeletalWrapper() override;

    // `ske`, else the runtime component on this object, else the first among its children;
    // cached in `ske`. May be nullptr.
    eng::SkeletalRig* ThisSkeleton();
    eng::RectTransform* ThisRect();

    void SetAnimation(const std::string& animationName, bool loop, Action onStart = {},
                      Action onComplete = {}, bool removeCallback = true);
    void SetAnimation(const std::string& skinName, const std::string& animationName, bool loop,
                      Action onStart, Action onComplete, bool removeCallBack);
    void SetSkin(const std::string& skinName);
    void SetSlotsToSetupPose();
    void ClearAnimation();
    void RemoveCallback(const std::string& anim);
    void AddCompleteCallback(const std::string& anim, Action callBack);
    void AddStartCallBack(const std::string& anim, Action callBack);
    void SetSkeletonDataAsset(std::shared_ptr<const eng::SkeletonData> asset);

    bool hasAddedEvent() const { return _hasAddedEvent; }

  protected:
    // The runtime component of this wrapper's kind on `object`'s components, or nullptr.
    virtual eng::SkeletalRig* FindRuntime(eng::GameObject& object) const = 0;

    void InitAwake() override;
    void RemoveListeners() override;

  private:
    eng::Task<void> SubscribeNextFrame();
    void Unsubscribe();
    void OnComplete(const eng::TrackEntry& entry);
    void OnStart(const eng::TrackEntry& entry);
    void OnEvent(const eng::TrackEntry& entry, const eng::AnimationEventKey& key);
    eng::SkeletalRig* FindInChildren(eng::Transform& from) const;

    eng::WeakRef<eng::RectTransform> _rect;
    bool _hasAddedEvent = false;
    // The animation state the handlers were added to (a re-initialised rig makes a new one).
    const void* _subscribedState = nullptr;
};

// Drives the runtime's UI skeleton graphic (drawn inside a canvas): popups.
class SkeletalGraphicWrapper : public SkeletalWrapper {
  protected:
    eng::SkeletalRig* FindRuntime(eng::GameObject& object) const override;
};

// Drives the runtime's world-space skeleton: board objects.
class SkeletalRigWrapper : public SkeletalWrapper {
  protected:
    eng::SkeletalRig* FindRuntime(eng::GameObject& object) const override;
};

// The same as SkeletalRigWrapper, for scene objects that name this kind.
class SkeletalAnimationWrapper : public SkeletalRigWrapper {};

}  // namespace kyv
