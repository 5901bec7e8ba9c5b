/*
 * Turns a stop report into a delayed return: the report only starts a coroutine, which does the
 * rest.
 */
#include "game/core/modules/pools/PooledParticleCallback.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

void PooledParticleCallback::OnParticleSystemStopped() {
    StartCoroutine(ReturnNextFrame());
}

eng::Task<void> PooledParticleCallback::ReturnNextFrame() {
    co_await eng::NextFrame();
    // The callback runs before DeSpawn switches the object off and moves it to the queue.
    if (OnStop) {
        OnStop();
    }
    if (::Pools* pools = BaseMono::Pools()) {
        pools->DeSpawn(gameObject(), false);
    }
}

}  // namespace kyv
