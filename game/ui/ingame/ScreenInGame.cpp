#include "game/ui/ingame/ScreenInGame.h"

#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"

namespace kyv {

void ScreenInGame::AddListeners() {
    BaseScreenUI::AddListeners();
    SetBtnListener(btnHome.Get(),
                   [this] { EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME); });
    EventDispatcher::RegisterListener<EventList::UI::ShowScreenTabData>(
        this, EventList::UI::SHOW_SCREEN_INGAME_TAB, {this, &ScreenInGame::ShowTab});
}

void ScreenInGame::ShowTab(const EventList::UI::ShowScreenTabData& data) {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->OnRequestTab(data.tabIndex);
    }
}

void ScreenInGame::BeforeShow(const std::any& data) {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->BeforeParentShow(data);
    }
}

void ScreenInGame::AfterShow() {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->AfterParentShow();
    }
}

void ScreenInGame::AfterShowOneFrame() {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->AfterParentShowOneFrame();
    }
}

}  // namespace kyv
