/*
 * Raises NEW_GAME, passing itself along, each time OnApplyAbAndRemoteConfig is called; it keeps no
 * state.
 */
#include "game/ui/standin/StandInGameModule.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"

namespace kyv {

void StandInGameModule::OnApplyAbAndRemoteConfig() {
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
}

}  // namespace kyv
