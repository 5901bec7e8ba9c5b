/*
 * Builds the headless world the special-item tests run in. SetUp first installs the player data,
 * then makes the application and its modules, and last the controller, which talks to a recording
 * board instead of a real one. Tests call MakeItem to put a fully wired item on that board, act on
 * it, move time with PlaySeconds, and then read what the board, wallet and advertisement service
 * recorded. The clock, data source, pool and event dispatcher are reached through static calls, so
 * the destructor resets state once the application is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/board/pickups/PickupController.h"
#include "game/board/pickups/PickupItem.h"
#include "game/board/pickups/PickupItemConfig.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/registry/Pool.h"
#include "game/core/time/TimeModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/shop/ads/AdsModule.h"
#include "tests/game/services/AdsHubScene.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TestCheatMenu.h"

namespace kyv::test {

// The board as special items and their controller see it: spawns, removals and effects
// recorded; a spawn makes a real item when the test asks for it.
class RecordingSpecialBoard : public ISpecialItemBoard {
  public:
    // One recorded spawn request; no item is created for it.
    struct Spawn {
        std::string id;
        std::optional<eng::Vec3> from;  // none: placed on the drop line
    };

    explicit RecordingSpecialBoard(eng::Scene& scene) : scene_(scene) {}

    // Spawns, removed, effects and returned only grow, in call order, so tests can compare whole
    // histories. Only items shrinks, when an item is removed.
    std::vector<Spawn> spawns;
    std::vector<SpecialItem*> items;
    std::vector<SpecialItem*> removed;
    std::vector<SpecialEffect> effects;
    std::vector<eng::GameObject*> returned;

    void SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 from) override {
        spawns.push_back({specialId, from});
    }
    void SpawnSpecialItem(const std::string& specialId, bool /*setSpawnPos*/) override {
        // An empty `from` keeps a drop-line spawn apart from a fly spawn that starts at the
        // origin.
        spawns.push_back({specialId, std::nullopt});
    }
    // Returns a copy, so a caller may remove items from the board while it walks the list.
    std::vector<SpecialItem*> SpecialItems() const override { return items; }
    // The item is switched off and not destroyed, so the pointer kept in `removed` can still be
    // compared and read after the removal.
    void RemoveSpecialItem(SpecialItem& item) override {
        removed.push_back(&item);
        std::erase(items, &item);
        item.gameObject().SetActive(false);
    }
    // Makes a fresh object on each call, with no pooling. The record is written first, so the
    // effect counts as taken even after it has been returned.
    eng::GameObject* TakeSpecialEffect(SpecialEffect effect, eng::Vec3 position,
                                       eng::Transform* parent) override {
        effects.push_back(effect);
        eng::GameObject& object = scene_.CreateGameObject("effect");
        object.transform().SetPosition(position);
        if (parent != nullptr) {
            object.transform().SetParent(parent);
        }
        // The choosing marker has to follow its item, so it alone gets the follow component; other
        // effects stay plain objects.
        if (effect == SpecialEffect::Choosing) {
            object.AddComponent<FollowWorldSpaceObject>();
        }
        return &object;
    }
    void ReturnSpecialEffect(eng::GameObject& effect) override {
        returned.push_back(&effect);
        effect.SetActive(false);
    }
    // Counts how often an effect was taken, not how many are showing: returning one doesn't lower
    // the number.
    int Count(SpecialEffect effect) const {
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

  private:
    eng::Scene& scene_;
};

// Stands for the drag component the template carries.
class FakeDragHandler : public eng::Component {};

