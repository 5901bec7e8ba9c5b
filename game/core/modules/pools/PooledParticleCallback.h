#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// On a particle effect handed out by the object pool: when the effect reports that it
// stopped, waits one frame, runs OnStop (if set) and returns the object to the pool.
class PooledParticleCallback : public BaseMono {
  public:
    std::function<void()> OnStop;

    // Called by the particle system when the object's effect has stopped.
    void OnParticleSystemStopped();

  private:
    eng::Task<void> ReturnNextFrame();
};

}  // namespace kyv
