#pragma once

#include <string_view>

#include "game/board/level/IThemeFinishServices.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace kyv_modules {
class NotificationBehaviour;
}

namespace KYV {

// Decides when local notifications are enabled: from the start of a launch for a player
// with at least `m_LevelNoti` decorated themes, otherwise at the first decorated theme (or
// level win) that reaches the threshold. Enabling initialises the notification component
// once per launch, which clears what was pending and, from then on, lets every pause and
// quit schedule a fresh set.
class NotificationController : public kyv::BaseMono,
                               public IController,
                               public IEventListener,
                               public IEventStart,
                               public kyv::IThemeFinishServices {
  public:
    void LocateController() override;
    bool IsActive() override;
    void BehaviourStart() override;
    // "GamePlay.LEVEL_WIN" asks for notifications; every other event is ignored.
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void RequestNotification() override;

    // The persistent module object's notification component, or none.
    static kyv_modules::NotificationBehaviour* NotificationBehaviour();
    bool IsInitNoti() const { return m_IsInitNoti; }

    int m_LevelNoti = 2;

  private:
    static int DecoratedThemes();

    bool m_IsInitNoti = false;
};

}  // namespace KYV