// A kind with five levels whose values all differ:
// reward (n+1)*2, pop price (n+1)*10, pop payout (n+1)*20 or (n+1)*15 with fewer gifts.
// Wave sizes 1, 2, 3 from 0, 50 and 100 points (80 and 160 with fewer gifts); bubble levels
// 3, 2, 1 from balances 0, 30 and 100.
inline std::shared_ptr<SpecialItemDataSO> MakeKind(const std::string& id, CurrencyTypes currency,
                                                   CurrencyTypes popType) {
    // Levels are stored from 0 while item ids count from 1. For "energy_bubble_3", n is 2, which
    // gives reward 6, pop price 30 and pop payout 60, or 45 with fewer gifts.
    auto kind = std::make_shared<SpecialItemDataSO>();
    kind->id = id;
    kind->currencyType = currency;
    kind->popRequireType = popType;
    for (int n = 0; n < 5; ++n) {
        SpecialLevel level;
        level.reward = (n + 1) * 2;
        level.popRequire = (n + 1) * 10;
        level.popReward = (n + 1) * 20;
        level.popRewardV2 = (n + 1) * 15;
        kind->specialLevelList.push_back(level);
    }
    // Each spawn entry reads points, points with fewer gifts, wave size; each bubble entry reads
    // balance, level. So 50 points give a wave of 2, and a balance of 30 gives level 2.
    kind->spawnConfigList = {{0, 0, 1}, {50, 80, 2}, {100, 160, 3}};
    kind->bubbleSpawnConfigList = {{0, 3}, {30, 2}, {100, 1}};
    kind->Init();
    return kind;
}

// A headless scene with physics, the time service, the wallet, the advertisement stand-in,
// the cheat catalogue stand-in, the feature flags and the player data, on a frozen clock;
// the special-item controller over a recording board, and two kinds "energy" and "gem".
class SpecialItemsTest : public ProcessStateTest {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Frozen before SetUp runs, so modules and items that read the local time while being set up
    // all see the same moment.
    SpecialItemsTest() { eng::Clock::FreezeLocal({2024, 5, 10, 12, 0, 0}); }
    ~SpecialItemsTest() override {
        // The application goes first: its scene's components may still use the process-wide state
        // and the board while they are torn down.
        app_.reset();
        ResetAll();
        eng::Clock::Unfreeze();
    }

    void SetUp() override {
        ProcessStateTest::SetUp();
        // The data source and the pooled records are in place before any module is created, so a
        // module that reads them during Init finds this test's objects.
        ModuleDataSource::Set(data_);
        Pool::Set<Game>(game);
        Pool::Set<PlayerSecret>(player);
        app_ = std::make_unique<eng::Application>();
        app_->scene().AddSystem<eng::PhysicsWorld2D>();
        board = std::make_unique<RecordingSpecialBoard>(app_->scene());
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        // The scripted advertisement service joins the scene before AdsModule is initialised.
        adService_ = KYV::test::AdsHubScene::Add(app_->scene(), hubFolder.Path()).ads;
        ads_ = &Make<AdsModule>(AdsModule::kTypeName);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        cheats_ = std::make_unique<TestCheatMenu>(app_->scene());
        // The config and the controller share the same two kind objects, so a test that edits
        // `energy` changes what both of them see.
        config->specialItemDataList = {energy, gem};
        config->energyItemDataSO = energy;
        config->gemItemDataSO = gem;
        eng::GameObject& host = app_->scene().CreateGameObject("SpecialItemController");
        controller_ = &host.AddComponent<SpecialItemController>();
        controller_->specialItemSpawnConfig = std::make_shared<SpecialItemSpawnConfigSO>();
        controller_->energyItemData = energy;
        controller_->gemItemData = gem;
        // The board is handed over before the first frame, so the controller's frame callbacks
        // never run without it.
        controller_->SetBoard(board.get());
        app_->RunFrame(kFrame);
    }

    // Adds a module to its own object and initialises it at once, under the name it is registered
    // by. The returned reference lasts as long as the scene.
    template <typename T>
    T& Make(const char* name) {
        eng::GameObject& object = app_->scene().CreateGameObject(name);
        T& module = object.AddComponent<T>();
        auto moduleConfig = std::make_shared<BaseModuleConfig>();
        moduleConfig->moduleName = name;
        module.Init(moduleConfig);
        return module;
    }

