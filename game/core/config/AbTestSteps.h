#pragma once

#include "game/core/config/Game.h"

namespace kyv {

// The local A/B tests' steps on the feature flags, one result step (the concluded outcome)
// and one update step (the player's group value v) per dated test. The A/B controller
// decides which of them apply to a player; they run after the presets.
class AbTestSteps {
  public:
    AbTestSteps() = delete;

    static void ResultAb20250724(Game& game);
    static void UpdateAb20250724(Game& game, int v);
    static void ResultAb20250730(Game& game);
    static void UpdateAb20250730(Game& game, int v);
    static void ResultAb20250806(Game& game);
    static void UpdateAb20250806(Game& game, int v);
    static void ResultAb20250814(Game& game);
    static void UpdateAb20250814(Game& game, int v);
    static void ResultAb20250419(Game& game);
    static void UpdateAb20250419(Game& game, int v);
};

}  // namespace kyv
