#include "game/board/effects/EffectReturn.h"

#include "engine/core/Delegate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/PooledObjectId.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

void EffectReturn::Awake() {
    _system = GetComponent<eng::ParticleSystem>();
    _follower = eng::WeakRef<FollowWorldSpaceObject>(GetComponent<FollowWorldSpaceObject>());
    if (_system != nullptr) {
        _system->AddStoppedListener(
            eng::Delegate<void(eng::ParticleSystem&)>(this, &EffectReturn::OnSystemStopped));
    }
}

void EffectReturn::OnDestroy() {
    if (_system != nullptr && !_system->IsDestroyed()) {
        _system->RemoveStoppedListener(
            eng::Delegate<void(eng::ParticleSystem&)>(this, &EffectReturn::OnSystemStopped));
    }
    _system = nullptr;
}

void EffectReturn::OnEnable() {
    _inUse = true;
}

void EffectReturn::LateUpdate() {
    // After the followed object's own late update has had its chance to stop the follow.
    if (_system == nullptr || !_system->isPlaying()) {
        return;
    }
    if (FollowWorldSpaceObject* follower = _follower.Get();
        follower != nullptr && !follower->IsFollowing()) {
        _system->Stop();
    }
}

void EffectReturn::OnDisable() {
    if (_inUse) {
        ScheduleReturn();
    }
}

void EffectReturn::OnSystemStopped(eng::ParticleSystem& /*system*/) {
    if (_inUse) {
        ScheduleReturn();
    }
}

void EffectReturn::ScheduleReturn() {
    if (_returnScheduled) {
        return;
    }
    _returnScheduled = true;
    eng::WeakRef<EffectReturn> self(this);
    scene().CallAtEndOfFrame([self] {
        if (EffectReturn* effect = self.Get()) {
            effect->ReturnNow();
        }
    });
}

void EffectReturn::ReturnNow() {
    _returnScheduled = false;
    eng::GameObject& object = gameObject();
    // Switched off by itself (the pool took it back already, or its owner did): nothing to do.
    if (object.IsDestroyed() || !object.activeSelf() || !_inUse) {
        return;
    }
    // Played again since the stop (a follow started anew): it is still in use.
    if (object.activeInHierarchy() && _system != nullptr && !_system->isStopped()) {
        return;
    }
    _inUse = false;
    ::Pools* pools = BaseMono::Pools();
    if (pools != nullptr && GetComponent<PooledObjectId>() != nullptr) {
        pools->DeSpawn(object, false);
        return;
    }
    object.SetActive(false);
    scene().Destroy(object);
}

}  // namespace kyv
