/*
 * Checks the home screen: its theme gallery, the event that follows each show, the play button and
 * the coin text. The gallery is filled by showing the screen while its Home tab is current, and
 * the scrolling and the shown event come a frame later, so tests run frames between a show and
 * those checks. Theme data is changed before `Build()`, and listeners are added before the step
 * they count.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/home/TabHome.h"
#include "game/ui/home/ThemeCardUI.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/tabs/BaseTabController.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

class HomeScreenTest : public UiTestScene {
  protected:
    // The cast is unchecked and relies on the tab at `HomeTabs::Home` being a `TabHome`.
    TabHome& Gallery() {
        auto* home = ui->GetScreen<ScreenHome>()->homeTabController.Get();
        return *static_cast<TabHome*>(home->GetTab(HomeTabs::Home));
    }
    eng::RecyclingListView& List() { return *Gallery().myScroller.Get(); }
    // The theme each shown cell holds, in data order.
    std::vector<int> ShownThemes() {
        // The list recycles its cells, so this can be shorter than `NumberOfCells()`; the tests
        // look at the front and back to see which end is in view.
        std::vector<int> themes;
        for (eng::ListCellView* cell : List().ActiveCellViews()) {
            themes.push_back(cell->gameObject().GetComponent<ThemeCardUI>()->themeIndex());
        }
        return themes;
    }
    int Count(const char* name) {
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(name)));
    }
    // The callback keeps the pointer, not a copy of the text, so `name` must outlive the listener.
    void Listen(const char* name) {
        EventDispatcher::RegisterListener(
            this, name, EventDispatcher::Callback([this, name] { events.push_back(name); }));
    }

    std::vector<std::string> events;
};

TEST_F(HomeScreenTest, TheGalleryListsTheNewestThemeFirstAndScrollsToTheCurrentOne) {
    // With the first two decorated, the first undecorated theme has index 2. Data index i shows
    // theme 4 - i, so it sits at data index 2, and theme 0 at data index 4.
    gallery->themes()[0].decorated = true;
    gallery->themes()[1].decorated = true;
    Build();
    Frames(2);
    ui->ShowMainScreen<ScreenHome>(true, {});
    // Five themes: data index 0 shows the fifth (newest) theme, the last one the first.
    ASSERT_FALSE(ShownThemes().empty());
    EXPECT_EQ(ShownThemes().front(), 4);
    EXPECT_EQ(List().NumberOfCells(), 5);
    // The list is filled at once but has not moved, and the new-theme flag is still set, because
    // both wait for the next frame.
    EXPECT_EQ(List().ScrollPosition(), 0.0f);
    EXPECT_TRUE(gallery->IsNewThemeAdded());
    Frames(60);
    // One frame after the show it scrolled towards the first undecorated theme (the third,
    // data index 2) and cleared the flag; the first theme is now in view.
    EXPECT_FALSE(gallery->IsNewThemeAdded());
    EXPECT_GT(List().ScrollPosition(), 0.0f);
    EXPECT_EQ(ShownThemes().back(), 0);
    // A later visit with no new theme leaves the list where it is.
    const float position = List().ScrollPosition();
    // Leaving for the in-game screen first makes the next show a real return to the home screen.
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
    ui->ShowMainScreen<ScreenHome>(true, {});
    Frames(60);
    EXPECT_EQ(List().ScrollPosition(), position);
}

TEST_F(HomeScreenTest, EveryThemeDecoratedJumpsToTheTop) {
    for (auto& theme : gallery->themes()) {
        theme.decorated = true;
    }
    // Index 0 is also what comes back when no theme is undecorated. Mapped like any other it would
    // be data index 4, the far end of the list, yet the gallery has to end up at data index 0,
    // which shows theme 4.
    EXPECT_EQ(gallery->ThemeIndex(), 0);
    Build();
    ui->ShowMainScreen<ScreenHome>(true, {});
    Frames(60);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), List().ScrollPositionForDataIndex(0, 0.0f, 0.2f));
    EXPECT_EQ(ShownThemes().front(), 4);
    EXPECT_FALSE(gallery->IsNewThemeAdded());
}

TEST_F(HomeScreenTest, TheShownEventComesOneFrameAfterEveryShow) {
    Build();
    Listen(EventList::UI::ON_SCREEN_HOME_SHOW);
    ui->ShowMainScreen<ScreenHome>(true, {});
    EXPECT_EQ(Count(EventList::UI::ON_SCREEN_HOME_SHOW), 0);
    Frames(1);
    EXPECT_EQ(Count(EventList::UI::ON_SCREEN_HOME_SHOW), 1);
    // The home screen is already up, and asking for it by event still counts as a show, so the
    // total goes from 1 to 2.
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME);
    Frames(1);
    EXPECT_EQ(Count(EventList::UI::ON_SCREEN_HOME_SHOW), 2);
}

TEST_F(HomeScreenTest, ShowingWithAnotherTabCurrentLeavesTheGalleryAlone) {
    Build();
    Frames(2);
    auto* home = ui->GetScreen<ScreenHome>()->homeTabController.Get();
    // The tab is changed before the show, so the gallery is not current when the screen comes up:
    // the list stays empty and the new-theme flag stays set for a later visit.
    home->OnChangeTab(static_cast<int>(HomeTabs::IAPShop));
    ui->ShowMainScreen<ScreenHome>(true, {});
    Frames(60);
    EXPECT_EQ(List().NumberOfCells(), 0);
    EXPECT_TRUE(gallery->IsNewThemeAdded());
    // Switching to the Home tab with the bar only slides it in.
    home->OnChangeTab(static_cast<int>(HomeTabs::Home));
    Frames(60);
    EXPECT_EQ(List().NumberOfCells(), 0);
}

TEST_F(HomeScreenTest, PlayStartsANewGameWhichShowsTheInGameScreen) {
    Build();
    Listen(EventList::GamePlay::NEW_GAME);
    ui->ShowMainScreen<ScreenHome>(true, {});
    Frames(2);
    ASSERT_TRUE(Gallery().btnPlay.Get()->Press());
    // One press must raise the event exactly once; the group switch it causes is complete before
    // `Press()` returns.
    EXPECT_EQ(Count(EventList::GamePlay::NEW_GAME), 1);
    EXPECT_TRUE(ui->IsShowingScreenGroup(ScreenGroupTypes::Ingame));
    EXPECT_FALSE(ui->GetScreen<ScreenHome>()->gameObject().activeSelf());
    // The in-game home button goes back.
    ui->GetScreen<ScreenInGame>()->btnHome.Get()->Press();
    EXPECT_TRUE(ui->IsShowingScreenGroup(ScreenGroupTypes::Home));
}

// Adds nothing to its base, so the coin strings can be checked on a bare object without building a
// scene.
class PlainUIBehaviour : public BaseUIBehaviour {};

TEST_F(HomeScreenTest, ButtonsAreBoundToExactlyOneAction) {
    Build();
    ui->ShowMainScreen<ScreenHome>(true, {});
    eng::Button* play = Gallery().btnPlay.Get();
    int calls = 0;
    // The button already has its play action. Each call replaces the listener before it, so one
    // press adds 1 to `calls`, not 2, and a null button is ignored.
    BaseUIBehaviour::SetBtnListener(play, [&calls] { ++calls; });
    BaseUIBehaviour::SetBtnListener(play, [&calls] { ++calls; });
    BaseUIBehaviour::SetBtnListener(nullptr, [&calls] { ++calls; });
    EXPECT_EQ(play->onClick().listenerCount(), 1);
    play->Press();
    EXPECT_EQ(calls, 1);
}

TEST(BaseUIBehaviourTest, CoinStrings) {
    PlainUIBehaviour behaviour;
    EXPECT_EQ(behaviour.GetCoinString(900), "900 <sprite=0>");
    EXPECT_EQ(behaviour.GetCoinString(0), "0 <sprite=0>");
    // Zero and negative amounts are written as they are, with no clamping and the same sprite tag.
    EXPECT_EQ(behaviour.GetCoinString(-5), "-5 <sprite=0>");
}

}  // namespace
}  // namespace kyv::test
