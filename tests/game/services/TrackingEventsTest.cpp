#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/config/Game.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/TrackingEvents.h"
#include "tests/support/ProcessStateTest.h"

namespace KYV::test {
namespace {

class FakeBoard : public eng::Component, public IBoardTrackingState {
  public:
    bool won = false;
    std::string newest;
    bool IsWin() const override { return won; }
    const std::string* GetNewestUnlockedThemeId() const override {
        // Null stands for a board that has unlocked nothing. Otherwise the pointer refers to the
        // member itself, so it follows later changes of `newest`.
        return newest.empty() ? nullptr : &newest;
    }
};

class FakeWallet : public kyv::BaseModule, public ITrackingWallet {
  public:
    int GetCurrency(kyv::CurrencyTypes type) const override {
        // Gem has its own amount and every other currency shares the second, so an event that
        // mixes the two up shows the wrong number.
        return type == kyv::CurrencyTypes::Gem ? 40 : 7;
    }
    int GetBurnedCurrency(kyv::CurrencyTypes type) const override {
        return type == kyv::CurrencyTypes::Gem ? 5 : 3;
    }
};

class FakeLevels : public kyv::BaseModule, public ILevelTypeSource {
  public:
    // The border lies between levels 2 and 3, and the fixture's player is on level 3, which makes
    // the expected type "hard".
    std::string LevelTypeName(int level) const override { return level > 2 ? "hard" : "normal"; }
};

// Keeps the order in which the parameters are stored, since the tests compare sequences and not
// sets.
std::vector<std::string> Keys(const AnalyticEventData& event) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.param) {
        keys.push_back(key);
    }
    return keys;
}

// The typed events read the player data, the board, the wallet and the level table at the
// moment they are pushed.
class TrackingEventsTest : public kyv::test::ProcessStateTest {
  protected:
    // The base class sets up first, and every source is registered before a test builds an event,
    // because the events look them up when their data is collected.
    void SetUp() override {
        ProcessStateTest::SetUp();
        player = std::make_shared<kyv::PlayerSecret>();
        // The three numbers differ from one another, so a parameter filled from the wrong field is
        // noticed.
        player->levelTracking = 3;
        player->decoratedCollectionCount = 2;
        player->unlockedCollection = 4;
        kyv::Pool::Set(player);
        // The scene owns the component; `board` is a borrowed pointer through which the tests
        // change the state that events will see.
        board = &app.scene().CreateGameObject("Board").AddComponent<FakeBoard>();
        kyv::Pool::Set(typeid(FakeBoard), board);
        auto& modules = app.scene().CreateGameObject("Modules");
        kyv::ModuleProvider::Register(typeid(FakeWallet), &modules.AddComponent<FakeWallet>());
        kyv::ModuleProvider::Register(typeid(FakeLevels), &modules.AddComponent<FakeLevels>());
    }

    eng::Application app;
    std::shared_ptr<kyv::PlayerSecret> player;
    FakeBoard* board = nullptr;
};

