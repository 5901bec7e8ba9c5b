/*
 * Forwards the screen's show steps and tab requests to a weakly held tab controller. Tab requests
 * arrive as an event that ShowTab handles between AddListeners and RemoveListeners, so those two
 * must name the same event and handler. With no controller, the forwarding steps do nothing.
 */
#include "game/ui/home/ScreenHome.h"

#include "game/core/events/EventDispatcher.h"

namespace kyv {

using TabData = EventList::UI::ShowScreenTabData;

void ScreenHome::AddListeners() {
    BaseScreenUI::AddListeners();
    EventDispatcher::RegisterListener<TabData>(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                               {this, &ScreenHome::ShowTab});
}

void ScreenHome::RemoveListeners() {
    EventDispatcher::UnregisterListener<TabData>(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                                 {this, &ScreenHome::ShowTab});
    BaseScreenUI::RemoveListeners();
}

void ScreenHome::ShowTab(const TabData& data) {
    if (HomeTabController* tabs = homeTabController.Get()) {
        tabs->OnRequestTab(data.tabIndex);
    }
}

void ScreenHome::BeforeShow(const std::any& data) {
    if (HomeTabController* tabs = homeTabController.Get()) {
        tabs->BeforeParentShow(data);
    }
}

void ScreenHome::AfterShow() {
    if (HomeTabController* tabs = homeTabController.Get()) {
        tabs->AfterParentShow();
    }
}

void ScreenHome::AfterShowOneFrame() {
    if (HomeTabController* tabs = homeTabController.Get()) {
        tabs->AfterParentShowOneFrame();
    }
    // Raised after the tabs' own step and outside the null check, so listeners hear of the show
    // even without a tab controller.
    EventDispatcher::RaiseEvent(this, EventList::UI::ON_SCREEN_HOME_SHOW);
}

}  // namespace kyv
