/*
 * Flips the player's hint flag whenever the hint toggle event is raised. UISettingToggle raises
 * that event and reads the same `hintHandOn` right afterwards, so the flip has to happen inside
 * the raise.
 */
#include "game/ui/popups/settings/standin/StandInHintSetting.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

void StandInHintSetting::AddListeners() {
    BaseMono::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::TOGGLE_HINT_SETTINGS,
                                      {this, &StandInHintSetting::OnToggleHint});
}

void StandInHintSetting::OnToggleHint() {
    if (auto player = Pool::Get<PlayerSecret>()) {
        player->hintHandOn = !player->hintHandOn;
    }
}

}  // namespace kyv
