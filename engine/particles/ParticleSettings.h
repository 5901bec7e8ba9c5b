#pragma once

#include <random>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float low, float high) : min(low), max(high) {}
    template <typename Generator>
    float Pick(Generator& random) const {
        return min >= max ? min : std::uniform_real_distribution<float>(min, max)(random);
    }
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// Where particles live: beside the emitter (they follow it) or in the world (they stay
// where they were emitted).
enum class SimulationSpace { Local, World };

// What the system does to its object once it has fully stopped.
enum class ParticleStopAction { None, Disable, Destroy };

// How the system is set up, read each step (changes apply at once).
struct ParticleSettings {
    // Seconds of one emission cycle; a looping system starts the next right away.
    float duration = 1.0f;
    bool looping = true;
    // Plays whenever the component is enabled (pooled effects replay on reuse).
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.2f};
    // Size at the end of a particle's life, as a factor of its start size.
    float endSizeFactor = 1.0f;
    Color startColor = Color::White();
    // Colour a particle fades to over its life.
    Color endColor = Color::White();
    Vec3 gravity{};
    // Fraction of speed lost per second.
    float drag = 0.0f;
    // Particles a second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    // Particles start within this radius around the emitter.
    float shapeRadius = 0.0f;
    // Emission direction in degrees in the xy plane (90: up) and the spread around it.
    float direction = 90.0f;
    float spread = 360.0f;
    SimulationSpace simulationSpace = SimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
};

// One simulated point.
struct Particle {
    Vec3 position{};  // in the system's simulation space
    Vec3 velocity{};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.2f;
    float size = 0.2f;
    Color startColor = Color::White();
    Color color = Color::White();
};

}  // namespace eng
