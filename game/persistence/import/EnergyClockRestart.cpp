#include "game/persistence/import/EnergyClockRestart.h"

// Kept apart from the record headers: the event catalogue's payloads and the date-time
// utilities each declare a TimeSpan of their own.
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"

namespace KYV {

void RequestEnergyClockRestart() {
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::Energy::REQUEST_MINUS_ENERGY,
                                     kyv::EventList::Energy::RequestMinusEnergyData(0, true));
}

}  // namespace KYV