    // A special item as its template builds it: the picture on a child, a body and collider,
    // the bubble's collider and payout label on children, set up from `id` and put down.
    SpecialItem& MakeItem(const std::string& id, eng::Vec2 at = {}) {
        eng::Scene& scene = app_->scene();
        eng::GameObject& object = scene.CreateGameObject("special");
        scene.CreateGameObject("visual", &object.transform()).AddComponent<eng::SpriteRenderer>();
        object.AddComponent<eng::Rigidbody2D>();
        object.AddComponent<eng::CircleCollider2D>();
        eng::GameObject& bubble = scene.CreateGameObject("bubble", &object.transform());
        auto& bubbleCollider = bubble.AddComponent<eng::CircleCollider2D>();
        eng::GameObject& label = scene.CreateGameObject("earn", &object.transform());
        auto& earn = label.AddComponent<eng::TextMesh>();
        eng::GameObject& drag = scene.CreateGameObject("drag", &object.transform());
        // The item is added after its body and colliders, and its child references and board are
        // assigned before Setup, which may use them.
        SpecialItem& item = object.AddComponent<SpecialItem>();
        item.bubbleCollider = &bubbleCollider;
        item.bubbleEarnTxt = &earn;
        item.itemDragHandle = &drag.AddComponent<FakeDragHandler>();
        item.SetBoard(board.get());
        object.transform().SetPosition({at.x, at.y, 0.0f});
        item.Setup(config->GetSpecialData(id), id, false);
        // Listed only after Setup. Items made here don't appear in `spawns`, which holds just the
        // requests made through the board.
        board->items.push_back(&item);
        return item;
    }

    // Whole seconds of play: the clock and the time service move together.
    void PlaySeconds(int count) {
        // The clock jumps a whole second, then three frames of a third follow. Their float sum
        // could land just short of a second, so a 1 ms frame carries timers over the edge. Five
        // seconds of play thus run 5.005 s of frames, while the clock moves exactly 5 s.
        for (int i = 0; i < count; ++i) {
            eng::Clock::Advance(eng::kTicksPerSecond);
            app_->RunFrames(3, 1.0f / 3.0f);
            app_->RunFrames(1, 0.001f);
        }
    }

    // Goes through the shared dispatcher, so it reaches whatever listens for the event, as a real
    // merge would.
    void RaiseMerge(eng::Vec3 at) {
        EventDispatcher::RaiseEvent(EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                    EventList::SpawnSpecialItem::ItemPositionData(at));
    }

    eng::Application& app() { return *app_; }

    // Held here as well as in the pool, so a test can change flags or read counters directly.
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<PlayerSecret> player = std::make_shared<PlayerSecret>();
    std::shared_ptr<SpecialItemDataSO> energy =
        MakeKind("energy", CurrencyTypes::Energy, CurrencyTypes::Gem);
    std::shared_ptr<SpecialItemDataSO> gem =
        MakeKind("gem", CurrencyTypes::Gem, CurrencyTypes::Gem);
    std::shared_ptr<SpecialItemConfig> config = std::make_shared<SpecialItemConfig>();
    std::unique_ptr<RecordingSpecialBoard> board;
    TimeModule* time_ = nullptr;
    eng::test::TempFolder hubFolder{"mj-pickups-hub"};
    std::shared_ptr<KYV::test::ScriptedAdsService> adService_;
    AdsModule* ads_ = nullptr;
    CurrencyModule* wallet_ = nullptr;
    std::unique_ptr<TestCheatMenu> cheats_;
    SpecialItemController* controller_ = nullptr;

  private:
    std::shared_ptr<InMemoryModuleDataSource> data_ = std::make_shared<InMemoryModuleDataSource>();
    // Declared last, so even without the explicit reset it would be destroyed before the board and
    // data its components point to.
    std::unique_ptr<eng::Application> app_;
};

}  // namespace kyv::test
