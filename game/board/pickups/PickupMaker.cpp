/*
 * Creates special items and selection markers, keeps track of the items in play and takes them
 * back. Make finds the kind, takes an object through Take, sets the item up and remembers it by
 * weak reference; Return forgets the item and passes its object to GiveBack. Take and GiveBack use
 * the Pools module when there is one and the scene otherwise. Spawn requests are passed on to the
 * actions given to SetSpawner and do nothing until those are set.
 */
#include "game/board/pickups/PickupMaker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/BoardEffectTemplates.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/pickups/PickupItem.h"
#include "game/board/pickups/PickupItemConfig.h"
#include "game/board/pickups/PickupTemplate.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

SpecialItemMaker::SpecialItemMaker(eng::Scene& scene, std::shared_ptr<SpecialItemConfig> config)
    : scene_(scene),
      config_(std::move(config)),
      itemPrefab_(kSpecialItemPrefab,
                  [art = std::make_shared<BoardEffectArt>()](
                      eng::Scene& where, eng::Transform* parent) -> eng::GameObject& {
                      // Runs when the template has to build a new object. The art is created once
                      // with the maker and captured by the builder, so the trails of its items
                      // share it.
                      eng::GameObject& object = BuildSpecialItem(where, parent);
                      if (auto* item = object.GetComponent<SpecialItem>();
                          item != nullptr && item->normalTrail != nullptr) {
                          AddFlightTrail(*item->normalTrail, *art);
                      }
                      return object;
                  }),
      markerPrefab_(kChoosingSpecialPrefab, BuildChoosingSpecialMarker) {}

void SpecialItemMaker::SetSpawner(FlySpawn fly, PlacedSpawn placed) {
    fly_ = std::move(fly);
    placed_ = std::move(placed);
}

IBoardSpecialItem* SpecialItemMaker::Make(const std::string& specialId, bool setSpawnPos) {
    std::shared_ptr<SpecialItemDataSO> data =
        config_ ? config_->GetSpecialData(specialId) : nullptr;
    // An id that matches no kind, or a maker without a config, ends here before an object is
    // taken.
    if (!data) {
        return nullptr;
    }
    eng::GameObject& object = Take(itemPrefab_, nullptr);
    auto* item = object.GetComponent<SpecialItem>();
    if (item == nullptr) {
        // The object is already taken at this point, so it has to go back before the failure is
        // reported.
        GiveBack(object);
        return nullptr;
    }
    item->SetBoard(this);
    item->Setup(std::move(data), specialId, setSpawnPos);
    // Items destroyed without passing through Return leave dead references; they are dropped here
    // so the list does not keep growing.
    std::erase_if(made_, [](const eng::WeakRef<SpecialItem>& ref) { return ref.Get() == nullptr; });
    made_.push_back(eng::WeakRef<SpecialItem>(item));
    return item;
}

void SpecialItemMaker::Return(IBoardSpecialItem& specialItem) {
    BaseItem& item = specialItem.Item();
    // The entry goes before the object does. A pooled object can stay alive, so its old reference
    // would still resolve and the item would be listed twice once Make took it again.
    std::erase_if(made_, [&item](const eng::WeakRef<SpecialItem>& ref) {
        return ref.Get() == nullptr || ref.Get() == &item;
    });
    GiveBack(item.gameObject());
}

void SpecialItemMaker::SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 from) {
    if (fly_) {
        fly_(specialId, from);
    }
}

void SpecialItemMaker::SpawnSpecialItem(const std::string& specialId, bool setSpawnPos) {
    if (placed_) {
        placed_(specialId, setSpawnPos);
    }
}

std::vector<SpecialItem*> SpecialItemMaker::SpecialItems() const {
    std::vector<SpecialItem*> items;
    for (const auto& ref : made_) {
        // An item that is alive but switched off, for example by its owner, is left out of the
        // result.
        if (SpecialItem* item = ref.Get(); item != nullptr && item->gameObject().activeSelf()) {
            items.push_back(item);
        }
    }
    return items;
}

void SpecialItemMaker::RemoveSpecialItem(SpecialItem& item) {
    // The board that listed the item takes it off its list and hands it back here.
    if (IItemBoardHost* host = item.boardHost()) {
        host->RemoveItem(item);
        return;
    }
    // Reached when no host lists the item, so nobody else would hand it back.
    Return(item);
}

eng::GameObject* SpecialItemMaker::TakeSpecialEffect(SpecialEffect effect, eng::Vec3 position,
                                                     eng::Transform* parent) {
    // Only the Choosing marker has a template of its own. The other effects are asked from
    // effects_, and a null result tells the caller that there is nothing to show.
    const eng::Prefab* prefab = &markerPrefab_;
    if (effect != SpecialEffect::Choosing) {
        prefab = effects_ ? effects_(effect) : nullptr;
        if (prefab == nullptr) {
            return nullptr;
        }
    }
    // A particle effect goes back to the pool by itself once its particles have ended.
    eng::GameObject& object = Take(*prefab, parent);
    object.transform().SetPosition(position);
    return &object;
}

void SpecialItemMaker::ReturnSpecialEffect(eng::GameObject& effect) {
    GiveBack(effect);
}

eng::GameObject& SpecialItemMaker::Take(const eng::Prefab& prefab, eng::Transform* parent) {
    // The module is looked up on each call, so the maker can be built before the pools exist.
    if (::Pools* pools = ModuleProvider::Get<::Pools>()) {
        return pools->Spawn(prefab, parent);
    }
    return eng::Instantiate(scene_, prefab, parent);
}

void SpecialItemMaker::GiveBack(eng::GameObject& object) {
    if (::Pools* pools = ModuleProvider::Get<::Pools>()) {
        pools->DeSpawn(object, false);
        return;
    }
    // Without a pool the object is switched off first, so it is out of play whenever the scene
    // carries out the destruction.
    object.SetActive(false);
    scene_.Destroy(object);
}

}  // namespace kyv