TEST_F(TrackingEventsTest, ParametersRunFromTheBaseClassesKeysToTheEventsOwn) {
    struct Case {
        std::string name;
        AnalyticEventData event;
        std::vector<std::string> keys;
    };
    // The keys that the wider events share. They come first, in this order, before the keys an
    // event adds itself.
    const std::vector<std::string> userState = {
        "collection", "gem",           "energy", "completed_collection",
        "burned_gem", "burned_energy", "no_ads"};
    // Starts from a copy of the shared keys, so the cases do not affect one another. For earn_gem
    // it gives the seven shared keys, then "earned_gem" and "position".
    auto with = [&userState](std::vector<std::string> own) {
        std::vector<std::string> keys = userState;
        keys.insert(keys.end(), own.begin(), own.end());
        return keys;
    };
    // Every event is converted while this array is built, so all the cases see the state left by
    // SetUp.
    const Case cases[] = {
        {"game_over",
         AnalyticEventData::Of(TrackingEvent::GameOver()),
         {"level", "time", "session_count", "result"}},
        {"completed_collection",
         AnalyticEventData::Of(TrackingEvent::CompleteCollection(5, "pets")),
         with({"unlocked_collection", "order_id", "collection_id"})},
        {"click_btn",
         AnalyticEventData::Of(kyv::ClickButton("None_helper")),
         {"level", "level_type", "position"}},
        {"earn_gem", AnalyticEventData::Of(TrackingEvent::EarnGem(20, "decor")),
         with({"earned_gem", "position"})},
        {"play_level_detail",
         AnalyticEventData::Of(kyv::PlayLevelDetail(true)),
         {"level", "level_type", "time", "result"}},
        {"refill_energy",
         AnalyticEventData::Of(kyv::RefillEnergy("gem", 2)),
         {"level", "level_type", "currency", "fill_count"}},
        {"purchase_iap", AnalyticEventData::Of(kyv::BuyIAPPackage("pack", "shop", true, "new")),
         with({"iap_pack", "position", "buy_result", "user_type"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.event.eventName, c.name);
        EXPECT_FLOAT_EQ(c.event.value, 1.0f);
        // Comparing whole vectors fails on a missing key, an extra key or a changed order.
        EXPECT_EQ(Keys(c.event), c.keys);
    }
}

TEST_F(TrackingEventsTest, ValuesAreTheLiveStateWhenTheEventIsRead) {
    // Built once and converted twice below: what it was constructed with stays, the rest is read
    // anew.
    const TrackingEvent::CompleteCollection complete(5, "pets");
    AnalyticEventData first = AnalyticEventData::Of(complete);
    EXPECT_EQ(std::get<std::string>(*first.Find("collection")), "null") << "no box on the board";
    // std::get throws when the variant holds another type, so these lines check the type of each
    // parameter as well as its value.
    EXPECT_EQ(std::get<int>(*first.Find("gem")), 40);
    EXPECT_EQ(std::get<int>(*first.Find("burned_energy")), 3);
    EXPECT_EQ(std::get<int>(*first.Find("completed_collection")), 2);
    EXPECT_EQ(std::get<int>(*first.Find("unlocked_collection")), 4);
    // Comes from the constructor, unlike the counts above, which are read from the player record.
    EXPECT_EQ(std::get<int>(*first.Find("order_id")), 5);
    EXPECT_FLOAT_EQ(std::get<float>(*first.Find("no_ads")), 0.0f) << "no ad module";

    board->newest = "farm";
    player->decoratedCollectionCount = 3;
    // The new data shows "farm" and 3, where the data collected before the change had "null" and
    // 2.
    const AnalyticEventData later = AnalyticEventData::Of(complete);
    EXPECT_EQ(std::get<std::string>(*later.Find("collection")), "farm");
    EXPECT_EQ(std::get<int>(*later.Find("completed_collection")), 3);

    // Find points into a temporary, so the value has to be read within the same expression; a
    // pointer kept for the next line would dangle.
    EXPECT_FALSE(std::get<bool>(*AnalyticEventData::Of(TrackingEvent::GameOver()).Find("result")));
    board->won = true;
    EXPECT_TRUE(std::get<bool>(*AnalyticEventData::Of(TrackingEvent::GameOver()).Find("result")));
    EXPECT_EQ(std::get<int>(*AnalyticEventData::Of(TrackingEvent::PlayLevel()).Find("level")), 3);
    // The button event is given no level: it takes level 3 from the player record and asks the
    // level table for its type.
    EXPECT_EQ(
        std::get<std::string>(*AnalyticEventData::Of(kyv::ClickButton("x")).Find("level_type")),
        "hard");
    // The helper is written in lower case, not as the enumerator is spelled.
    EXPECT_EQ(std::get<std::string>(
                  *AnalyticEventData::Of(kyv::UseItem(kyv::HelperTypes::None)).Find("item_type")),
              "none");
}

}  // namespace
}  // namespace KYV::test
