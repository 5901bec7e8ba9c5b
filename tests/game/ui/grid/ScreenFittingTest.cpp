/*
 * Checks two components that fit UI to the space they have. The currency bar learns from the
 * closing of the loading screen how many counters it shows, then takes a width for them limited by
 * its container. The aspect scaler compares its parent's size with an original size and applies
 * the smaller ratio, either to its own scale or to a grid's cells. The bar tests depend on order:
 * the Game config goes into the pool and the bar is woken before the event is raised.
 */
#include "game/ui/grid/ScreenFitting.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/registry/Pool.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

class CurrencyContainerTest : public ProcessStateTest {
  protected:
    eng::RectTransform& Rect(const char* name, float width) {
        auto& rect = static_cast<eng::RectTransform&>(
            app->scene().CreateGameObjectWith<eng::RectTransform>(name).transform());
        rect.SetSizeDelta({width, 100});
        return rect;
    }
    // A bar in a container `containerWidth` wide with a sample counter 200 wide, after the
    // loading screen closed with the freeze booster on or off.
    float BarWidth(float containerWidth, bool freezeBooster) {
        // Each call starts with a new application, so bars from an earlier call in the same test
        // go away with the old one.
        app = std::make_unique<eng::Application>();
        auto game = std::make_shared<kyv::Game>();
        game->enableFreezeBooster = freezeBooster;
        // The bar picks its counter count from this config, so it has to be in the pool by the
        // time the event is raised.
        Pool::Set<kyv::Game>(game);
        auto& bar = app->scene().CreateGameObject("Bar").AddComponent<CurrencyContainer>();
        bar.containerRect = eng::WeakRef<eng::RectTransform>(&Rect("Container", containerWidth));
        eng::RectTransform& content = Rect("Content", 10);
        bar.contentRect = eng::WeakRef<eng::RectTransform>(&content);
        bar.sampleCurrencyRect = eng::WeakRef<eng::RectTransform>(&Rect("Sample", 200));
        // Waking comes before the event, since a bar that is not yet listening would miss it.
        bar.ForceInitAwake({});
        EventDispatcher::RaiseEvent(nullptr, EventList::Service::CLOSE_LOADING_SCREEN);
        bar.Setup();
        EXPECT_FALSE(bar.isSetup()) << "the width is set one frame later";
        app->RunFrames(2);
        EXPECT_TRUE(bar.isSetup());
        return content.rect().width;
    }
    std::unique_ptr<eng::Application> app;
};

TEST_F(CurrencyContainerTest, BarFitsTwoOrThreeCountersWithinTheContainer) {
    // Two counters and one gap: 2 * 200 + 15 = 415. With the booster there are three counters and
    // two gaps: 3 * 200 + 2 * 15 = 630. In a container of 500 the 630 is cut to 500.
    EXPECT_FLOAT_EQ(BarWidth(800, false), 415.0f);
    EXPECT_FLOAT_EQ(BarWidth(800, true), 630.0f);
    EXPECT_FLOAT_EQ(BarWidth(500, true), 500.0f);
}

// The UI module wakes its widgets through their start-up role, also while they sit switched
// off; the bar must take that role to hear the loading screen close.
TEST_F(CurrencyContainerTest, UIModuleStartUpWakesTheBarThroughItsRole) {
    app = std::make_unique<eng::Application>();
    auto game = std::make_shared<kyv::Game>();
    game->enableFreezeBooster = true;
    Pool::Set<kyv::Game>(game);
    eng::GameObject& object = app->scene().CreateGameObject("Bar");
    // Switched off before the bar is added, so what follows works without the object ever being
    // active.
    object.SetActive(false);
    auto& bar = object.AddComponent<CurrencyContainer>();
    // Going through the base pointer makes the cast a run-time lookup, as for a caller that knows
    // just a component. A null result means the bar does not have the role.
    eng::Component* component = &bar;
    auto* widget = dynamic_cast<IForceInitAwakeUI*>(component);
    ASSERT_NE(widget, nullptr);
    widget->ForceInitAwake({});
    EventDispatcher::RaiseEvent(nullptr, EventList::Service::CLOSE_LOADING_SCREEN);
    // The booster adds the third counter, so 3 shows that the event arrived and the config was
    // read.
    EXPECT_EQ(bar.currencyCount(), 3);
}

// The smaller ratio keeps the element inside the parent on both axes. For 1200x1920 the ratios are
// 1.11 and 1, giving 1; for 2160x1920 they are 2 and 1, again 1.
TEST(AspectRatioScalerTest, ScalesByTheSmallerRatioOfParentToOrigin) {
    const std::pair<eng::Vec2, float> cases[] = {
        {{1080, 2400}, 1.0f}, {{1200, 1920}, 1.0f}, {{540, 960}, 0.5f}, {{2160, 1920}, 1.0f}};
    for (auto [parent, scale] : cases) {
        EXPECT_FLOAT_EQ(AspectRatioScaler::ScaleFor(parent, {1080, 1920}), scale)
            << parent.x << "x" << parent.y;
    }
}

TEST(AspectRatioScalerTest, FollowsTheParentsSizeOrScalesTheGridInstead) {
    eng::Application app;
    auto& parent = static_cast<eng::RectTransform&>(
        app.scene().CreateGameObjectWith<eng::RectTransform>("Parent").transform());
    parent.SetSizeDelta({540, 960});
    eng::GameObject& element =
        app.scene().CreateGameObjectWith<eng::RectTransform>("Element", &parent);
    auto& scaler = element.AddComponent<AspectRatioScaler>();
    scaler.m_AspectMode = AspectRatioScaler::AspectMode::FitInParent;
    // One frame is enough for the scaler to take up the parent's size: 540 / 1080 and 960 / 1920
    // are both 0.5.
    app.RunFrames(1);
    EXPECT_EQ(element.transform().localScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));
    // No SetDirty call here: the scaler has to notice the parent's new size by itself within the
    // next frame.
    parent.SetSizeDelta({1080, 1920});
    app.RunFrames(1);
    EXPECT_EQ(element.transform().localScale(), (eng::Vec3{1, 1, 1}));

    eng::GameObject& list = app.scene().CreateGameObjectWith<eng::RectTransform>("Grid", &parent);
    auto& grid = list.AddComponent<eng::GridLayoutGroup>();
    auto& gridScaler = list.AddComponent<AspectRatioScaler>();
    gridScaler.m_AspectMode = AspectRatioScaler::AspectMode::FitInParent;
    // In this mode the ratio goes into the grid's cells and the object's own scale stays 1; using
    // both would shrink the cells twice.
    gridScaler.m_IsScaleScrollGrid = true;
    gridScaler.m_CellSizeOrigin = {200, 300};
    gridScaler.m_CellSpaceOrigin = {10, 20};
    parent.SetSizeDelta({540, 960});
    // SetDirty applies the new size at once, so the checks need no frame in between: 200x300 at
    // 0.5 is 100x150.
    gridScaler.SetDirty();
    EXPECT_EQ(grid.cellSize(), (eng::Vec2{100, 150}));
    EXPECT_EQ(list.transform().localScale(), (eng::Vec3{1, 1, 1}));

    AspectRatioScaler& copy =
        app.scene().CreateGameObject("Copy").AddComponent<AspectRatioScaler>();
    copy.Copy(scaler);
    EXPECT_EQ(copy.m_AspectMode, AspectRatioScaler::AspectMode::FitInParent);
    EXPECT_EQ(copy.GetParentOriginSize(), (eng::Vec2{1080, 1920}));
}

}  // namespace
}  // namespace kyv::test
