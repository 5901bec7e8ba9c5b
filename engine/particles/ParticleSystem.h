#pragma once

#include <random>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace eng {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// An emitter of simple simulated points. A renderer draws `particles()` (positions through
// WorldPosition). States: stopped; playing (emitting through its cycles, a non-looping
// system stops emitting at the end of its duration); stopping (no longer emitting while
// particles are alive). When it comes to a full stop the stopped listeners hear it and the
// stop action runs — pooled one-shot effects return to their pool there.
class ParticleSystem : public Component {
  public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings s);

    ParticleSettings settings;

    // Starts a new cycle (or resumes a paused system); nothing changes when already playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle (a stopping system then stops).
    void Clear(bool withChildren = true);
    // A one-shot burst at the emitter, or at a world point, whether playing or not.
    void Emit(int count);
    void Emit(int count, Vec3 worldPoint);
    // Advances by `seconds` of simulation time (the frame does this in Update).
    void Simulate(float seconds);

    bool isPlaying() const { return state_ == State::Playing && !paused_; }
    bool isEmitting() const { return state_ == State::Playing && !paused_ && delayLeft_ <= 0.0f; }
    bool isPaused() const { return paused_; }
    // Not emitting and no particle alive.
    bool isStopped() const { return state_ == State::Stopped; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    Vec3 WorldPosition(const Particle& particle) const;

    void AddStoppedListener(Delegate<void(ParticleSystem&)> listener);
    bool RemoveStoppedListener(const Delegate<void(ParticleSystem&)>& listener);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Stopping };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitSelf(int count, const Vec3* worldPoint);
    void EmitBurstsBetween(float from, float to, bool inclusive);
    void SpawnAt(Vec3 origin);
    void CheckStopped();

    // The system's own random stream, seeded once from the game's shared source when the
    // system is made: emitting particles draws nothing from the game's randomness, so an
    // effect's look never shifts what a seeded run spawns.
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    std::vector<Delegate<void(ParticleSystem&)>> stoppedListeners_;
    State state_ = State::Stopped;
    bool paused_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool cycleFresh_ = true;
};

}  // namespace eng
