/*
 * Asks for the restart by raising one energy event with amount 0, so the balance itself is not
 * meant to change.
 */
#include "game/persistence/import/EnergyClockRestart.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"

namespace KYV {

void RequestEnergyClockRestart() {
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::Energy::REQUEST_MINUS_ENERGY,
                                     kyv::EventList::Energy::RequestMinusEnergyData(0, true));
}

}  // namespace KYV
