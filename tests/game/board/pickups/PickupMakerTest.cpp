#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "game/board/effects/BoardEffectTemplates.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/level/LevelController.h"
#include "game/board/pickups/PickupMaker.h"

namespace kyv::test {
namespace {

// The level controller as the maker's items see it: a removal takes the item off its list
// and hands it back to the maker, as the level controller does.
class ListingBoard : public IItemBoardHost {
  public:
    SpecialItemMaker* maker = nullptr;
    std::vector<BaseItem*> removed;

    void RemoveItem(BaseItem& item) override {
        removed.push_back(&item);
        if (auto* special = dynamic_cast<SpecialItem*>(&item)) {
            maker->Return(*special);
        }
    }
    void AddBackToTheme(const std::string&, const std::string&, int) override {}
    IThemeBoxTarget* GetThemeBox(const std::string&) override { return nullptr; }
    eng::GameObject* TakeEffect(BoardEffect, eng::Vec3, eng::Transform*) override {
        return nullptr;
    }
};

using SpecialItemMakerTest = SpecialItemsTest;

TEST_F(SpecialItemMakerTest, MakesItemsOfTheKnownKindsAndTakesThemBackThroughTheBoard) {
    SpecialItemMaker maker(app().scene(), config);
    ListingBoard level;
    level.maker = &maker;
    EXPECT_EQ(maker.Make("coin_1", false), nullptr);

    IBoardSpecialItem* made = maker.Make("energy_bubble_2", false);
    ASSERT_NE(made, nullptr);
    auto* bubble = dynamic_cast<SpecialItem*>(&made->Item());
    ASSERT_NE(bubble, nullptr);
    bubble->SetBoardHost(&level);
    EXPECT_EQ(bubble->CurrentState(), SpecialItemState::Bubble);
    EXPECT_EQ(made->ToStateData().specialItem, "energy_bubble_2");
    EXPECT_EQ(maker.SpecialItems(), (std::vector<SpecialItem*>{bubble}));

    bubble->ClaimPopBubble();
    EXPECT_EQ(level.removed, (std::vector<BaseItem*>{bubble}));
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_TRUE(maker.SpecialItems().empty());
    EXPECT_TRUE(time_->Countdowns().empty());

    // The pool gives the object out again for the next item, set up anew.
    IBoardSpecialItem* again = maker.Make("gem_3", false);
    ASSERT_NE(again, nullptr);
    auto* gemItem = dynamic_cast<SpecialItem*>(&again->Item());
    EXPECT_EQ(gemItem->CurrentState(), SpecialItemState::Normal);
    EXPECT_EQ(gemItem->ItemLevel(), 2);
}

TEST_F(SpecialItemMakerTest, SpawnsGoToTheLevelControllersActionsAndTheMarkerFollows) {
    SpecialItemMaker maker(app().scene(), config);
    std::vector<std::string> flown;
    std::vector<std::string> placed;
    maker.SetSpawner([&flown](const std::string& id, eng::Vec3) { flown.push_back(id); },
                     [&placed](const std::string& id, bool) { placed.push_back(id); });
    controller_->SetBoard(&maker);
    player->normalWaveCount = 14;
    RaiseMerge({});
    EXPECT_EQ(flown, (std::vector<std::string>{"energy_1"}));
    EXPECT_TRUE(cheats_->Run("Set normal wave count", 14));
    EXPECT_EQ(placed, (std::vector<std::string>{"energy_1"}));

    eng::GameObject* marker = maker.TakeSpecialEffect(SpecialEffect::Choosing, {1, 2, 0}, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->GetComponent<FollowWorldSpaceObject>(), nullptr);
    maker.ReturnSpecialEffect(*marker);
    EXPECT_FALSE(marker->activeSelf());
}

// The merge bursts and the bubble burst come from the board's templates, appear where asked
// and end by themselves; without templates the maker skips them and the marker still comes.
TEST_F(SpecialItemMakerTest, ParticleEffectsComeFromTheBoardTemplatesAndEndByThemselves) {
    SpecialItemMaker maker(app().scene(), config);
    EXPECT_EQ(maker.TakeSpecialEffect(SpecialEffect::BubbleExplode, {}, nullptr), nullptr);
    eng::PrefabLibrary library;
    for (eng::Prefab& prefab : BoardEffectTemplates()) {
        library.Add(std::move(prefab));
    }
    maker.SetEffectTemplates([&library](SpecialEffect effect) -> const eng::Prefab* {
        switch (effect) {
            case SpecialEffect::MergeEnergy:
                return library.Find(kMergeEnergyParticlePrefab);
            case SpecialEffect::MergeGem:
                return library.Find(kMergeGemParticlePrefab);
            case SpecialEffect::BubbleExplode:
                return library.Find(kBubbleExplodePrefab);
            case SpecialEffect::Choosing:
                return nullptr;
        }
        return nullptr;
    });
    for (SpecialEffect effect :
         {SpecialEffect::MergeEnergy, SpecialEffect::MergeGem, SpecialEffect::BubbleExplode}) {
        eng::GameObject* burst = maker.TakeSpecialEffect(effect, {1, 2, 0}, nullptr);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->transform().position(), (eng::Vec3{1, 2, 0}));
        auto* particles = burst->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        app().RunFrames(2, 1.0f / 60.0f);
        EXPECT_GT(particles->particleCount(), 0);
        // Without a pool here, an ended effect is destroyed.
        const eng::WeakRef<eng::GameObject> alive(burst);
        app().RunFrames(180, 1.0f / 60.0f);
        EXPECT_EQ(alive.Get(), nullptr) << "it ended once its particles had";
    }
    EXPECT_NE(maker.TakeSpecialEffect(SpecialEffect::Choosing, {}, nullptr), nullptr);
}

// The real level controller over the maker: a wave flies in and is listed, saved by its id
// and, once collected, taken off the list and back to the pool.
TEST_F(SpecialItemMakerTest, TheLevelControllerListsSavesAndRemovesItemsThroughTheMaker) {
    auto& level = app().scene().CreateGameObject("LevelController").AddComponent<LevelController>();
    auto maker = std::make_shared<SpecialItemMaker>(app().scene(), config);
    level.specialItemConfig = maker;
    maker->SetSpawner(
        [&level](const std::string& id, eng::Vec3 from) { level.SpawnFlySpecialItem(id, from); },
        [&level](const std::string& id, bool setSpawnPos) {
            level.SpawnSpecialItem(id, setSpawnPos);
        });
    controller_->SetBoard(maker.get());

    player->normalWaveCount = 14;
    RaiseMerge({2, 3, 0});
    ASSERT_EQ(level.SpecialItems().size(), 1u);
    EXPECT_EQ(level.SpecialItems()[0]->ToStateData().specialItem, "energy_1");
    auto* item = dynamic_cast<SpecialItem*>(&level.SpecialItems()[0]->Item());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->boardHost(), &level);
    // The flying gift leaves its sparkle trail, which goes when it lands.
    ASSERT_NE(item->normalTrail, nullptr);
    EXPECT_TRUE(item->normalTrail->activeInHierarchy());
    EXPECT_NE(item->normalTrail->GetComponent<eng::ParticleSystem>(), nullptr);
    app().RunFrames(180, kFrame);  // the flight to the drop line
    EXPECT_FALSE(item->normalTrail->activeInHierarchy());
    // A bubble flies in without one.
    level.SpawnFlySpecialItem("energy_bubble_2", {1, 1, 0});
    ASSERT_EQ(level.SpecialItems().size(), 2u);
    auto* bubble = dynamic_cast<SpecialItem*>(&level.SpecialItems()[1]->Item());
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->normalTrail->activeInHierarchy());
    level.RemoveSpecialItem(*level.SpecialItems()[1]);

    item->ClaimItem();
    EXPECT_TRUE(level.SpecialItems().empty());
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Energy), 2);
}

}  // namespace
}  // namespace kyv::test
