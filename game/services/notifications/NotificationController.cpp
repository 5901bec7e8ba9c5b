/*
 * Gates notifications on the number of decorated themes. BehaviourStart initialises the component
 * at launch if the player already qualifies; a level win or a direct request tries again later
 * through RequestNotification. Both paths share m_IsInitNoti.
 */
#include "game/services/notifications/NotificationController.h"

#include "engine/scene/GameObject.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/debug/rows/ModuleController.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/notifications/NotificationBehaviour.h"

namespace KYV {

void NotificationController::LocateController() {
    Controllers::Add<NotificationController>(this);
}

bool NotificationController::IsActive() {
    return gameObject().activeSelf();
}

kyv_modules::NotificationBehaviour* NotificationController::NotificationBehaviour() {
    return kyv::ModuleController::notificationBehaviour;
}

int NotificationController::DecoratedThemes() {
    const auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    // Without a player record the count is 0, which keeps notifications off under the default
    // threshold of 2.
    return player ? player->GetDecoratedCollectionCount() : 0;
}

void NotificationController::BehaviourStart() {
    kyv_modules::NotificationBehaviour* notifications = NotificationBehaviour();
    if (notifications != nullptr && DecoratedThemes() >= m_LevelNoti) {
        notifications->Init();
        m_IsInitNoti = true;
    }
}

void NotificationController::OnEventRaise(std::string_view gameEvent, const EventParam*) {
    if (gameEvent == kyv::EventList::GamePlay::LEVEL_WIN) {
        RequestNotification();
    }
}

void NotificationController::RequestNotification() {
    kyv_modules::NotificationBehaviour* notifications = NotificationBehaviour();
    if (notifications == nullptr || DecoratedThemes() < m_LevelNoti) {
        return;
    }
    // Init clears the pending schedule, so it must not run again on later wins. With a threshold
    // of 2, a player who starts at 1 is initialised here on reaching 2.
    if (!m_IsInitNoti) {
        notifications->Init();
    }
    if (const auto backEnd = notifications->Notification()) {
        // Asked on every request that passes the threshold, also when BehaviourStart has already
        // done the initialising.
        backEnd->RequestAuthorization();
    }
    m_IsInitNoti = true;
}

}  // namespace KYV
