/*
 * Emits, ages and retires particles in steps, and reports when an emitter has come to a full stop.
 * Each step in Simulate first moves and removes the living particles, then walks the elapsed time
 * through the emission cycles, where bursts and the steady rate both spawn through SpawnAt. Play
 * and Stop change the state that Simulate reads. The way from stopping to stopped leads through
 * CheckStopped, which runs the listeners and then the stop action, so code that empties the
 * particle list calls it afterwards; OnDisable instead resets the state directly and notifies
 * nobody.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/app/Time.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

// Shortest cycle of a looping system, so that a zero duration cannot spin a step.
constexpr float kMinLoopingCycle = 0.01f;
// Cycles one step may run through before the rest of the step is dropped.
constexpr int kMaxCyclesPerStep = 100;

}  // namespace

ParticleSystem::ParticleSystem() : random_(Random::Generator()()) {}

ParticleSystem::ParticleSystem(ParticleSettings s)
    : settings(std::move(s)), random_(Random::Generator()()) {}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) {
        return {this};
    }
    // This system goes to the front exactly once, whether or not the search returned it, so
    // callers handle it before its children.
    std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(true);
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->StopSelf(behavior);
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        // A stopped system is left unpaused. On the others the flag makes Simulate return early,
        // which freezes particles, start delay and cycle time together.
        if (system->state_ != State::Stopped) {
            system->paused_ = true;
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->particles_.clear();
        // Only a stopping system reaches its full stop here; a playing one loses its particles and
        // goes on emitting.
        system->CheckStopped();
    }
}

void ParticleSystem::Emit(int count) {
    EmitSelf(count, nullptr);
}

void ParticleSystem::Emit(int count, Vec3 worldPoint) {
    EmitSelf(count, &worldPoint);
}

void ParticleSystem::PlaySelf() {
    // Resuming a playing system keeps its cycle time and remaining delay. One paused while
    // stopping falls through and begins a new cycle, with its surviving particles still alive.
    if (paused_) {
        paused_ = false;
        if (state_ == State::Playing) {
            return;
        }
    }
    if (state_ == State::Playing) {
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, settings.startDelay);
    emitDebt_ = 0.0f;
    cycleFresh_ = true;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        particles_.clear();
    }
    if (state_ == State::Playing) {
        state_ = State::Stopping;
    }
    // With no particles left, the stop completes inside this call, so listeners may run before
    // Stop returns.
    CheckStopped();
}

void ParticleSystem::EmitSelf(int count, const Vec3* worldPoint) {
    if (count <= 0) {
        return;
    }
    const Vec3 origin = worldPoint != nullptr ? *worldPoint : transform().position();
    for (int i = 0; i < count; ++i) {
        SpawnAt(origin);
    }
    // Particles emitted by hand live on (and report the stop) even on a stopped system.
    if (state_ == State::Stopped && !particles_.empty()) {
        state_ = State::Stopping;
    }
}

void ParticleSystem::SpawnAt(Vec3 origin) {
    // At the cap new particles are dropped, not queued. Lowering the cap removes none that are
    // alive, and a negative cap counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, settings.maxParticles)) {
        return;
    }
    // Spread is the full angle, centred on the direction: direction 90 with spread 60 gives angles
    // from 60 to 120 degrees.
    const float half = std::max(0.0f, settings.spread) * 0.5f;
    const float angle = (settings.direction + FloatRange(-half, half).Pick(random_)) * kDegToRad;
    const Vec3 direction{std::cos(angle), std::sin(angle), 0.0f};
    Vec3 world = origin;
    if (settings.shapeRadius > 0.0f) {
        // The square root spreads points evenly over the disc's area; a plain draw would crowd the
        // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the area.
        const float r = settings.shapeRadius * std::sqrt(FloatRange(0.0f, 1.0f).Pick(random_));
        const float a = FloatRange(0.0f, 2.0f * kPi).Pick(random_);
        world += Vec3{r * std::cos(a), r * std::sin(a), 0.0f};
    }
    Particle p;
    p.position = settings.simulationSpace == SimulationSpace::World
                     ? world
                     : transform().InverseTransformPoint(world);
    p.velocity = direction * settings.startSpeed.Pick(random_);
    // The floor keeps the lifetime above zero, because Simulate divides the age by it.
    p.lifetime = std::max(0.001f, settings.startLifetime.Pick(random_));
    p.startSize = std::max(0.0f, settings.startSize.Pick(random_));
    p.size = p.startSize;
    p.startColor = settings.startColor;
    p.color = settings.startColor;
    particles_.push_back(p);
}

// The start of the span is normally excluded and its end included, so a burst on the boundary
// between two steps fires once. The first span of a cycle includes its start, without which a
// burst at time 0 would be missed.
void ParticleSystem::EmitBurstsBetween(float from, float to, bool inclusive) {
    for (const ParticleBurst& burst : settings.bursts) {
        if ((inclusive ? burst.time >= from : burst.time > from) && burst.time <= to) {
            for (int i = 0; i < burst.count; ++i) {
                SpawnAt(transform().position());
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || state_ == State::Stopped) {
        return;
    }
    const float dt = std::max(0.0f, seconds) * std::max(0.0f, settings.simulationSpeed);

    // Age and move what is alive.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Position uses the velocity already changed by gravity and drag. With drag 2 and a step
        // of 0.1 the factor is 0.8; its floor at zero stops a long step from reversing the motion.
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float life = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * Lerp(1.0f, settings.endSizeFactor, life);
        p.color = Color::Lerp(p.startColor, settings.endColor, life);
    }
    // Expired particles go before emission, which frees room under the cap. New ones start at age
    // zero and first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit for the time that passed, cycle by cycle.
    if (state_ == State::Playing) {
        float remaining = dt;
        // Only time left after the delay emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        const float cycle = settings.looping ? std::max(settings.duration, kMinLoopingCycle)
                                             : std::max(settings.duration, 0.0f);
        // A step can cross cycle ends. With a looping duration of 1, time 0.9 and a step of 0.3,
        // the first pass covers 0.9 to 1.0 and the second 0 to 0.2 of the next cycle.
        for (int cycles = 0; delayLeft_ <= 0.0f && cycles < kMaxCyclesPerStep; ++cycles) {
            const float from = time_;
            const float to = std::min(time_ + remaining, cycle);
            EmitBurstsBetween(from, to, cycleFresh_);
            cycleFresh_ = false;
            emitDebt_ += std::max(0.0f, settings.rateOverTime) * (to - from);
            // The fraction is carried over so that low rates still emit. At 10 a second and steps
            // of 0.016, each adds 0.16; the seventh reaches 1.12, spawns one and keeps 0.12.
            const int due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            for (int i = 0; i < due; ++i) {
                SpawnAt(transform().position());
            }
            remaining -= to - from;
            time_ = to;
            if (time_ < cycle) {
                break;
            }
            if (!settings.looping) {
                state_ = State::Stopping;
                break;
            }
            time_ = 0.0f;
            cycleFresh_ = true;
            if (remaining <= 0.0f) {
                break;
            }
        }
    }
    CheckStopped();
}

void ParticleSystem::CheckStopped() {
    if (state_ != State::Stopping || !particles_.empty()) {
        return;
    }
    // The state changes before the listeners run, so a nested call from one of them cannot report
    // the same stop again.
    state_ = State::Stopped;
    paused_ = false;
    // Iterating over a copy lets listeners add or remove entries safely; one removed during the
    // loop is still called this time.
    const auto listeners = stoppedListeners_;
    for (const auto& listener : listeners) {
        try {
            listener(*this);
        } catch (const std::exception& e) {
            Log::ErrorF("Particle stopped listener failed: {}", e.what());
        } catch (...) {
            Log::Error("Particle stopped listener failed");
        }
    }
    switch (settings.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            // A listener may already have destroyed the object.
            if (!gameObject().IsDestroyed()) {
                scene().Destroy(gameObject());
            }
            break;
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings.simulationSpace == SimulationSpace::World
               ? particle.position
               : transform().TransformPoint(particle.position);
}

void ParticleSystem::AddStoppedListener(Delegate<void(ParticleSystem&)> listener) {
    if (listener) {
        stoppedListeners_.push_back(std::move(listener));
    }
}

bool ParticleSystem::RemoveStoppedListener(const Delegate<void(ParticleSystem&)>& listener) {
    // Removes the first match only, so a listener added twice needs two removals.
    auto it = std::find(stoppedListeners_.begin(), stoppedListeners_.end(), listener);
    if (it == stoppedListeners_.end()) {
        return false;
    }
    stoppedListeners_.erase(it);
    return true;
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    // A switched-off system keeps nothing: it replays from scratch when switched on again.
    particles_.clear();
    state_ = State::Stopped;
    paused_ = false;
}

void ParticleSystem::Update() {
    // The settings' simulation speed is applied on top of either clock, inside Simulate.
    Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace eng
