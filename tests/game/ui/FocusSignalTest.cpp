/*
 * Runs the navigation UI that `Build()` sets up and checks the booleans collected in `focus` after
 * each step. The value is true while the in-game group shows with its Gameplay tab current and no
 * popup in the in-game or global stack; otherwise it is false. Raises repeat even when the value
 * is unchanged, so the tests compare whole sequences, including their length. The later tests use
 * the same state to check how groups hide each other and how going back unwinds popups and tabs
 * one level at a time.
 */
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/BaseScreenGroupController.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/tabs/BaseTabController.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

class FocusSignalTest : public UiTestScene {
  protected:
    // The values raised by `step`, in order.
    std::vector<bool> Raised(const std::function<void()>& step) {
        // Clearing first drops what earlier steps raised, so the result holds this step's values
        // alone. A step that raises nothing gives an empty vector, which differs from one that
        // raises false.
        focus.clear();
        step();
        return focus;
    }
    // Neither pointer is checked for null, so `Build()` has to run first.
    IngameTabController& IngameTabs() {
        return *ui->GetScreen<ScreenInGame>()->ingameTabController.Get();
    }
};

TEST_F(FocusSignalTest, FalseUntilTheInGameScreenShows) {
    Build();
    // The two tab controllers showed their default tabs during the set-up.
    EXPECT_EQ(focus, (std::vector<bool>{false, false}));
    // No main screen has been shown yet, so the popup cannot take the focus away from anything;
    // the value is still raised once.
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
              }),
              (std::vector<bool>{false}));
}

TEST_F(FocusSignalTest, FollowsGroupsTabsAndStacksAndIsRaisedEveryTime) {
    Build();
    using V = std::vector<bool>;
    EXPECT_EQ(Raised([&] { ui->ShowMainScreen<ScreenInGame>(false, {}); }), V{true});
    // Showing the screen that is already up raises true again: listeners get a value per show, not
    // per change.
    EXPECT_EQ(Raised([&] { ui->ShowMainScreen<ScreenInGame>(false, {}); }), V{true});
    // An in-game popup takes the focus, also while paused below another.
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Ingame);
              }),
              V{false});
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupB>(false, ShowActions::PauseCurrent, {},
                                        ScreenGroupTypes::Base);
              }),
              V{false});
    // PopupA is still in the in-game stack under PopupB, so removing the top one is not enough to
    // give the focus back.
    EXPECT_EQ(Raised([&] { ui->DismissPopup<PopupB>(false, ScreenGroupTypes::Base); }), V{false});
    // PopupA was shown with `Ingame` but is dismissed with `Base`, and is still found. That
    // empties the stack, so the value turns true.
    EXPECT_EQ(Raised([&] { ui->DismissPopup<PopupA>(false, ScreenGroupTypes::Base); }), V{true});
    // Dismissing a popup that is not open still raises the (unchanged) value.
    EXPECT_EQ(Raised([&] { ui->DismissPopup<PopupA>(false, ScreenGroupTypes::Base); }), V{true});
    // The global layer counts too.
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupGlobal>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
              }),
              V{false});
    // Showing the popup a second time raises false again but adds no second entry: the single
    // dismissal below already brings back true.
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupGlobal>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
              }),
              V{false});
    EXPECT_EQ(Raised([&] { ui->DismissPopup<PopupGlobal>(false, ScreenGroupTypes::Base); }),
              V{true});
    // Another tab takes it; a request for the showing tab raises nothing.
    EXPECT_EQ(Raised([&] { IngameTabs().OnChangeTab(static_cast<int>(IngameTabs::Sticker)); }),
              V{false});
    EXPECT_EQ(Raised([&] { IngameTabs().OnChangeTab(static_cast<int>(IngameTabs::Sticker)); }),
              V{});
    // Both popup stacks are empty by now, so the tab alone decides the value.
    EXPECT_EQ(Raised([&] { IngameTabs().OnChangeTab(static_cast<int>(IngameTabs::Gameplay)); }),
              V{true});
    // The home screen: false whatever its own layer holds.
    EXPECT_EQ(Raised([&] { ui->ShowMainScreen<ScreenHome>(true, {}); }), V{false});
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupHomeOnly>(false, ShowActions::None, {},
                                               ScreenGroupTypes::Base);
              }),
              V{false});
    // A popup no layer holds raises nothing.
    EXPECT_EQ(Raised([&] {
                  ui->ShowPopup<PopupNowhere>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
              }),
              V{});
}

