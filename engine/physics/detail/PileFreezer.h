#pragma once

// Lets part of a pile rest while the rest still moves. Box2D wakes a sleeping body as soon as
// an awake one touches it, so a pile that keeps receiving pieces sleeps all at once or not at
// all. A body that has rested is frozen instead: Box2D holds it as a static body, which no
// group of awake bodies reaches across, while its Rigidbody2D still reports its own type and
// simply sleeps. A frozen body thaws when something can move it: a hard hit, the body under
// it moving away or sliding from under it, anything the game does to it, and any change to
// what it touches (a body removed, moved, reshaped or changing type next to it). Internal to
// the physics sources.

#include <cstdint>
#include <vector>

#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/ContactTracker.h"

namespace eng {

class Rigidbody2D;
struct SettleSettings2D;

class PileFreezer : public ContactSolveObserver {
  public:
    // How far a thaw spreads from the body that changed.
    enum class Reach {
        // Its frozen neighbours; what rests on them follows once they move from under it.
        Touching,
        // Every frozen body joined to it through touching frozen bodies.
        Connected,
    };

    PileFreezer(b2World& world, ContactTracker& tracker) : world_(world), tracker_(tracker) {}

    void Configure(const SettleSettings2D& settings);
    int frozenCount() const { return frozenCount_; }
    // The body's Rigidbody2D while the world holds it frozen.
    static Rigidbody2D* FrozenOf(const b2Body* body);

    void Freeze(Rigidbody2D& body);
    // Back to a dynamic, awake body (nothing else thaws with it).
    void Thaw(Rigidbody2D& body);
    // The body is leaving the world while frozen.
    void Forget(Rigidbody2D& body);
    // Thaws the frozen bodies around `from` (within `extraMargin` more than touching) and
    // wakes the ones Box2D has put to sleep there.
    void ThawAround(b2Body& from, Reach reach, float extraMargin = 0.0f);

    // After Box2D's step, while nothing else has run: thaws what was hit hard or lost its
    // support during it.
    void AfterStep();

    void PreSolve(b2Contact& contact) override;
    void TouchEnded(b2Contact& contact) override;

  private:
    // A frozen body or one Box2D has put to sleep: what a change next to it must wake.
    static Rigidbody2D* RestingOf(b2Body* body);
    // The resting bodies touching `body` that Box2D would let collide with it.
    void FindRestingNeighbours(b2Body& body, float margin);
    void QueueThaw(Rigidbody2D& body);
    b2Vec2 Up() const;

    b2World& world_;
    ContactTracker& tracker_;
    float thawSpeed_ = 2.0f;
    float supportSpeed_ = 0.3f;
    int frozenCount_ = 0;
    std::uint64_t stamp_ = 0;
    std::vector<Rigidbody2D*> neighbours_;
    std::vector<b2Fixture*> candidates_;
    std::vector<b2Body*> stack_;
    std::vector<Rigidbody2D*> pending_;
    // Hard hits of this step: the frozen body and what the blow gives it once it thaws.
    struct Hit {
        Rigidbody2D* frozen;
        b2Body* mover;
        b2Vec2 impulse;
        b2Vec2 point;
    };
    std::vector<Hit> hits_;
};

}  // namespace eng
