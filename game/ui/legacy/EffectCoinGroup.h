#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// The older coin fly: coins burst around `coinMoveFromT` and fly, one after another, to
// `coinMoveToT`. The coins are made from `coinPrefab` under `coinParent` on demand and reused.
// A new fly kills the running one; the gold is added through `actionAddGold` as the first
// coin lands, and "SAVE_DATA" is raised through the controller host when the fly ends.
class EffectCoinGroup : public KyvBaseBehaviour, public IGroup {
  public:
    // Seconds between the starts of two coins' flights.
    static constexpr float kCoinStagger = 0.02f;
    // Share of `timeFly` the burst takes.
    static constexpr float kSpreadShare = 0.3f;

    eng::Prefab coinPrefab = GeneratedCoin();
    // Where new coins are made: the coin template's own parent.
    eng::WeakRef<eng::Transform> coinParent;
    float spawnRadius = 0.8f;
    float timeFly = 0.5f;
    eng::WeakRef<eng::Transform> coinMoveFromT;
    eng::WeakRef<eng::Transform> coinMoveToT;
    std::function<void(int)> actionAddGold;

    void LocateGroup() override;
    // Flies exactly `coinNumber` coins (none for a negative number) and adds `addNumber`.
    void ShowEffect(int addNumber, int coinNumber);
    void ShowTest();

    // The coins made so far, in the order they fly.
    std::vector<eng::GameObject*> Coins() const;
    // "EffectCoin" followed by the identifier of its object.
    std::string TweenId() const;
    // A coin template drawn from generated art: a gold coin sprite.
    static eng::Prefab GeneratedCoin();

  protected:
    void OnDestroy() override;

  private:
    std::vector<eng::WeakRef<eng::GameObject>> m_ListCoin;
    eng::Sequence sequence_;
};

}  // namespace KYV
