#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Prefab.h"
#include "game/board/effects/BoardEffectArt.h"

namespace kyv {

// The names the board's effect templates are registered under (the board's template
// configuration names them).
inline constexpr const char* kMergeParticlePrefab = "MergeParticle";
inline constexpr const char* kSmokeParticlePrefab = "SmokeParticle";
inline constexpr const char* kMergeItemParticlePrefab = "MergeItemParticle";
inline constexpr const char* kMergeFullParticlePrefab = "MergeFullParticle";
inline constexpr const char* kBurnParticlePrefab = "BurnParticle";
inline constexpr const char* kBubbleExplodePrefab = "BubbleExplode";
inline constexpr const char* kMergeEnergyParticlePrefab = "MergeEnergyParticle";
inline constexpr const char* kMergeGemParticlePrefab = "MergeGemParticle";

// Sorting order of the effects: above the pieces, even a piece flying to its box.
inline constexpr int kBoardEffectOrder = 15;

// The board's pooled effects, each a particle system drawn with a picture of `art` that goes
// back to the pool once its particles have ended (EffectReturn): the burst at every merge
// push, the smoke puff, the sparkle of a merge below the top level, the finished sticker's
// burst (small copies of the sticker's picture, MergeFullParticle), the burn that follows a
// burning piece (FollowWorldSpaceObject; it stops emitting when the follow ends), the
// bubble burst and the merge bursts of energy and gem items.
std::vector<eng::Prefab> BoardEffectTemplates(
    std::shared_ptr<BoardEffectArt> art = std::make_shared<BoardEffectArt>());

// Gives `object` the sparkle trail a board object leaves behind while it flies in: a looping
// emitter in world space that runs while the object is shown.
void AddFlightTrail(eng::GameObject& object, BoardEffectArt& art);

}  // namespace kyv
