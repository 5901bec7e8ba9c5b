#pragma once

// Lets part of a pile rest while the rest still moves. Box2D wakes a sleeping body as soon as
// an awake one touches it, so a pile that keeps receiving pieces sleeps all at once or not at
// all. A body that has rested is frozen instead: Box2D holds it as a static body, which no
// island crosses, while its Rigidbody2D still reports its own type and simply sleeps. Frozen
// bodies are thawed when something can move them: a hard hit (which then passes on its
// momentum as two free bodies would share it), the body under them moving away or sliding,
// anything the game does to them, and any change to what they touch (a body removed, moved
// or reshaped next to them thaws its frozen neighbours and what rests on those in turn).
// Internal to the physics sources.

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
        // Its frozen neighbours, then from those on only what rests on them, and so on up.
        RestingOn,
        // Every frozen body joined to it through touching frozen bodies.
        Connected,
    };

    PileFreezer(b2World& world, ContactTracker& tracker) : world_(world), tracker_(tracker) {}

    void Configure(const SettleSettings2D& settings);
    int frozenCount() const { return frozenCount_; }

    void Freeze(Rigidbody2D& body);
    // Back to a dynamic, awake body (nothing else thaws with it).
    void Thaw(Rigidbody2D& body);
    // The body is leaving the world while frozen.
    void Forget(Rigidbody2D& body);
    // Thaws the frozen bodies around `from` (within `extraMargin` more than touching).
    void ThawAround(b2Body& from, Reach reach, float extraMargin = 0.0f);

    // After Box2D's step, while nothing else has run: thaws what was hit hard or lost its
    // support during it.
    void AfterStep();

    void PreSolve(b2Contact& contact) override;
    void PostSolve(b2Contact& contact, const b2ContactImpulse& impulse) override;
    void TouchEnded(b2Contact& contact) override;

  private:
    struct Neighbour {
        Rigidbody2D* body;
        // From the body searched around towards the neighbour.
        b2Vec2 direction;
    };
    struct Hit {
        b2Contact* contact;
        Rigidbody2D* frozen;
        b2Body* mover;
        bool frozenIsA;
        // What the frozen body took during the step, and where.
        b2Vec2 impulse{0.0f, 0.0f};
        b2Vec2 point{0.0f, 0.0f};
    };

    static Rigidbody2D* FrozenOf(b2Body* body);
    // A frozen body or one Box2D has put to sleep: what a change next to it must wake.
    static Rigidbody2D* RestingOf(b2Body* body);
    // The frozen bodies touching `body` that Box2D would let collide with it.
    void FindFrozenNeighbours(b2Body& body, float margin);
    void QueueThaw(Rigidbody2D& body);
    b2Vec2 Up() const;

    b2World& world_;
    ContactTracker& tracker_;
    float thawSpeed_ = 1.0f;
    float supportSpeed_ = 0.3f;
    int frozenCount_ = 0;
    std::uint64_t stamp_ = 0;
    std::vector<Neighbour> neighbours_;
    std::vector<b2Fixture*> candidates_;
    std::vector<b2Body*> stack_;
    std::vector<Rigidbody2D*> pending_;
    std::vector<Hit> hits_;
};

}  // namespace eng
