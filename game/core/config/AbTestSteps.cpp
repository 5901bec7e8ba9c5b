/*
 * Switches feature flags on a Game by plain assignment, so when two steps write the same flag the
 * one run last wins. The update steps that write flags turn them on for a group value of 1 and off
 * for any other value.
 */
#include "game/core/config/AbTestSteps.h"

namespace kyv {

// Writes spawnDataV2 alone; enableLootBox keeps whatever earlier steps gave it.
void AbTestSteps::ResultAb20250724(Game& game) {
    game.spawnDataV2 = false;
}

void AbTestSteps::UpdateAb20250724(Game& game, int v) {
    game.spawnDataV2 = v == 1;
    game.enableLootBox = v == 1;
}

void AbTestSteps::ResultAb20250730(Game& game) {
    game.themeOrderV2 = false;
}

void AbTestSteps::UpdateAb20250730(Game& game, int v) {
    game.enableLootBox = v == 1;
    game.themeOrderV2 = v == 1;
}

void AbTestSteps::ResultAb20250806(Game& game) {
    game.enableLootBox = true;
    game.enableRewardAdsSticker = true;
}

void AbTestSteps::UpdateAb20250806(Game& game, int v) {
    game.enableLootBox = v == 1;
    game.enableRewardAdsSticker = v == 1;
}

void AbTestSteps::ResultAb20250814(Game& /*game*/) {}

void AbTestSteps::UpdateAb20250814(Game& /*game*/, int /*v*/) {}

void AbTestSteps::ResultAb20250419(Game& /*game*/) {}

void AbTestSteps::UpdateAb20250419(Game& /*game*/, int /*v*/) {}

}  // namespace kyv
