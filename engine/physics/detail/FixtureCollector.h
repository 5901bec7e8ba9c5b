#pragma once

// A Box2D query callback that gathers every fixture whose box meets the query's, into a
// list its owner keeps (and reuses). Internal to the physics sources.

#include <vector>

#include "engine/physics/detail/Box2DBridge.h"

namespace eng {

class FixtureCollector : public b2QueryCallback {
  public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace eng