TEST_F(FocusSignalTest, ShowingAMainScreenHidesTheOtherGroupAndEmptiesItsOwnStack) {
    Build();
    ui->ShowMainScreen<ScreenInGame>(false, {});
    // PopupA is left open on purpose, so that the in-game stack is not empty when the home screen
    // takes over.
    ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowMainScreen<ScreenHome>(true, {});
    EXPECT_TRUE(ui->IsShowingScreenGroup(ScreenGroupTypes::Home));
    EXPECT_FALSE(ui->GetScreenGroup(ScreenGroupTypes::Ingame)->gameObject().activeSelf());
    EXPECT_FALSE(ui->GetScreen<ScreenInGame>()->gameObject().activeSelf());
    // The in-game popup disappeared with its group but is still in the stack ...
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    // ... until the group is shown again.
    journal.clear();
    // This event also brings up the in-game screen. The checks follow without running a frame, so
    // the switch must be complete when the raise returns.
    EventDispatcher::RaiseEvent(this, "GamePlay.NEW_GAME");
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    // The journal was cleared just before, so these two entries show that PopupA gets its dismiss
    // hooks while the stack is emptied, though its group was hidden at the time.
    EXPECT_EQ(journal, (Journal{"A.BeforeDismiss", "A.AfterDismiss"}));
    EXPECT_TRUE(ui->GetScreen<ScreenInGame>()->gameObject().activeSelf());
    EXPECT_FALSE(ui->GetScreenGroup(ScreenGroupTypes::Home)->gameObject().activeSelf());
    EXPECT_EQ(focus.back(), true);
    // The global layer stays up whichever screen shows.
    EXPECT_TRUE(ui->GetPopupController(ScreenGroupTypes::Global)->gameObject().activeSelf());
}

TEST_F(FocusSignalTest, EscapeClosesTheTopPopupThenReturnsToTheFirstTab) {
    Build();
    ui->ShowMainScreen<ScreenInGame>(false, {});
    ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowPopup<PopupGlobal>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    // Three levels are now open: the global popup, the in-game popup and a tab other than the
    // first. Each back press below must undo exactly one of them, in that order.
    IngameTabs().OnChangeTab(static_cast<int>(IngameTabs::IAPShop));
    EXPECT_TRUE(ui->OnBackPressed());
    // The stacks are read after some frames, which leaves a dismissal time to finish.
    Frames(20);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    EXPECT_TRUE(ui->OnBackPressed());
    Frames(20);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    EXPECT_TRUE(ui->OnBackPressed());
    EXPECT_EQ(IngameTabs().CurrentTabIndex(), 0);
    EXPECT_EQ(focus.back(), true);
    // With no popup open and the first tab current there is nothing left to undo, and false tells
    // the caller that the press was not used.
    EXPECT_FALSE(ui->OnBackPressed());
}

TEST_F(FocusSignalTest, TheEscapeKeyClosesTheTopPopup) {
    Build();
    Frames(2);
    ui->ShowMainScreen<ScreenInGame>(false, {});
    ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    eng::InputScript script;
    // The key is due two frames ahead. One frame later the popup must still be open, which shows
    // that the key closes it and not the set-up; the 30 frames after that go well past the key.
    script.KeyAt(eng::Time::frameCount() + 2, eng::KeyCode::Escape);
    scene().GetOrAddSystem<eng::InputSystem>().SetScript(std::move(script));
    Frames(1);
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    Frames(30);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Ingame));
    EXPECT_EQ(focus.back(), true);
}

}  // namespace
}  // namespace kyv::test
