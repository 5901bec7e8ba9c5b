#pragma once

// Wakes the sleeping bodies next to one that moved, changed or is going. Box2D wakes a
// sleeping body when an awake one starts touching it, but not when what it rests on is
// removed, reshaped, moved by hand or changes type: without this it would hang in the air.
// Internal to the physics sources.

#include <cstdint>
#include <vector>

#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/ContactTracker.h"

namespace eng {

class Rigidbody2D;

class SleepingNeighbours {
  public:
    SleepingNeighbours(b2World& world, ContactTracker& tracker)
        : world_(world), tracker_(tracker) {}

    // Wakes the sleeping bodies touching `from` (or within `extraMargin` more of it) that
    // Box2D would let collide with it; Box2D wakes their groups from there.
    void WakeAround(b2Body& from, float extraMargin = 0.0f);

  private:
    b2World& world_;
    ContactTracker& tracker_;
    std::uint64_t stamp_ = 0;
    std::vector<b2Fixture*> candidates_;
};

}  // namespace eng
