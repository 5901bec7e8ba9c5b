/*
 * Checks the coin fly: coins appear at a start point, spread out, travel to a target, and along
 * the way the gold is added and a save is requested. The fixture supplies the two end points and
 * the parent, and records the gold callback and the save event. Time advances frame by frame with
 * a running clock, so the tests can say when things happen as well as whether they do. They also
 * cover reuse of coins, a fly replaced by another, a fly without coins and the destruction of the
 * group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/ui/legacy/EffectCoinGroup.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

constexpr float kFrame = 0.01f;

class EffectCoinGroupTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::Scene& scene = app.scene();
        eng::GameObject& host = scene.CreateGameObject("Host");
        eng::GameObject& groupObject = scene.CreateGameObject("EffectCoinGroup");
        coinParent = &scene.CreateGameObject("Coins");
        from = &scene.CreateGameObject("From");
        to = &scene.CreateGameObject("To");
        from->transform().SetPosition({-3.0f, -2.0f, 0.0f});
        to->transform().SetPosition({4.0f, 6.0f, 0.0f});
        group = &groupObject.AddComponent<KYV::EffectCoinGroup>();
        // The parent, the end points and the gold callback are set before the controller is added
        // below, because adding it locates the group.
        group->coinParent = &coinParent->transform();
        group->coinMoveFromT = &from->transform();
        group->coinMoveToT = &to->transform();
        group->actionAddGold = [this](int gold) {
            added.push_back(gold);
            // The clock moves on after a frame has run, so a callback sees the time at which its
            // frame began. That can be one frame, 0.01 s, behind, which the tolerance of 0.02 s in
            // the timing check absorbs.
            addedAt.push_back(elapsed);
        };
        host.AddComponent<KYV::EventController>();  // locates the group as at start-up
        EventDispatcher::RegisterListener(this, EventList::SAVE_DATA,
                                          eng::Delegate<void()>([this] { ++saves; }));
    }
    void TearDown() override {
        // The save listener captures this fixture, so it has to be gone before the fixture is.
        EventDispatcher::RemoveListenersOf(this);
        ProcessStateTest::TearDown();
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int k = 0; k < frames; ++k) {
            app.RunFrame(kFrame);
            elapsed += kFrame;
        }
    }
    int ShownCoins() const {
        int shown = 0;
        for (eng::GameObject* coin : group->Coins()) {
            // Coins that have landed stay in the list as inactive objects, so the size of the list
            // does not tell how many are in view.
            shown += coin->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    eng::Application app;
    KYV::EffectCoinGroup* group = nullptr;
    eng::GameObject* coinParent = nullptr;
    eng::GameObject* from = nullptr;
    eng::GameObject* to = nullptr;
    std::vector<int> added;
    std::vector<float> addedAt;
    float elapsed = 0.0f;
    int saves = 0;
};

TEST_F(EffectCoinGroupTest, IsRegisteredInThePoolAndTaggedWithItsObject) {
    EXPECT_EQ(Pool::Get<KYV::EffectCoinGroup>(), group);
    EXPECT_EQ(group->TweenId(), "EffectCoin" + std::to_string(group->gameObject().InstanceId()));
}

TEST_F(EffectCoinGroupTest, FliesExactlyTheCoinsAskedAddsTheGoldOnTimeAndSavesAtTheEnd) {
    group->ShowEffect(25, 13);  // more than the newer fly's cap of ten
    ASSERT_EQ(group->Coins().size(), 13u);
    EXPECT_EQ(ShownCoins(), 13);
    for (eng::GameObject* coin : group->Coins()) {
        EXPECT_EQ(coin->transform().parent(), &coinParent->transform());
        ASSERT_NE(coin->GetComponent<eng::SpriteRenderer>(), nullptr);
        EXPECT_NE(coin->GetComponent<eng::SpriteRenderer>()->sprite(), nullptr);
    }
    // Spread 0.15 s, then the flight: gold at 0.15 + 0.5 + 0.02 s.
    Seconds(0.6f);
    // 0.6 s is before the gold is due at 0.67 s, and the next 0.1 s carries the clock past it.
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(ShownCoins(), 13);
    Seconds(0.1f);
    ASSERT_EQ(added, std::vector<int>{25});
    EXPECT_NEAR(addedAt[0], 0.67f, 0.02f);
    EXPECT_EQ(saves, 0);
    // The last coin starts 0.15 + 13 × 0.02 s in and lands 0.5 s later, at 0.91 s.
    Seconds(0.25f);
    // The clock now stands at 0.95 s, past the last landing at 0.91 s. The save comes with the end
    // of the whole fly, not with the gold, which is why it was still missing at 0.7 s.
    EXPECT_EQ(ShownCoins(), 0);
    EXPECT_EQ(saves, 1);
    for (eng::GameObject* coin : group->Coins()) {
        EXPECT_FLOAT_EQ(coin->transform().position().x, 4.0f);
        EXPECT_FLOAT_EQ(coin->transform().position().y, 6.0f);
    }
}

TEST_F(EffectCoinGroupTest, ReusesItsCoinsAndMakesOnlyTheMissingOnes) {
    group->ShowTest();
    EXPECT_EQ(group->Coins().size(), 10u);
    const std::vector<eng::GameObject*> first = group->Coins();
    // One second outlasts a fly of ten coins, which by the same timing ends at 0.15 + 10 × 0.02 +
    // 0.5 = 0.85 s.
    Seconds(1.0f);
    group->ShowEffect(0, 4);
    EXPECT_EQ(group->Coins(), first) << "fewer coins reuse the pool";
    EXPECT_EQ(ShownCoins(), 4);
    Seconds(1.0f);
    group->ShowEffect(0, 12);
    const std::vector<eng::GameObject*> grown = group->Coins();
    ASSERT_EQ(grown.size(), 12u);
    // Comparing pointers in order shows that the ten old coins kept their places and that the two
    // new ones were appended behind them.
    EXPECT_EQ(std::vector<eng::GameObject*>(grown.begin(), grown.begin() + 10), first);
}

TEST_F(EffectCoinGroupTest, ANewFlyKillsTheRunningOneWithoutCompletingIt) {
    group->ShowEffect(5, 3);
    // At 0.3 s the first fly is under way but has not reached its gold at 0.67 s, so nothing of it
    // has been paid out yet.
    Seconds(0.3f);
    group->ShowEffect(7, 3);
    EXPECT_TRUE(added.empty()) << "the killed fly neither adds its gold";
    EXPECT_EQ(saves, 0) << "nor saves";
    for (eng::GameObject* coin : group->Coins()) {
        // No frame has run since the second call, so the coins must already be back at the x of
        // the start object, -3, as soon as ShowEffect returns.
        EXPECT_FLOAT_EQ(coin->transform().position().x, -3.0f) << "every coin restarts";
    }
    Seconds(1.0f);
    // A single entry of 7 shows that the 5 of the killed fly did not arrive late either.
    EXPECT_EQ(added, std::vector<int>{7});
    EXPECT_EQ(saves, 1);
}

TEST_F(EffectCoinGroupTest, NoCoinsStillAddsTheGoldAndSaves) {
    // With an empty callback the gold step has nothing to call, and the fly must still reach its
    // save.
    group->actionAddGold = nullptr;
    group->ShowEffect(9, 0);
    EXPECT_TRUE(group->Coins().empty());
    Seconds(0.6f);
    EXPECT_EQ(saves, 1);

    group->actionAddGold = [this](int gold) { added.push_back(gold); };
    // A negative count behaves like zero: no coin is made, yet the gold and the save follow within
    // 0.6 s.
    group->ShowEffect(9, -2);
    EXPECT_TRUE(group->Coins().empty());
    Seconds(0.6f);
    EXPECT_EQ(added, std::vector<int>{9});
    EXPECT_EQ(saves, 2);
}

TEST_F(EffectCoinGroupTest, DestroyingTheGroupKillsItsFly) {
    group->ShowEffect(3, 2);
    // The group goes before the first frame, and the wait then runs past both the gold and the
    // save of a two-coin fly.
    app.scene().Destroy(group->gameObject());
    Seconds(1.0f);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace kyv::test
