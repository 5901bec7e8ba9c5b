#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "game/board/level/IBoardPickup.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/board/pickups/PickupItem.h"

namespace eng {
class Scene;
}  // namespace eng

namespace kyv {

class SpecialItemConfig;

// Makes the board's special items from their kinds and templates and gives them back to the
// object pool (the level controller's special-item maker), and is the board the items and
// their controller see: spawning goes to the level controller through the two actions it is
// given, removal through the item's board host (the level controller), which hands the item
// back here; the selection marker comes from its own template.
class SpecialItemMaker : public ISpecialItemMaker, public ISpecialItemBoard {
  public:
    using FlySpawn = std::function<void(const std::string& specialId, eng::Vec3 from)>;
    using PlacedSpawn = std::function<void(const std::string& specialId, bool setSpawnPos)>;
    // The template of a particle effect (merge bursts, bubble burst), or nothing.
    using EffectTemplates = std::function<const eng::Prefab*(SpecialEffect)>;

    SpecialItemMaker(eng::Scene& scene, std::shared_ptr<SpecialItemConfig> config);

    // The level controller's SpawnFlySpecialItem and SpawnSpecialItem.
    void SetSpawner(FlySpawn fly, PlacedSpawn placed);
    // Where the particle effects come from; without it they are skipped.
    void SetEffectTemplates(EffectTemplates templates) { effects_ = std::move(templates); }

    // ISpecialItemMaker.
    IBoardSpecialItem* Make(const std::string& specialId, bool setSpawnPos) override;
    void Return(IBoardSpecialItem& specialItem) override;

    // ISpecialItemBoard.
    void SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 from) override;
    void SpawnSpecialItem(const std::string& specialId, bool setSpawnPos) override;
    std::vector<SpecialItem*> SpecialItems() const override;
    void RemoveSpecialItem(SpecialItem& item) override;
    eng::GameObject* TakeSpecialEffect(SpecialEffect effect, eng::Vec3 position,
                                       eng::Transform* parent) override;
    void ReturnSpecialEffect(eng::GameObject& effect) override;

  private:
    eng::GameObject& Take(const eng::Prefab& prefab, eng::Transform* parent);
    void GiveBack(eng::GameObject& object);

    eng::Scene& scene_;
    std::shared_ptr<SpecialItemConfig> config_;
    eng::Prefab itemPrefab_;
    eng::Prefab markerPrefab_;
    FlySpawn fly_;
    PlacedSpawn placed_;
    EffectTemplates effects_;
    std::vector<eng::WeakRef<SpecialItem>> made_;
};

}  // namespace kyv
